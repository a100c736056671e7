// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "learnermodel.h"

#include <algorithm>
#include <cmath>

namespace learner {
namespace {

// The half-life after a first answer: a right one may be a guess, a wrong one is an item not yet seen.
constexpr double firstRightHalfLife = 40.0;
constexpr double firstWrongHalfLife = 8.0;
constexpr double shortestHalfLife = 4.0;
// A right answer multiplies the half-life by least..least + surprise, by how unlikely recall was.
constexpr double leastGrowth = 1.6;
constexpr double surpriseGrowth = 4.0;
constexpr double wrongShrink = 0.3;
// Answers slower than this are a struggle: they grow the half-life less, down to slowGrowthShare.
constexpr qint64 quickAnswerMs = 2500;
constexpr qint64 slowAnswerMs = 8000;
constexpr double slowGrowthShare = 0.5;

} // namespace

double recall(const ItemMemory &memory, qint64 atMs)
{
    if (memory.halfLifeSeconds <= 0 || memory.lastAskedMs < 0)
        return 0;
    const double elapsed = std::max<qint64>(0, atMs - memory.lastAskedMs) / 1000.0;
    return std::exp2(-elapsed / memory.halfLifeSeconds);
}

void update(ItemMemory &memory, bool right, qint64 answerMs, qint64 atMs)
{
    const bool first = memory.halfLifeSeconds <= 0;
    if (first) {
        memory.halfLifeSeconds = right ? firstRightHalfLife : firstWrongHalfLife;
    } else if (right) {
        const double surprise = 1 - recall(memory, atMs);
        const double slowness
            = std::clamp(double(answerMs - quickAnswerMs) / double(slowAnswerMs - quickAnswerMs), 0.0, 1.0);
        const double growth = (leastGrowth - 1 + surpriseGrowth * surprise) * (1 - slowness * (1 - slowGrowthShare));
        memory.halfLifeSeconds = std::min(longestHalfLifeSeconds, memory.halfLifeSeconds * (1 + growth));
    } else {
        memory.halfLifeSeconds = std::max(shortestHalfLife, memory.halfLifeSeconds * wrongShrink);
    }
    countOne(memory.asked);
    countOne(right ? memory.right : memory.wrong);
    memory.lastAskedMs = std::max(memory.lastAskedMs, atMs); // another run may have answered later
    memory.recentAnswerMs.append(static_cast<int>(std::clamp<qint64>(answerMs, 0, longestAnswerMs)));
    while (memory.recentAnswerMs.size() > recentAnswersKept)
        memory.recentAnswerMs.removeFirst();
}

qint64 medianAnswerMs(const ItemMemory &memory)
{
    if (memory.recentAnswerMs.isEmpty())
        return -1;
    QList<int> sorted = memory.recentAnswerMs;
    std::sort(sorted.begin(), sorted.end());
    const qsizetype middle = sorted.size() / 2;
    if (sorted.size() % 2 == 1)
        return sorted[middle];
    return (qint64(sorted[middle - 1]) + sorted[middle]) / 2;
}

} // namespace learner
