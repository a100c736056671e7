// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "learnermodel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace learner {
namespace {

// Recall t seconds after the last answer of an item of that half-life.
double curve(double t, double halfLife, double decay)
{
    // At t = halfLife the base is 1 + k = 2^(1/decay), which the power -decay turns into 1/2
    // whatever the decay. With decay 0.1, k is 1023.
    const double k = std::exp2(1 / decay) - 1; // recall is 1/2 at the half-life
    return std::pow(1 + k * t / halfLife, -decay);
}

} // namespace

Parameters defaultParameters()
{
    // Fitted by bench/learner_sim --fit (docs/figures.md).
    return { { 1610, 4.40, 0.0506, 0.497, 0.1 } };
}

Parameters clamped(Parameters parameters)
{
    const Parameters defaults = defaultParameters();
    for (int i = 0; i < Parameters::Count; ++i) {
        // An infinite value also becomes the default, not the nearer bound.
        double &value = parameters.values[i];
        value = std::isfinite(value) ? std::clamp(value, parameterBounds[i].low, parameterBounds[i].high)
                                     : defaults.values[i];
    }
    return parameters;
}

double recall(const ItemMemory &memory, qint64 atMs, const Parameters &parameters)
{
    // The negated comparison makes a NaN half-life count as never answered too.
    if (!(memory.halfLifeSeconds > 0) || memory.lastAskedMs < 0)
        return 0;
    // A time before the last answer, as after the clock was set back, counts as no time passed, so
    // recall is 1.
    const double elapsed = double(std::max<qint64>(0, atMs - memory.lastAskedMs)) / 1000.0;
    return curve(elapsed, memory.halfLifeSeconds, parameters.decay());
}

double rightChance(const ItemMemory &memory, qint64 atMs, const Parameters &parameters)
{
    return guessChance + (1 - guessChance) * recall(memory, atMs, parameters);
}

qint64 recallFallsToAt(const ItemMemory &memory, double target, const Parameters &parameters)
{
    if (!(memory.halfLifeSeconds > 0) || memory.lastAskedMs < 0)
        return -1;
    target = std::clamp(target, 1e-6, 1.0);
    const double k = std::exp2(1 / parameters.decay()) - 1;
    // The curve solved for t: a target of 1/2 gives (2^(1/decay) - 1) / k = 1, which is one
    // half-life.
    const double seconds = (std::pow(target, -1 / parameters.decay()) - 1) / k * memory.halfLifeSeconds;
    // A low target with a small decay gives an enormous time; the cap keeps both the conversion to
    // qint64 and the sum with lastAskedMs from overflowing.
    const double ms = std::min(seconds * 1000, double(std::numeric_limits<qint64>::max() / 4));
    return memory.lastAskedMs + qint64(ms);
}

void update(ItemMemory &memory, bool right, qint64 answerMs, qint64 atMs, const Parameters &parameters)
{
    const bool first = !(memory.halfLifeSeconds > 0) || memory.lastAskedMs < 0;
    double halfLife = memory.halfLifeSeconds;
    if (first) {
        halfLife = parameters.firstHalfLife() * (right ? 1 : parameters.lapseShare());
    } else if (right) {
        // Recall has to be taken before the half-life and the time change below. With the default
        // parameters, a recall of 1/2 multiplies the half-life by about 3.17; a recall of 1 leaves
        // it as it was, and 0 gives the full 1 + growth.
        const double forgotten = 1 - recall(memory, atMs, parameters);
        const double spacing = parameters.spacing();
        halfLife *= 1 + parameters.growth() * std::expm1(spacing * forgotten) / std::expm1(spacing);
    } else {
        halfLife *= parameters.lapseShare();
    }
    memory.halfLifeSeconds = std::clamp(halfLife, shortestHalfLifeSeconds, longestHalfLifeSeconds);
    if (memory.asked < std::numeric_limits<int>::max())
        ++memory.asked;
    int &count = right ? memory.right : memory.wrong;
    if (count < std::numeric_limits<int>::max())
        ++count;
    memory.lastAskedMs = std::max(memory.lastAskedMs, atMs); // another run may have answered later
    memory.recentAnswerMs.append(static_cast<int>(std::clamp<qint64>(answerMs, 0, longestAnswerMs)));
    while (memory.recentAnswerMs.size() > recentAnswersKept)
        memory.recentAnswerMs.removeFirst();
}

qint64 medianAnswerMs(const ItemMemory &memory)
{
    if (memory.recentAnswerMs.isEmpty())
        return -1;
    // Sorted in a copy, as the memory's own list has to stay oldest first for update to drop from
    // its front.
    QList<int> sorted = memory.recentAnswerMs;
    std::sort(sorted.begin(), sorted.end());
    const qsizetype middle = sorted.size() / 2;
    if (sorted.size() % 2 == 1)
        return sorted[middle];
    return (qint64(sorted[middle - 1]) + sorted[middle]) / 2;
}

} // namespace learner
