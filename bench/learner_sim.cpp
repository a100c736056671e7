// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How many turns a population of simulated learners needs until 90 % of the letters of the full
// alphabet are known, when drilled by the classic uniform draw, by a plain Leitner system and by
// learning mode's scheduler (the library the program runs).
//
//   build/bench/learner_sim [--learners N] [--seed S]
//
// The simulated learner is a model of its own, not the scheduler's:
// - Memory of a letter is ACT-R's declarative memory with the spacing-dependent decay of Pavlik &
//   Anderson (2005): each time a letter is shown with its answer, a trace is laid down; activation is
//   ln(sum over traces of age^-d), where a trace's decay d = c * e^(activation when it was laid) + a,
//   so massed practice decays faster than spaced. Recall is a logistic function of activation
//   (threshold tau, noise s). Time between sessions counts at a fraction (psychological time).
// - Look-alike confusion: a learner who recalls the letter still picks a look-alike among the four
//   pictures with a chance that falls each time the letter was answered with a look-alike beside it.
// - A learner who does not recall the letter guesses: 1 in 4.
// Every strategy gets the same feedback (the right picture shown), so only the choice of turns differs.
// The set is the Osmanlıca set of the letter table, its letters alone. A letter is known when the learner would answer
// it right, with its look-alikes beside it, at least 9 times in 10 without guessing. Sessions are sessionTurns long,
// one a day.

#include "content/learnset.h"
#include "learn/learnermodel.h"
#include "learn/letterset.h"
#include "learn/scheduler.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

constexpr int sessionTurns = 150;
constexpr int turnLimit = 12000;
constexpr double knownShare = 0.9;
constexpr int checkEvery = 5; // turns between counts of the known letters

struct LearnerTraits
{
    double c, a, tau, s; // ACT-R decay scale and floor, recall threshold and noise
    double betweenSessions; // how much of the time between sessions counts
    double firstConfusion; // the chance of picking a look-alike at first, when recalling
    double contrastLearning; // how much of that chance one answer beside a look-alike takes away
};

class SimulatedLearner
{
public:
    SimulatedLearner(const LetterSetDescription &set, LearnerTraits traits, quint64 seed)
        : m_set(set)
        , m_traits(traits)
        , m_traces(set.names.size())
        , m_confusion(set.names.size(), traits.firstConfusion)
        , m_random(seed)
    { }

    double now() const { return m_now; }
    void spend(double seconds) { m_now += seconds; }
    void rest(double seconds) { m_now += seconds * m_traits.betweenSessions; }

    double recall(int letter) const { return recallAt(letter, m_now); }
    bool hasLookAlike(int letter) const { return m_set.groups[letter] >= 0; }
    double knownChance(int letter) const
    {
        return recall(letter) * (1 - (hasLookAlike(letter) ? m_confusion[letter] : 0.0));
    }
    int knownLetters() const
    {
        int known = 0;
        for (int i = 0; i < m_set.names.size(); ++i)
            known += knownChance(i) >= 0.9 ? 1 : 0;
        return known;
    }

    // Answers a turn; gives the slot picked (0 to 3) and the answer time.
    std::pair<int, double> answer(const LetterSetRow &row, int askedSlot)
    {
        const int asked = m_set.indexOf(row.names[askedSlot]);
        std::uniform_real_distribution<double> chance(0, 1);
        const double p = recall(asked);
        int picked = 0;
        double seconds = 0;
        if (chance(m_random) < p) {
            QList<int> lookAlikes;
            for (int i = 0; i < 4; ++i)
                if (m_set.looksAlike(row.names[askedSlot], row.names[i]))
                    lookAlikes.append(i);
            picked = askedSlot;
            if (!lookAlikes.isEmpty() && chance(m_random) < m_confusion[asked])
                picked = lookAlikes[std::uniform_int_distribution<qsizetype>(0, lookAlikes.size() - 1)(m_random)];
            seconds = 1.0 + 2.0 * (1 - p) + 0.5 * chance(m_random);
        } else {
            picked = std::uniform_int_distribution<int>(0, 3)(m_random);
            seconds = 3.0 + 3.0 * chance(m_random);
        }
        return { picked, seconds };
    }

