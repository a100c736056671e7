// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modelfit.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace learner {
namespace {

// Keeps the logarithm finite: one confidently wrong prediction costs at most -ln(1e-6), about
// 13.8.
constexpr double leastChance = 1e-6;
// The budget of one search, not of a whole fit; it is checked between rounds, so the last round
// may overrun it by a few.
constexpr int mostEvaluations = 3000;

// The mean of -ln of the chance given to what happened, lower being better: a right answer
// predicted at 0.25 adds about 1.386.
double logLossOf(const QList<Prediction> &predictions)
{
    double sum = 0;
    for (const Prediction &p : predictions) {
        const double chance = std::clamp(p.chance, leastChance, 1 - leastChance);
        sum -= std::log(p.right ? chance : 1 - chance);
    }
    return predictions.isEmpty() ? 0 : sum / double(predictions.size());
}

// A point of the whole real line for each parameter, and back: log-scaled within the bounds, then logistic.
double toFree(double value, const ParameterBound &bound)
{
    // Needs a value above 0, so callers clamp first. A decay of 0.1, on its lower bound, has share
    // 0, is moved to 0.01 and starts the search at about 0.104.
    const double share = (std::log(value) - std::log(bound.low)) / (std::log(bound.high) - std::log(bound.low));
    const double inside = std::clamp(share, 0.01, 0.99); // a start on a bound can still move
    return std::log(inside / (1 - inside));
}

double fromFree(double free, const ParameterBound &bound)
{
    // Any real number lands within the bounds, so the search needs no constraints; 0 gives the
    // geometric middle, about 0.707 for a decay between 0.1 and 5.
    const double share = 1 / (1 + std::exp(-free));
    return std::exp(std::log(bound.low) + share * (std::log(bound.high) - std::log(bound.low)));
}

using Point = std::array<double, Parameters::Count>;

Parameters parametersAt(const Point &point)
{
    Parameters parameters {};
    for (int i = 0; i < Parameters::Count; ++i)
        parameters.values[i] = fromFree(point[i], parameterBounds[i]);
    // Rounding in exp and log can leave a value a hair outside its bound.
    return clamped(parameters);
}

} // namespace

Evaluation evaluate(const QList<Prediction> &predictions)
{
    Evaluation result;
    result.answers = predictions.size();
    result.logLoss = logLossOf(predictions);
    // AUC by ranks (Mann-Whitney), ties sharing their mean rank.
    QList<qsizetype> order(predictions.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
        [&](qsizetype a, qsizetype b) { return predictions[a].chance < predictions[b].chance; });
    double rightRanks = 0;
    qsizetype rights = 0;
    for (qsizetype i = 0; i < order.size();) {
        qsizetype j = i;
        while (j < order.size() && predictions[order[j]].chance == predictions[order[i]].chance)
            ++j;
        // Positions i to j - 1 hold ranks i + 1 to j: a tie at ranks 2 and 3 gives each 2.5.
        const double rank = (double(i + 1) + double(j)) / 2;
        for (qsizetype k = i; k < j; ++k) {
            if (predictions[order[k]].right) {
                rightRanks += rank;
                ++rights;
            }
        }
        i = j;
    }
    const qsizetype wrongs = predictions.size() - rights;
    // Takes off the least rank sum the right answers could have, then divides by the number of
    // right-wrong pairs: rights at ranks 2 and 4 of four give (6 - 3) / 4 = 0.75. With only one
    // kind of answer there are no pairs and auc keeps its initial value.
    if (rights > 0 && wrongs > 0)
        result.auc = (rightRanks - double(rights) * double(rights + 1) / 2) / (double(rights) * double(wrongs));
    return result;
}

QList<Prediction> predict(const QList<Answer> &answers, const Parameters &parameters)
{
    QList<qsizetype> order(answers.size());
    std::iota(order.begin(), order.end(), 0);
    // The model has to hear answers in time order; the stable sort leaves those of the same
    // millisecond in the order of the list.
    std::stable_sort(
        order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return answers[a].atMs < answers[b].atMs; });
    MemoryMap memory;
    QList<Prediction> predictions;
    predictions.reserve(answers.size());
    for (qsizetype i : std::as_const(order)) {
        const Answer &answer = answers[i];
        ItemMemory &item = memory[answer.item];
        // Predicted before update hears the answer, so no prediction knows its own outcome. With
        // the defaults, a first right answer is predicted at 0.25, and the next, 1610 seconds
        // later, at 0.625.
        predictions.append({ rightChance(item, answer.atMs, parameters), answer.right });
        update(item, answer.right, answer.answerMs, answer.atMs, parameters);
    }
    return predictions;
}

