// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Simulated learners of two memory models, neither of them the program's, drilled on the 35 letters of
// the Osmanlıca set by the classic uniform draw, by a plain Leitner system and by learning mode (the
// scheduler and learner model the program runs), with a yardstick beside them: every letter in turn, in
// textbook order, each in a row with the most look-alikes (the most even spacing, blind to the answers).
// Three measures:
// - turns and days until 90 % of the letters are known, known meaning that the learner would answer the
//   letter right, its look-alikes beside it, at least 9 times in 10 both one day and seven days later;
// - the recall one day and seven days after the last session, after the same number of turns;
// - the learner model's predictions of the simulated learners' answers, made before each answer is
//   heard: log loss and AUC, against a constant and against the model before this one.
//
//   build/bench/learner_sim [--learners N] [--seeds S] [--first-seed F] [--turns T] [--session-turns N] [--fit]
//
// --fit fits the model's parameters on answers of learners of both models drilled by all three
// strategies (seeds of their own, 1000 on) and prints them: the program's defaults are such a fit.
//
// The learner models:
// - ACT-R: declarative memory with the spacing-dependent decay of Pavlik & Anderson (2005): each time a
//   letter is shown with its answer, a trace is laid down; activation is ln(sum over traces of
//   age^-d), where a trace's decay d = c * e^(activation when it was laid) + a, so massed practice
//   decays faster than spaced. Recall is a logistic function of activation (threshold tau, noise s).
// - MCM: the multiscale context model of Mozer, Pashler et al. (2009): a letter's memory is a cascade
//   of leaky integrators with time constants from seconds to weeks; a study adds to each the error left
//   by the faster ones, so a study while the fast ones are full adds little to the slow ones (spacing);
//   strength is their weighted sum and recall logistic in it. Look-alikes interfere: a study of a
//   letter takes a share of the fast integrators of the look-alikes beside it.
// Both: a learner who recalls the letter still picks a look-alike among the four pictures with a chance
// that falls each time the letter was answered with a look-alike beside it; one who does not recall
// guesses, 1 in 4. The time between sessions counts at a fraction (psychological time), drawn per
// learner. Every strategy gets the same feedback (the right picture shown), so only the choice of
// turns differs. Sessions are 150 turns long (--session-turns), one a day.
// Learning mode is also run for learners who stop for the day earlier, when a daily quota is met (at
// most a session's turns still): every letter in play answered right K times today (K = 1, 2, 3) with
// none left to come in, or, for K = 1, with none in play short of it whatever is left to come in; or N
// turns today for every letter in play (N = 2, 3). None of them met the figures asked of a quota for
// learning mode to tell the learner (docs/figures.md), so the program does not.

#include "content/learnset.h"
#include "learn/learnermodel.h"
#include "learn/letterset.h"
#include "learn/modelfit.h"
#include "learn/scheduler.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <random>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

int sessionTurns = 150;
constexpr int turnLimit = 30000;
constexpr int dayLimit = 3000;
constexpr double knownShare = 0.9;
constexpr double knownRecall = 0.9;
constexpr int checkEvery = 30; // turns between counts of the known letters
constexpr double day = 24 * 3600.0;
constexpr double start = 1.8e9; // wall-clock seconds since the epoch at the first turn

// ---- The learners' memories

class LetterMemory
{
public:
    virtual ~LetterMemory() = default;
    virtual double recall(int letter, double at) const = 0;
    // The letter shown with its answer; the look-alikes that stood beside it.
    virtual void study(int letter, const QList<int> &lookAlikesBeside, double at) = 0;
};

struct ActrTraits
{
    double c, a, tau, s;
};

class ActrMemory final : public LetterMemory
{
public:
    ActrMemory(int letters, ActrTraits traits)
        : m_traits(traits)
        , m_traces(letters)
    { }
    double recall(int letter, double at) const override
    {
        const double m = activation(letter, at);
        if (!std::isfinite(m))
            return 0;
        return 1 / (1 + std::exp((m_traits.tau - m) / m_traits.s));
    }
    void study(int letter, const QList<int> &, double at) override
    {
        const double m = activation(letter, at);
        m_traces[letter].append({ at, m_traits.c * (std::isfinite(m) ? std::exp(m) : 0.0) + m_traits.a });
    }

private:
    struct Trace
    {
        double at, decay;
    };
    double activation(int letter, double at) const
    {
        double sum = 0;
        for (const Trace &trace : m_traces[letter])
            sum += std::pow(std::max(at - trace.at, 1.0), -trace.decay);
        return sum > 0 ? std::log(sum) : -INFINITY;
    }
    ActrTraits m_traits;
    QList<QList<Trace>> m_traces;
};