    // The right picture is shown: a trace, and a lesson in the look-alikes that stood beside it.
    void learn(const LetterSetRow &row, int askedSlot)
    {
        const int asked = m_set.indexOf(row.names[askedSlot]);
        const double activation = activationAt(asked, m_now);
        const double decay = m_traits.c * (std::isfinite(activation) ? std::exp(activation) : 0.0) + m_traits.a;
        m_traces[asked].append({ m_now, decay });
        for (const QString &name : row.names)
            if (m_set.looksAlike(row.names[askedSlot], name)) {
                m_confusion[asked] *= 1 - m_traits.contrastLearning;
                break;
            }
    }

private:
    struct Trace
    {
        double at, decay;
    };
    double activationAt(int letter, double at) const
    {
        double sum = 0;
        for (const Trace &trace : m_traces[letter])
            sum += std::pow(std::max(at - trace.at, 1.0), -trace.decay);
        return sum > 0 ? std::log(sum) : -INFINITY;
    }
    double recallAt(int letter, double at) const
    {
        const double m = activationAt(letter, at);
        if (!std::isfinite(m))
            return 0;
        return 1 / (1 + std::exp((m_traits.tau - m) / m_traits.s));
    }

    const LetterSetDescription &m_set;
    LearnerTraits m_traits;
    QList<QList<Trace>> m_traces;
    QList<double> m_confusion;
    double m_now = 0;
    std::mt19937_64 m_random;
};

// A strategy chooses the row and the asked slot, and hears how the answer went.
class Strategy
{
public:
    virtual ~Strategy() = default;
    virtual std::pair<int, int> next(double nowSeconds) = 0;
    virtual void answered(bool right, double answerSeconds, double nowSeconds) = 0;
};

class UniformDraw final : public Strategy
{
public:
    UniformDraw(const LetterSetDescription &set, quint64 seed)
        : m_rows(int(set.rows.size()))
        , m_random(seed)
    { }
    std::pair<int, int> next(double) override
    {
        return { std::uniform_int_distribution<int>(0, m_rows - 1)(m_random),
            std::uniform_int_distribution<int>(0, 3)(m_random) };
    }
    void answered(bool, double, double) override { }

private:
    int m_rows;
    std::mt19937_64 m_random;
};

// Five boxes, every letter in the first at the start; a box is drawn with weight 16, 8, 4, 2, 1, a letter
// in it uniformly; right moves a letter up a box, wrong back to the first. Its row: any that holds it.
class Leitner final : public Strategy
{
public:
    Leitner(const LetterSetDescription &set, quint64 seed)
        : m_set(set)
        , m_box(set.names.size(), 0)
        , m_random(seed)
    { }
    std::pair<int, int> next(double) override
    {
        std::array<QList<int>, boxes> inBox;
        for (int letter = 0; letter < m_box.size(); ++letter)
            if (letter != m_asked || m_box.size() == 1)
                inBox[m_box[letter]].append(letter);
        std::array<double, boxes> weights {};
        for (int b = 0; b < boxes; ++b)
            weights[b] = inBox[b].isEmpty() ? 0 : double(1 << (boxes - 1 - b));
        const int box = std::discrete_distribution<int>(weights.begin(), weights.end())(m_random);
        m_asked = inBox[box][std::uniform_int_distribution<qsizetype>(0, inBox[box].size() - 1)(m_random)];
        QList<std::pair<int, int>> places;
        for (int row = 0; row < m_set.rows.size(); ++row)
            for (int slot = 0; slot < 4; ++slot)
                if (m_set.rows[row].names[slot] == m_set.names[m_asked])
                    places.append({ row, slot });
        return places[std::uniform_int_distribution<qsizetype>(0, places.size() - 1)(m_random)];
    }
    void answered(bool right, double, double) override
    {
        m_box[m_asked] = right ? std::min(m_box[m_asked] + 1, boxes - 1) : 0;
    }

private:
    static constexpr int boxes = 5;
    const LetterSetDescription &m_set;
    QList<int> m_box;
    int m_asked = -1;
    std::mt19937_64 m_random;
};

// Learning mode: the program's own scheduler and model.
class LearningMode final : public Strategy
{
public:
    LearningMode(const LetterSetDescription &set, quint64 seed)
        : m_scheduler(set, seed)
    { }
    std::pair<int, int> next(double nowSeconds) override
    {
        const LearnScheduler::Turn turn = m_scheduler.next(m_memory, toMs(nowSeconds));
        m_item = m_scheduler.items()[turn.item];
        return { turn.row, turn.slot - 1 };
    }
    void answered(bool right, double answerSeconds, double nowSeconds) override
    {
        learner::update(m_memory[m_item], right, qint64(answerSeconds * 1000), toMs(nowSeconds));
    }

private:
    static qint64 toMs(double seconds) { return qint64(seconds * 1000); }
    LearnScheduler m_scheduler;
    MemoryMap m_memory;
    ItemKey m_item;
};