namespace {

Fit search(const QList<Answer> &answers, const Point &from, int &evaluations)
{
    // The count runs on across searches, so this one's budget is measured from here.
    const int first = evaluations;
    const auto loss = [&](const Point &point) {
        ++evaluations;
        return logLossOf(predict(answers, parametersAt(point)));
    };
    // Nelder-Mead with the usual coefficients, a simplex of steps of one unit of the free scale.
    constexpr int n = Parameters::Count;
    std::array<Point, n + 1> simplex;
    std::array<double, n + 1> values;
    simplex[0] = from;
    for (int v = 1; v <= n; ++v) {
        simplex[v] = simplex[0];
        simplex[v][v - 1] += 1.0;
    }
    for (int v = 0; v <= n; ++v)
        values[v] = loss(simplex[v]);
    while (evaluations - first < mostEvaluations) {
        std::array<int, n + 1> rank;
        std::iota(rank.begin(), rank.end(), 0);
        std::sort(rank.begin(), rank.end(), [&](int a, int b) { return values[a] < values[b]; });
        // Here second is the second worst point, not the second best.
        const int best = rank[0], worst = rank[n], second = rank[n - 1];
        if (values[worst] - values[best] < 1e-7)
            break;
        Point centre {};
        for (int v = 0; v <= n; ++v)
            if (v != worst)
                for (int i = 0; i < n; ++i)
                    centre[i] += simplex[v][i] / n;
        // On the line through the centre and the worst point: 1 is the worst point, 0 the centre,
        // and negative values lie on the far side.
        const auto towards = [&](double t) {
            Point p;
            for (int i = 0; i < n; ++i)
                p[i] = centre[i] + t * (simplex[worst][i] - centre[i]);
            return p;
        };
        const Point reflected = towards(-1);
        const double reflectedValue = loss(reflected);
        if (reflectedValue < values[best]) {
            const Point expanded = towards(-2);
            const double expandedValue = loss(expanded);
            if (expandedValue < reflectedValue) {
                simplex[worst] = expanded;
                values[worst] = expandedValue;
            } else {
                simplex[worst] = reflected;
                values[worst] = reflectedValue;
            }
        } else if (reflectedValue < values[second]) {
            // Better than the second worst is required, or the new point would be the worst again
            // and the next round would reflect it straight back.
            simplex[worst] = reflected;
            values[worst] = reflectedValue;
        } else {
            const bool outside = reflectedValue < values[worst];
            const Point contracted = towards(outside ? -0.5 : 0.5);
            const double contractedValue = loss(contracted);
            if (contractedValue < std::min(reflectedValue, values[worst])) {
                simplex[worst] = contracted;
                values[worst] = contractedValue;
            } else {
                // No trial point helped, so every other point moves halfway to the best, which
                // keeps its place and its value.
                for (int v = 0; v <= n; ++v) {
                    if (v == best)
                        continue;
                    for (int i = 0; i < n; ++i)
                        simplex[v][i] = simplex[best][i] + 0.5 * (simplex[v][i] - simplex[best][i]);
                    values[v] = loss(simplex[v]);
                }
            }
        }
    }
    // Looked up afresh, since the last round may have replaced points after they were ranked.
    const int best = int(std::min_element(values.begin(), values.end()) - values.begin());
    return { parametersAt(simplex[best]), values[best], evaluations };
}

} // namespace

Fit fit(const QList<Answer> &answers, const Parameters &start)
{
    // From the start and from the middle of every range; each search begun again from its best point
    // with a fresh simplex until that gains no more, as a simplex that has shrunk along a flat valley
    // stops short of its end.
    int evaluations = 0;
    const Parameters begin = clamped(start);
    // Zeros are the middle of every range on the log scale.
    Point fromStart {}, fromMiddle {};
    for (int i = 0; i < Parameters::Count; ++i)
        fromStart[i] = toFree(begin.values[i], parameterBounds[i]);
    Fit best;
    best.logLoss = INFINITY;
    for (const Point &from : { fromStart, fromMiddle }) {
        Fit found = search(answers, from, evaluations);
        for (int again = 0; again < 5; ++again) {
            Point point;
            for (int i = 0; i < Parameters::Count; ++i)
                point[i] = toFree(found.parameters.values[i], parameterBounds[i]);
            const Fit next = search(answers, point, evaluations);
            // A smaller gain is still kept below but earns no further restart. The comparison is
            // needed because toFree moves a point near a bound inwards, so a restart can end worse
            // than it began.
            const bool gained = next.logLoss < found.logLoss - 1e-6;
            if (next.logLoss < found.logLoss)
                found = next;
            if (!gained)
                break;
        }
        if (found.logLoss < best.logLoss)
            best = found;
    }
    // The winner holds the count as it stood when its search ended; the total of both starts
    // replaces it.
    best.evaluations = evaluations;
    return best;
}

} // namespace learner