struct McmTraits
{
    double rate; // the share of the error a study adds
    double threshold, noise; // recall is logistic in strength
    double interference; // the share of a look-alike's fast integrators a study takes
};

class McmMemory final : public LetterMemory
{
public:
    static constexpr int scales = 6;
    McmMemory(int letters, McmTraits traits)
        : m_traits(traits)
        , m_state(letters)
    {
        double tau = 30;
        double sum = 0;
        for (int k = 0; k < scales; ++k, tau *= 10) {
            m_tau[k] = tau;
            m_weight[k] = 1;
            sum += m_weight[k];
        }
        for (double &w : m_weight)
            w /= sum;
    }
    double recall(int letter, double at) const override
    {
        const std::array<double, scales> x = decayed(letter, at);
        double s = 0;
        for (int k = 0; k < scales; ++k)
            s += m_weight[k] * x[k];
        return 1 / (1 + std::exp((m_traits.threshold - s) / m_traits.noise));
    }
    void study(int letter, const QList<int> &lookAlikesBeside, double at) override
    {
        State &state = m_state[letter];
        std::array<double, scales> x = decayed(letter, at);
        double weighted = 0, weights = 0;
        for (int k = 0; k < scales; ++k) {
            const double partial = weights > 0 ? weighted / weights : 0;
            x[k] += m_traits.rate * std::max(0.0, 1 - std::max(partial, x[k]));
            weighted += m_weight[k] * x[k];
            weights += m_weight[k];
        }
        state = { x, at };
        for (int other : lookAlikesBeside) {
            State &look = m_state[other];
            look.x = decayed(other, at);
            look.at = at;
            for (int k = 0; k < scales / 2; ++k)
                look.x[k] *= 1 - m_traits.interference;
        }
    }

private:
    struct State
    {
        std::array<double, scales> x {};
        double at = 0;
    };
    std::array<double, scales> decayed(int letter, double at) const
    {
        const State &state = m_state[letter];
        std::array<double, scales> x = state.x;
        for (int k = 0; k < scales; ++k)
            x[k] *= std::exp(-std::max(0.0, at - state.at) / m_tau[k]);
        return x;
    }
    McmTraits m_traits;
    std::array<double, scales> m_tau {};
    std::array<double, scales> m_weight {};
    QList<State> m_state;
};

enum class LearnerKind { Actr, Mcm };

struct LearnerTraits
{
    LearnerKind kind;
    ActrTraits actr;
    McmTraits mcm;
    double betweenSessions; // how much of the time between sessions counts
    double firstConfusion; // the chance of picking a look-alike at first, when recalling
    double contrastLearning; // how much of that chance one answer beside a look-alike takes away
};

class SimulatedLearner
{
public:
    SimulatedLearner(const LetterSetDescription &set, const LearnerTraits &traits, quint64 seed)
        : m_set(set)
        , m_traits(traits)
        , m_confusion(set.names.size(), traits.firstConfusion)
        , m_random(seed)
    {
        if (traits.kind == LearnerKind::Actr)
            m_memory = std::make_unique<ActrMemory>(int(set.names.size()), traits.actr);
        else
            m_memory = std::make_unique<McmMemory>(int(set.names.size()), traits.mcm);
    }

    double wallNow() const { return m_wall; } // what the program's clock reads
    void spend(double seconds)
    {
        m_wall += seconds;
        m_mind += seconds;
    }
    void rest(double seconds)
    {
        m_wall += seconds;
        m_mind += seconds * m_traits.betweenSessions;
    }

    // The chance of a right answer without guessing, look-alikes beside it, after a rest of that long.
    double knownChance(int letter, double restSeconds) const
    {
        const double recall = m_memory->recall(letter, m_mind + restSeconds * m_traits.betweenSessions);
        return recall * (1 - (m_set.groups[letter] >= 0 ? m_confusion[letter] : 0.0));
    }
    int knownLetters() const
    {
        int known = 0;
        for (int i = 0; i < m_set.names.size(); ++i)
            known += knownChance(i, day) >= knownRecall && knownChance(i, 7 * day) >= knownRecall ? 1 : 0;
        return known;
    }

