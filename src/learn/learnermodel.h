// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <limits>

// What the learner is believed to know of one letter in one form.
//
// The model is a stability model after FSRS (Ye, Su & Cao 2022, "A Stochastic Shortest Path Algorithm for
// Optimizing Spaced Repetition Scheduling", KDD; the open-spaced-repetition FSRS-4.5 to FSRS-6 update
// rules): an item's memory is one number, its half-life h, the time after the last answer at which
// recall has fallen to one half. Recall t after that answer is the power curve of FSRS,
// (1 + k t / h)^-decay, with k chosen so that recall at h is 1/2. A right answer multiplies h by
// 1 + growth (e^(spacing (1 - R)) - 1) / (e^spacing - 1), R the recall the model expected then: a review
// at a recall near 1 (massed) adds almost nothing, one near the forgetting point adds most, FSRS's
// retrievability-dependent gain. A wrong answer multiplies h by lapseShare: the memory is lowered, not
// reset. Of the four pictures, one is right by chance: the chance of a right answer is 1/4 + 3/4 R.
// The five parameters are fitted on answers (learner::fit, modelfit.h); their default values and why
// this family was chosen are in docs/figures.md (bench/learner_sim).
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
// The half-life's bounds: a wrong answer never takes it below the shortest, right answers never past the
// longest (ten years, far beyond any drill, and a number a file holds exactly).
inline constexpr double shortestHalfLifeSeconds = 2;
inline constexpr double longestHalfLifeSeconds = 10 * 365.25 * 24 * 3600;
// One of the four pictures is right by chance.
inline constexpr double guessChance = 0.25;

// The model's parameters, each within its bounds.
struct Parameters
{
    enum Index { FirstHalfLife, Growth, Spacing, LapseShare, Decay, Count };
    std::array<double, Count> values;

    double firstHalfLife() const { return values[FirstHalfLife]; } // seconds, after a first right answer
    double growth() const { return values[Growth]; }
    double spacing() const { return values[Spacing]; }
    double lapseShare() const { return values[LapseShare]; }
    double decay() const { return values[Decay]; }
};

struct ParameterBound
{
    const char *name;
    double low, high;
};
inline constexpr std::array<ParameterBound, Parameters::Count> parameterBounds { {
    { "firstHalfLife", 2, 24 * 3600 },
    { "growth", 0.2, 200 },
    { "spacing", 0.05, 12 },
    { "lapseShare", 0.02, 0.95 },
    { "decay", 0.1, 5 },
} };

// The parameters fitted on the simulated learners' answers (docs/figures.md).
Parameters defaultParameters();
// Every value moved into its bounds; a value that is no number becomes the default.
Parameters clamped(Parameters parameters);
// The longest answer time kept, a day: an answer left that long is no measure of the learner.
inline constexpr int longestAnswerMs = 24 * 3600 * 1000;

// One more in a count that stops at its type's largest value instead of wrapping.
inline void countOne(int &count)
{
    if (count < std::numeric_limits<int>::max())
        ++count;
}

// The chance the learner recalls the item at that time: 0 for an item never answered.
double recall(const ItemMemory &memory, qint64 atMs, const Parameters &parameters = defaultParameters());
// The chance of a right answer at that time, guessing included.
double rightChance(const ItemMemory &memory, qint64 atMs, const Parameters &parameters = defaultParameters());
// When recall falls to the target (between 0 and 1): ms since the epoch; -1 for an item never answered.
qint64 recallFallsToAt(const ItemMemory &memory, double target, const Parameters &parameters = defaultParameters());

// The model's strength of an item for the progress report, 0 (unknown) to 1 (known): its recall now.
inline double strength(const ItemMemory &memory, qint64 atMs)
{
    return recall(memory, atMs);
}

// Feeds one answer to the model. The time since the item was last asked is the answer's time less the
// memory's last one.
void update(
    ItemMemory &memory, bool right, qint64 answerMs, qint64 atMs, const Parameters &parameters = defaultParameters());

// The median of the recent answer times, -1 when there is none.
qint64 medianAnswerMs(const ItemMemory &memory);

} // namespace learner
