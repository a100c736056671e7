// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <limits>

// What the learner is believed to know of one letter in one form.
//
// The model is a half-life model: the chance that the learner still knows an item is
// 2^(-elapsed / halfLife), the recall curve of half-life regression (Settles & Meeder 2016, "A Trainable
// Spaced Repetition Model for Language Learning", ACL). The half-life is not regressed from features
// as there but moved by each answer, as FSRS and SuperMemo move their stability: a right answer grows
// it, the more so the less the model expected it (after a long gap), and less for a slow answer; a wrong
// answer cuts it. The constants were tuned with bench/learner_sim against a learner model of its own.
struct ItemMemory
{
    int asked = 0;
    int right = 0;
    int wrong = 0;
    double halfLifeSeconds = 0; // 0 until the first answer
    qint64 lastAskedMs = -1; // wall-clock time of the last answer, ms since the epoch; -1 never
    QList<int> recentAnswerMs; // the latest answer times, oldest first, for the median
};

struct ItemKey
{
    QString letter;
    QString form;
    bool operator==(const ItemKey &other) const = default;
};

inline size_t qHash(const ItemKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.letter, key.form);
}

using MemoryMap = QHash<ItemKey, ItemMemory>;

// One answer as learning mode records it; a skip is no answer.
struct Answer
{
    ItemKey item;
    bool right = false;
    qint64 answerMs = 0; // from the name being shown to the answer
    qint64 atMs = 0; // wall-clock time of the answer, ms since the epoch
};

namespace learner {

inline constexpr int recentAnswersKept = 31;
// The longest half-life the model gives, 10 years: far beyond any gap between two lessons, so it
// changes no schedule, and it keeps the half-life a finite number however many right answers grow it.
inline constexpr double longestHalfLifeSeconds = 10 * 365.25 * 24 * 3600;
// The longest answer time kept, a day: an answer left that long is no measure of the learner.
inline constexpr int longestAnswerMs = 24 * 3600 * 1000;

// One more in a count that stops at its type's largest value instead of wrapping.
inline void countOne(int &count)
{
    if (count < std::numeric_limits<int>::max())
        ++count;
}

// The chance the learner recalls the item at that time: 0 for an item never answered.
double recall(const ItemMemory &memory, qint64 atMs);

// The model's strength of an item for the progress report, 0 (unknown) to 1 (known): its recall now.
inline double strength(const ItemMemory &memory, qint64 atMs)
{
    return recall(memory, atMs);
}

// Feeds one answer to the model. The time since the item was last asked is the answer's time less the
// memory's last one.
void update(ItemMemory &memory, bool right, qint64 answerMs, qint64 atMs);

// The median of the recent answer times, -1 when there is none.
qint64 medianAnswerMs(const ItemMemory &memory);

} // namespace learner