    // Answers a turn; gives the slot picked (0 to 3) and the answer time.
    std::pair<int, double> answer(const LetterSetRow &row, int askedSlot)
    {
        const int asked = m_set.indexOf(row.names[askedSlot]);
        std::uniform_real_distribution<double> chance(0, 1);
        const double p = m_memory->recall(asked, m_mind);
        if (chance(m_random) < p) {
            QList<int> lookAlikes;
            for (int i = 0; i < 4; ++i)
                if (m_set.looksAlike(row.names[askedSlot], row.names[i]))
                    lookAlikes.append(i);
            int picked = askedSlot;
            if (!lookAlikes.isEmpty() && chance(m_random) < m_confusion[asked])
                picked = lookAlikes[std::uniform_int_distribution<qsizetype>(0, lookAlikes.size() - 1)(m_random)];
            return { picked, 1.0 + 2.0 * (1 - p) + 0.5 * chance(m_random) };
        }
        return { std::uniform_int_distribution<int>(0, 3)(m_random), 3.0 + 3.0 * chance(m_random) };
    }

    // The right picture is shown: a study, and a lesson in the look-alikes that stood beside it.
    void learn(const LetterSetRow &row, int askedSlot)
    {
        const int asked = m_set.indexOf(row.names[askedSlot]);
        QList<int> beside;
        for (const QString &name : row.names)
            if (m_set.looksAlike(row.names[askedSlot], name))
                beside.append(m_set.indexOf(name));
        m_memory->study(asked, beside, m_mind);
        if (!beside.isEmpty())
            m_confusion[asked] *= 1 - m_traits.contrastLearning;
    }

private:
    const LetterSetDescription &m_set;
    LearnerTraits m_traits;
    std::unique_ptr<LetterMemory> m_memory;
    QList<double> m_confusion;
    double m_wall = start;
    double m_mind = 0;
    std::mt19937_64 m_random;
};

// ---- The strategies: each chooses the row and the asked slot, and hears how the answer went.