// Turns until knownShare of the letters are known; turnLimit if never.
int turnsToKnow(const LetterSetDescription &set, Strategy &strategy, SimulatedLearner &learner)
{
    const int goal = int(std::ceil(knownShare * double(set.names.size())));
    for (int turn = 1; turn <= turnLimit; ++turn) {
        const auto [row, slot] = strategy.next(learner.now());
        const auto [picked, seconds] = learner.answer(set.rows[row], slot);
        learner.spend(seconds);
        strategy.answered(picked == slot, seconds, learner.now());
        learner.learn(set.rows[row], slot);
        learner.spend(1.0); // the feedback and the next turn's name
        if (turn % checkEvery == 0 && learner.knownLetters() >= goal)
            return turn;
        if (turn % sessionTurns == 0)
            learner.rest(24 * 3600.0);
    }
    return turnLimit;
}

struct Quartiles
{
    double q1, median, q3;
};

Quartiles quartiles(QList<int> values)
{
    std::sort(values.begin(), values.end());
    const auto at = [&](double q) {
        const double place = q * double(values.size() - 1);
        const qsizetype low = qsizetype(std::floor(place));
        const qsizetype high = std::min<qsizetype>(low + 1, values.size() - 1);
        return values[low] + (place - double(low)) * (values[high] - values[low]);
    };
    return { at(0.25), at(0.5), at(0.75) };
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int learners = 200;
    quint64 seed = 1;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == u"--learners")
            learners = args[i + 1].toInt();
        else if (args[i] == u"--seed")
            seed = args[i + 1].toULongLong();
    }
    const LetterSetDescription set = describeForLearning(*findLetterSet(u"osmanlica"), FormChoice::Alone);

    std::mt19937_64 traitsRandom(seed);
    const auto between
        = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(traitsRandom); };
    QList<LearnerTraits> population;
    for (int i = 0; i < learners; ++i)
        population.append({ between(0.20, 0.30), between(0.15, 0.22), between(-0.9, -0.5), between(0.2, 0.3),
            between(0.02, 0.08), between(0.3, 0.6), between(0.15, 0.35) });

    const QStringList names { u"uniform draw"_s, u"Leitner"_s, u"learning mode"_s };
    QList<QList<int>> turns(names.size(), QList<int>(learners));
    const auto runOne = [&](int who) {
        for (int s = 0; s < names.size(); ++s) {
            const quint64 learnerSeed = seed * 1000003 + quint64(who);
            SimulatedLearner learner(set, population[who], learnerSeed);
            std::unique_ptr<Strategy> strategy;
            if (s == 0)
                strategy = std::make_unique<UniformDraw>(set, learnerSeed + 1);
            else if (s == 1)
                strategy = std::make_unique<Leitner>(set, learnerSeed + 1);
            else
                strategy = std::make_unique<LearningMode>(set, learnerSeed + 1);
            turns[s][who] = turnsToKnow(set, *strategy, learner);
        }
    };
    const int threads = std::max(1, std::min(4, int(std::thread::hardware_concurrency())));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int who = t; who < learners; who += threads)
                runOne(who);
        });
    for (std::thread &worker : workers)
        worker.join();

    std::printf("%d simulated learners, %lld letters, %lld rows; turns until %.0f %% are known "
                "(sessions of %d turns, a day apart; at most %d turns):\n",
        learners, qlonglong(set.names.size()), qlonglong(set.rows.size()), knownShare * 100, sessionTurns, turnLimit);
    QList<Quartiles> results;
    for (int s = 0; s < names.size(); ++s) {
        results.append(quartiles(turns[s]));
        const int unfinished = int(std::count(turns[s].cbegin(), turns[s].cend(), turnLimit));
        std::printf("  %-14s median %6.0f  quartiles %6.0f .. %6.0f  (never: %d)\n", qPrintable(names[s]),
            results[s].median, results[s].q1, results[s].q3, unfinished);
    }
    std::printf("learning mode / uniform draw: %.2f; learning mode / Leitner: %.2f (medians)\n",
        results[2].median / results[0].median, results[2].median / results[1].median);
    return 0;
}