class Strategy
{
public:
    virtual ~Strategy() = default;
    virtual std::pair<int, int> next(double nowSeconds) = 0;
    virtual void answered(bool right, double answerSeconds, double nowSeconds) = 0;
    // Whether the learner stops for the day before the next turn; only the quota learners do.
    virtual bool dayDone() const { return false; }
    virtual void newDay() { }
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

// Every letter in turn, in textbook order, each in a row with the most look-alikes beside it (a row that
// shows no name twice), as learning mode places it.
class InTurn final : public Strategy
{
public:
    InTurn(const LetterSetDescription &set, quint64 seed)
        : m_set(set)
        , m_random(seed)
    { }
    std::pair<int, int> next(double) override
    {
        m_letter = (m_letter + 1) % int(m_set.names.size());
        QList<std::pair<int, int>> best;
        int most = -1;
        for (int row = 0; row < m_set.rows.size(); ++row) {
            const auto &names = m_set.rows[row].names;
            if (QSet<QString>(names.cbegin(), names.cend()).size() < qsizetype(names.size()))
                continue;
            for (int slot = 0; slot < 4; ++slot) {
                if (names[slot] != m_set.names[m_letter])
                    continue;
                int lookAlikes = 0;
                for (const QString &name : names)
                    lookAlikes += m_set.looksAlike(m_set.names[m_letter], name) ? 1 : 0;
                if (lookAlikes > most) {
                    most = lookAlikes;
                    best.clear();
                }
                if (lookAlikes == most)
                    best.append({ row, slot });
            }
        }
        return best[std::uniform_int_distribution<qsizetype>(0, best.size() - 1)(m_random)];
    }
    void answered(bool, double, double) override { }

private:
    const LetterSetDescription &m_set;
    std::mt19937_64 m_random;
    int m_letter = -1;
};

// When a learner of learning mode stops for the day: never before the session's end, or once every
// item in play has been answered right `count` times today (with none left to come in unless told
// otherwise), or after `count` turns today for every item in play.
struct DayQuota
{
    enum class Kind { None, Rights, TurnsPerItem } kind = Kind::None;
    int count = 0;
    bool allIn = true; // Rights: no item left to come in
};

// Learning mode: the program's own scheduler and model.
class LearningMode final : public Strategy
{
public:
    LearningMode(const LetterSetDescription &set, quint64 seed, DayQuota quota = {})
        : m_scheduler(set, seed)
        , m_quota(quota)
        , m_rightToday(m_scheduler.items().size(), 0)
    { }
    std::pair<int, int> next(double nowSeconds) override
    {
        const LearnScheduler::Turn turn = m_scheduler.next(m_memory, toMs(nowSeconds));
        m_itemIndex = turn.item;
        m_item = m_scheduler.items()[turn.item];
        ++m_turnsToday;
        return { turn.row, turn.slot - 1 };
    }
    void answered(bool right, double answerSeconds, double nowSeconds) override
    {
        learner::update(m_memory[m_item], right, qint64(answerSeconds * 1000), toMs(nowSeconds));
        m_rightToday[m_itemIndex] += right ? 1 : 0;
    }
    bool dayDone() const override
    {
        const int inPlay = m_scheduler.inPlayCount(m_memory);
        if (m_quota.kind == DayQuota::Kind::None || inPlay == 0)
            return false;
        if (m_quota.kind == DayQuota::Kind::TurnsPerItem)
            return m_turnsToday >= m_quota.count * inPlay;
        if (m_quota.allIn && inPlay < m_scheduler.items().size())
            return false;
        for (int item = 0; item < m_scheduler.items().size(); ++item)
            if (m_scheduler.inPlay(item, m_memory) && m_rightToday[item] < m_quota.count)
                return false;
        return true;
    }
    void newDay() override
    {
        m_rightToday.fill(0);
        m_turnsToday = 0;
    }

private:
    static qint64 toMs(double seconds) { return qint64(seconds * 1000); }
    LearnScheduler m_scheduler;
    DayQuota m_quota;
    MemoryMap m_memory;
    ItemKey m_item;
    int m_itemIndex = -1;
    QList<int> m_rightToday; // per item
    int m_turnsToday = 0;
};

// The three draws and the yardstick, then learners of learning mode who stop for the day when a quota
// is met (at most a session's turns).
const QStringList strategyNames { u"uniform draw"_s, u"Leitner"_s, u"learning mode"_s, u"in turn"_s, u"quota 1 right"_s,
    u"quota 2 right"_s, u"quota 3 right"_s, u"1 right, in play"_s, u"2 turns a letter"_s, u"3 turns a letter"_s };
constexpr int fittedStrategies = 3; // the fit and the predictions take the first three draws' answers
constexpr int learningStrategy = 2, firstQuotaStrategy = 4;
const QList<DayQuota> quotas { { DayQuota::Kind::Rights, 1, true }, { DayQuota::Kind::Rights, 2, true },
    { DayQuota::Kind::Rights, 3, true }, { DayQuota::Kind::Rights, 1, false }, { DayQuota::Kind::TurnsPerItem, 2 },
    { DayQuota::Kind::TurnsPerItem, 3 } };

std::unique_ptr<Strategy> makeStrategy(int which, const LetterSetDescription &set, quint64 seed)
{
    if (which == 0)
        return std::make_unique<UniformDraw>(set, seed);
    if (which == 1)
        return std::make_unique<Leitner>(set, seed);
    if (which == learningStrategy)
        return std::make_unique<LearningMode>(set, seed);
    if (which >= firstQuotaStrategy)
        return std::make_unique<LearningMode>(set, seed, quotas[which - firstQuotaStrategy]);
    return std::make_unique<InTurn>(set, seed);
}

// ---- The model before this one, for its predictions: a half-life grown by every right answer however
// massed, recall 2^(-t / h).
namespace todays {

double recall(const ItemMemory &memory, qint64 atMs)
{
    if (memory.halfLifeSeconds <= 0 || memory.lastAskedMs < 0)
        return 0;
    return std::exp2(-double(std::max<qint64>(0, atMs - memory.lastAskedMs)) / 1000.0 / memory.halfLifeSeconds);
}

void update(ItemMemory &memory, bool right, qint64 answerMs, qint64 atMs)
{
    if (memory.halfLifeSeconds <= 0) {
        memory.halfLifeSeconds = right ? 40.0 : 8.0;
    } else if (right) {
        const double surprise = 1 - recall(memory, atMs);
        const double slowness = std::clamp(double(answerMs - 2500) / double(8000 - 2500), 0.0, 1.0);
        memory.halfLifeSeconds *= 1 + (0.6 + 4.0 * surprise) * (1 - slowness * 0.5);
    } else {
        memory.halfLifeSeconds = std::max(4.0, memory.halfLifeSeconds * 0.3);
    }
    memory.lastAskedMs = atMs;
}

QList<learner::Prediction> predict(const QList<Answer> &answers)
{
    MemoryMap memory;
    QList<learner::Prediction> predictions;
    for (const Answer &answer : answers) { // each run's answers are in time order, runs apart by their items
        ItemMemory &item = memory[answer.item];
        predictions.append(
            { learner::guessChance + (1 - learner::guessChance) * recall(item, answer.atMs), answer.right });
        update(item, answer.right, answer.answerMs, answer.atMs);
    }
    return predictions;
}

} // namespace todays

// ---- Runs

struct RunResult
{
    int turnsToKnow = turnLimit;
    int daysToKnow = dayLimit; // the days with a session until then, the last counted whole
    double recallDay = 0, recallWeek = 0; // after the fixed number of turns, mean over the letters
    int daysToFixedTurns = 0; // the days it took to reach them; 0 when not within dayLimit
    QList<Answer> answers; // of the fixed number of turns, the learner's own items
};

// Drills one learner with one strategy, a session a day: until knownShare of the letters are known (or
// turnLimit turns, or dayLimit days), and records the recall and the answers when the fixed number of
// turns is reached. A session is sessionTurns turns; a quota learner ends it earlier, before a turn,
// when the quota is met.
RunResult run(const LetterSetDescription &set, const LearnerTraits &traits, int strategy, quint64 seed, int fixedTurns,
    const QString &runName, bool untilKnown)
{
    SimulatedLearner learner(set, traits, seed);
    const std::unique_ptr<Strategy> drill = makeStrategy(strategy, set, seed + 1);
    const int goal = int(std::ceil(knownShare * double(set.names.size())));
    RunResult result;
    const int limit = untilKnown ? turnLimit : fixedTurns;
    bool known = false;
    int turn = 0;
    const auto isKnown = [&](int session) {
        if (!untilKnown || known || learner.knownLetters() < goal)
            return false;
        result.turnsToKnow = turn;
        result.daysToKnow = session;
        known = true;
        return true;
    };
    for (int session = 1; session <= dayLimit && turn < limit && !(known && turn >= fixedTurns); ++session) {
        for (int today = 0; today < sessionTurns && turn < limit; ++today) {
            if (drill->dayDone())
                break;
            ++turn;
            const auto [row, slot] = drill->next(learner.wallNow());
            const auto [picked, seconds] = learner.answer(set.rows[row], slot);
            learner.spend(seconds);
            const bool right = picked == slot;
            drill->answered(right, seconds, learner.wallNow());
            if (turn <= fixedTurns)
                result.answers.append({ { set.rows[row].names[slot], runName }, right, qint64(seconds * 1000),
                    qint64(learner.wallNow() * 1000) });
            learner.learn(set.rows[row], slot);
            learner.spend(1.0); // the feedback and the next turn's name
            if (turn == fixedTurns) {
                for (int i = 0; i < set.names.size(); ++i) {
                    result.recallDay += learner.knownChance(i, day) / double(set.names.size());
                    result.recallWeek += learner.knownChance(i, 7 * day) / double(set.names.size());
                }
                result.daysToFixedTurns = session;
                if (known)
                    break;
            }
            if (turn % checkEvery == 0 && isKnown(session) && turn >= fixedTurns)
                break;
        }
        if (!(known && turn >= fixedTurns))
            isKnown(session); // at the end of the day too: a quota learner's sessions end anywhere
        learner.rest(day);
        drill->newDay();
    }
    return result;
}

QList<LearnerTraits> population(LearnerKind kind, int learners, quint64 seed)
{
    std::mt19937_64 random(seed * 7919 + (kind == LearnerKind::Mcm ? 1 : 0));
    const auto between
        = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    QList<LearnerTraits> traits;
    for (int i = 0; i < learners; ++i) {
        LearnerTraits t {};
        t.kind = kind;
        t.actr = { between(0.20, 0.30), between(0.15, 0.22), between(-0.9, -0.5), between(0.2, 0.3) };
        t.mcm = { between(0.3, 0.5), between(0.13, 0.21), between(0.03, 0.05), between(0.05, 0.15) };
        t.betweenSessions = kind == LearnerKind::Actr ? between(0.02, 0.08) : between(0.05, 0.20);
        t.firstConfusion = between(0.3, 0.6);
        t.contrastLearning = between(0.15, 0.35);
        traits.append(t);
    }
    return traits;
}

// Runs fn(i) for i in 0..count-1 on a few threads.
template <typename Fn> void parallel(int count, Fn fn)
{
    const int threads = std::max(1, std::min(4, int(std::thread::hardware_concurrency())));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int i = t; i < count; i += threads)
                fn(i);
        });
    for (std::thread &worker : workers)
        worker.join();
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

QString kindName(LearnerKind kind)
{
    return kind == LearnerKind::Actr ? u"ACT-R"_s : u"MCM"_s;
}

// Every answer of that many learners of both models under all three strategies, for fitting.
QList<Answer> trainingAnswers(const LetterSetDescription &set, int learners, int turns, quint64 seed)
{
    QList<Answer> all;
    std::mutex mutex;
    for (LearnerKind kind : { LearnerKind::Actr, LearnerKind::Mcm }) {
        const QList<LearnerTraits> traits = population(kind, learners, seed);
        parallel(learners * fittedStrategies, [&](int i) {
            const int who = i / fittedStrategies, strategy = i % fittedStrategies;
            const QString name = u"%1 %2 %3 %4"_s.arg(kindName(kind)).arg(seed).arg(who).arg(strategy);
            const RunResult result = run(set, traits[who], strategy, seed * 1000003 + quint64(who), turns, name, false);
            const std::lock_guard lock(mutex);
            all += result.answers;
        });
    }
    return all;
}

void printParameters(const learner::Parameters &parameters)
{
    for (int i = 0; i < learner::Parameters::Count; ++i)
        std::printf("  %-14s %.4g  [%g, %g]\n", learner::parameterBounds[i].name, parameters.values[i],
            learner::parameterBounds[i].low, learner::parameterBounds[i].high);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int learners = 60;
    int seeds = 3;
    quint64 firstSeed = 1;
    int fixedTurns = 1500;
    bool fitOnly = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == u"--learners" && hasValue)
            learners = args[++i].toInt();
        else if (args[i] == u"--seeds" && hasValue)
            seeds = args[++i].toInt();
        else if (args[i] == u"--first-seed" && hasValue)
            firstSeed = args[++i].toULongLong();
        else if (args[i] == u"--turns" && hasValue)
            fixedTurns = args[++i].toInt();
        else if (args[i] == u"--session-turns" && hasValue)
            sessionTurns = std::max(1, args[++i].toInt());
        else if (args[i] == u"--fit")
            fitOnly = true;
    }
    const LetterSetDescription set = describeForLearning(*findLetterSet(u"osmanlica"), FormChoice::Alone);

    if (fitOnly) {
        const QList<Answer> answers = trainingAnswers(set, 12, fixedTurns, 1000);
        std::printf("fitting on %lld answers (12 learners of each model, 3 strategies, %d turns, seed 1000)\n",
            qlonglong(answers.size()), fixedTurns);
        const learner::Fit fit = learner::fit(answers);
        std::printf("log loss %.4f after %d evaluations; parameters:\n", fit.logLoss, fit.evaluations);
        printParameters(fit.parameters);
        return 0;
    }

    std::printf("%d simulated learners of each model, %d seeds from %llu; %lld letters, %lld rows; sessions of "
                "%d turns, a day apart\n",
        learners, seeds, static_cast<unsigned long long>(firstSeed), qlonglong(set.names.size()),
        qlonglong(set.rows.size()), sessionTurns);
    for (LearnerKind kind : { LearnerKind::Actr, LearnerKind::Mcm }) {
        std::printf("\n== %s learners\n", qPrintable(kindName(kind)));
        std::printf("turns and days until %.0f %% are known a day and a week later (at most %d turns, %d days), "
                    "median (middle half); recall a day and a week after %d turns, and the days they took:\n",
            knownShare * 100, turnLimit, dayLimit, fixedTurns);
        QList<Answer> allAnswers;
        for (int s = 0; s < seeds; ++s) {
            const quint64 seed = firstSeed + quint64(s);
            const QList<LearnerTraits> traits = population(kind, learners, seed);
            QList<QList<RunResult>> results(strategyNames.size(), QList<RunResult>(learners));
            parallel(learners * int(strategyNames.size()), [&](int i) {
                const int who = i / int(strategyNames.size()), strategy = i % int(strategyNames.size());
                const QString name = u"%1 %2 %3"_s.arg(seed).arg(who).arg(strategy);
                results[strategy][who]
                    = run(set, traits[who], strategy, seed * 1000003 + quint64(who), fixedTurns, name, true);
            });
            QList<double> turnMedians, dayMedians;
            for (int st = 0; st < strategyNames.size(); ++st) {
                QList<int> turns, days, daysToFixed;
                double day1 = 0, day7 = 0;
                for (const RunResult &r : std::as_const(results[st])) {
                    turns.append(r.turnsToKnow);
                    days.append(r.daysToKnow);
                    if (r.daysToFixedTurns > 0) { // reached within dayLimit days
                        daysToFixed.append(r.daysToFixedTurns);
                        day1 += r.recallDay;
                        day7 += r.recallWeek;
                    }
                    if (st < fittedStrategies)
                        allAnswers += r.answers;
                }
                const qsizetype reached = daysToFixed.size();
                day1 /= double(std::max<qsizetype>(1, reached));
                day7 /= double(std::max<qsizetype>(1, reached));
                const Quartiles q = quartiles(turns), d = quartiles(days);
                turnMedians.append(q.median);
                dayMedians.append(d.median);
                std::printf("  seed %llu  %-17s turns %6.0f (%6.0f .. %6.0f) days %5.0f (%5.0f .. %5.0f) never %3lld   "
                            "recall day %.3f week %.3f after %4.0f days (%lld reached %d turns)\n",
                    static_cast<unsigned long long>(seed), qPrintable(strategyNames[st]), q.median, q.q1, q.q3,
                    d.median, d.q1, d.q3,
                    qlonglong(std::count_if(results[st].cbegin(), results[st].cend(),
                        [](const RunResult &r) { return r.turnsToKnow == turnLimit; })),
                    day1, day7, reached > 0 ? quartiles(daysToFixed).median : 0.0, qlonglong(reached), fixedTurns);
            }
            for (int st = learningStrategy; st < strategyNames.size(); ++st)
                std::printf("  seed %llu  %-17s turns / uniform draw %.3f, / Leitner %.3f, / learning mode %.3f; "
                            "days / learning mode %.2f (medians)\n",
                    static_cast<unsigned long long>(seed), qPrintable(strategyNames[st]),
                    turnMedians[st] / turnMedians[0], turnMedians[st] / turnMedians[1],
                    turnMedians[st] / turnMedians[learningStrategy], dayMedians[st] / dayMedians[learningStrategy]);
        }
        // Predictions of every answer of the first fixedTurns turns, all strategies.
        double rights = 0;
        for (const Answer &a : std::as_const(allAnswers))
            rights += a.right ? 1 : 0;
        const double rate = rights / double(allAnswers.size());
        QList<learner::Prediction> constant;
        for (const Answer &a : std::as_const(allAnswers))
            constant.append({ rate, a.right });
        learner::Parameters exponential = learner::defaultParameters();
        exponential.values[learner::Parameters::Decay] = learner::parameterBounds[learner::Parameters::Decay].high;
        const QList<std::pair<QString, learner::Evaluation>> rows {
            { u"constant (the right share)"_s, learner::evaluate(constant) },
            { u"the model before this one"_s, learner::evaluate(todays::predict(allAnswers)) },
            { u"this model"_s, learner::evaluate(learner::predict(allAnswers, learner::defaultParameters())) },
            { u"  its curve exponential"_s, learner::evaluate(learner::predict(allAnswers, exponential)) },
        };
        std::printf("predictions of %lld answers (first %d turns, the first three strategies, all seeds):\n",
            qlonglong(allAnswers.size()), fixedTurns);
        for (const auto &[name, e] : rows)
            std::printf("  %-32s log loss %.4f (%+.1f %% against the constant)  AUC %.3f\n", qPrintable(name),
                e.logLoss, 100 * (e.logLoss / rows[0].second.logLoss - 1), e.auc);
    }
    return 0;
}
