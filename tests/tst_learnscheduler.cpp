// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Learning mode's scheduler over the learner model, driven by scripted learners on a manual clock.

#include "content/learnset.h"
#include "content/letters.h"
#include "learn/learnclock.h"
#include "learn/learnermodel.h"
#include "learn/scheduler.h"
#include "learnfixture.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Decides whether the learner answers an item right.
using Learner = std::function<bool(const ItemKey &item, int turn)>;

struct Run
{
    QHash<QString, int> asked; // per letter
    QStringList firstAsked; // letters in the order they were first asked
    QList<LearnScheduler::Turn> turns;
    int longestWait = 0; // turns between two asks of one item, or from the start to its first ask after being in play
    int waitBound = 0; // the scheduler's bound at the end
};

// Drills the learner for that many turns, each answer taking a few seconds.
Run drill(LearnScheduler &scheduler, MemoryMap &memory, const Learner &learner, int turns, ManualLearnClock &clock)
{
    Run run;
    QHash<int, int> lastAsked;
    for (int item = 0; item < scheduler.items().size(); ++item)
        if (scheduler.inPlay(item, memory))
            lastAsked.insert(item, 0);
    for (int turn = 1; turn <= turns; ++turn) {
        const LearnScheduler::Turn next = scheduler.next(memory, clock.now().toMSecsSinceEpoch());
        run.turns.append(next);
        const ItemKey &item = scheduler.items()[next.item];
        run.asked[item.letter] += 1;
        if (!run.firstAsked.contains(item.letter))
            run.firstAsked.append(item.letter);
        if (lastAsked.contains(next.item))
            run.longestWait = std::max(run.longestWait, turn - lastAsked[next.item]);
        lastAsked[next.item] = turn;
        const bool right = learner(item, turn);
        const qint64 answerMs = right ? 1500 : 4000;
        clock.advanceMs(answerMs);
        learner::update(memory[item], right, answerMs, clock.now().toMSecsSinceEpoch());
        clock.advanceMs(1000);
    }
    // Items still waiting at the end count too.
    for (auto it = lastAsked.cbegin(); it != lastAsked.cend(); ++it)
        run.longestWait = std::max(run.longestWait, turns - it.value());
    run.waitBound = scheduler.waitBound(memory);
    return run;
}

Learner alwaysRight()
{
    return [](const ItemKey &, int) { return true; };
}

} // namespace

class tst_LearnScheduler : public QObject
{
    Q_OBJECT

private slots:
    void wrongLetterComesBackMoreOften_data();
    void wrongLetterComesBackMoreOften();
    void newLettersComeInTextbookOrder_data();
    void newLettersComeInTextbookOrder();
    void noLetterInPlayWaitsBeyondTheBound_data();
    void noLetterInPlayWaitsBeyondTheBound();
    void neverTheSameItemTwiceInARow();
    void randomShareHolds();
    void rowHoldsTheMostLookAlikes_data();
    void rowHoldsTheMostLookAlikes();
    void noTurnShowsOnePictureTwice();
    void modelFollowsTheAnswers_data();
    void modelFollowsTheAnswers();
    void massedGrowsLessThanSpaced();
    void valuesStayInBounds_data();
    void valuesStayInBounds();
    void dueWhenRecallFallsToTheTarget();
    void aheadOfTimeSpreadEvenly_data();
    void aheadOfTimeSpreadEvenly();
    void wrongComesBackSoonAheadOfTime();
    void dayIsDone_data();
    void dayIsDone();
};

void tst_LearnScheduler::wrongLetterComesBackMoreOften_data()
{
    QTest::addColumn<QString>("wrong");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("turns");
    QTest::addRow("an early letter") << u"be"_s << u"te"_s << 600;
    QTest::addRow("a late letter") << u"ye"_s << u"lamelif"_s << 1500;
    QTest::addRow("the first against the last") << u"elif"_s << u"he"_s << 1500;
}

void tst_LearnScheduler::wrongLetterComesBackMoreOften()
{
    QFETCH(QString, wrong);
    QFETCH(QString, right);
    QFETCH(int, turns);
    LearnScheduler scheduler(classicSetDescription(), 7);
    MemoryMap memory;
    ManualLearnClock clock;
    // Wrong letters are answered wrong only while the right one is in play too, so that both compete.
    const Run run = drill(
        scheduler, memory, [&](const ItemKey &item, int) { return item.letter != wrong; }, turns, clock);
    QVERIFY2(run.asked.value(right) > 0, qPrintable(right + u" was never asked"_s));
    QVERIFY2(run.asked.value(wrong) > 3 * run.asked.value(right),
        qPrintable(u"%1 asked %2 times, %3 asked %4 times"_s.arg(wrong)
                       .arg(run.asked.value(wrong))
                       .arg(right)
                       .arg(run.asked.value(right))));
}

void tst_LearnScheduler::newLettersComeInTextbookOrder_data()
{
    QTest::addColumn<int>("wrongFrom"); // letters from this place in textbook order on are always answered wrong
    QTest::addColumn<int>("turns");
    QTest::addRow("always right") << 1000 << 800;
    QTest::addRow("always wrong") << 0 << 300;
    QTest::addRow("wrong from the fifth letter on") << 4 << 400;
    QTest::addRow("wrong from the twentieth letter on") << 19 << 800;
}

void tst_LearnScheduler::newLettersComeInTextbookOrder()
{
    QFETCH(int, wrongFrom);
    QFETCH(int, turns);
    const LetterSetDescription set = classicSetDescription();
    LearnScheduler scheduler(set, 11);
    MemoryMap memory;
    ManualLearnClock clock;
    const Run run = drill(
        scheduler, memory, [&](const ItemKey &item, int) { return set.indexOf(item.letter) < wrongFrom; }, turns,
        clock);
    // Always the set's first letters, in its order, and no other.
    QCOMPARE(run.firstAsked, set.names.mid(0, run.firstAsked.size()));
    // Letters answered right come in as they are expected to be remembered: all of them, in time.
    if (wrongFrom >= set.names.size())
        QCOMPARE(run.firstAsked.size(), set.names.size());
    // Letters answered wrong are due again soon, so they are asked more than once before many more come in.
    if (wrongFrom < set.names.size())
        QVERIFY(run.asked.value(set.names[wrongFrom]) > 1);
}

void tst_LearnScheduler::noLetterInPlayWaitsBeyondTheBound_data()
{
    QTest::addColumn<int>("learner"); // 0 always right, 1 always wrong, 2 one in two, 3 wrong on every other letter
    QTest::addColumn<bool>("knownBefore"); // every letter answered right in an earlier run
    QTest::addRow("always right") << 0 << false;
    QTest::addRow("always wrong") << 1 << false;
    QTest::addRow("right one turn in two") << 2 << false;
    QTest::addRow("wrong on every other letter") << 3 << false;
    QTest::addRow("every letter known before, always right") << 0 << true;
    QTest::addRow("every letter known before, wrong on every other letter") << 3 << true;
}

void tst_LearnScheduler::noLetterInPlayWaitsBeyondTheBound()
{
    QFETCH(int, learner);
    QFETCH(bool, knownBefore);
    const LetterSetDescription set = classicSetDescription();
    LearnScheduler scheduler(set, 3);
    MemoryMap memory;
    ManualLearnClock clock;
    if (knownBefore) {
        for (const QString &name : set.names)
            for (int i = 0; i < 6; ++i)
                learner::update(memory[{ name, u"tek"_s }], true, 1200, clock.now().toMSecsSinceEpoch() - 3600'000);
    }
    const Learner learners[] = {
        alwaysRight(),
        [](const ItemKey &, int) { return false; },
        [](const ItemKey &, int turn) { return turn % 2 == 0; },
        [&](const ItemKey &item, int) { return set.indexOf(item.letter) % 2 == 0; },
    };
    const Run run = drill(scheduler, memory, learners[learner], 3000, clock);
    QVERIFY(run.waitBound > 0);
    QVERIFY2(run.longestWait <= run.waitBound,
        qPrintable(u"an item waited %1 turns, bound %2"_s.arg(run.longestWait).arg(run.waitBound)));
}

void tst_LearnScheduler::neverTheSameItemTwiceInARow()
{
    // A turn that asks the letter just asked looks to the learner as if the drill had not taken the
    // answer; the first turns, with one or two letters in play, are where the random share could do it.
    for (quint64 seed = 1; seed <= 300; ++seed) {
        LearnScheduler scheduler(classicSetDescription(), seed);
        MemoryMap memory;
        ManualLearnClock clock;
        const Run run = drill(scheduler, memory, alwaysRight(), 12, clock);
        for (qsizetype turn = 1; turn < run.turns.size(); ++turn)
            QVERIFY2(run.turns[turn].item != run.turns[turn - 1].item,
                qPrintable(u"seed %1, turn %2"_s.arg(seed).arg(turn + 1)));
    }
}

void tst_LearnScheduler::randomShareHolds()
{
    LearnScheduler scheduler(classicSetDescription(), 5);
    MemoryMap memory;
    ManualLearnClock clock;
    const Run run = drill(
        scheduler, memory, [](const ItemKey &, int turn) { return turn % 3 != 0; }, 20000, clock);
    int random = 0;
    int drawn = 0; // turns on which the random share was drawn: all but the overdue ones
    for (const LearnScheduler::Turn &turn : run.turns) {
        if (turn.reason == LearnScheduler::Turn::Reason::Overdue)
            continue;
        ++drawn;
        random += turn.reason == LearnScheduler::Turn::Reason::Random ? 1 : 0;
    }
    const double share = double(random) / drawn;
    QVERIFY2(std::abs(share - LearnScheduler::randomShare) < 0.01, qPrintable(QString::number(share)));
}

void tst_LearnScheduler::rowHoldsTheMostLookAlikes_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QList<int>>("rows"); // the rows it may be shown in
    // be, te, se look alike; so do dal, zel.
    QTest::addRow("two look-alikes beat one and none") << u"be"_s << QList<int> { 2 };
    QTest::addRow("a tie is drawn between the rows") << u"dal"_s << QList<int> { 0, 3 };
    QTest::addRow("no look-alikes: any row that holds it") << u"mim"_s << QList<int> { 0, 1 };
    QTest::addRow("no look-alikes; never the row that shows it twice") << u"lam"_s << QList<int> { 1, 3 };
}

void tst_LearnScheduler::rowHoldsTheMostLookAlikes()
{
    QFETCH(QString, letter);
    QFETCH(QList<int>, rows);
    LetterSetDescription set;
    set.names = QStringList { u"be"_s, u"te"_s, u"se"_s, u"dal"_s, u"zel"_s, u"mim"_s, u"lam"_s };
    set.groups = { 0, 0, 0, 1, 1, -1, -1 };
    const QList<QStringList> table { { u"mim"_s, u"be"_s, u"dal"_s, u"zel"_s },
        { u"te"_s, u"be"_s, u"mim"_s, u"lam"_s }, { u"se"_s, u"dal"_s, u"te"_s, u"be"_s },
        { u"zel"_s, u"lam"_s, u"dal"_s, u"se"_s }, { u"lam"_s, u"lam"_s, u"be"_s, u"dal"_s } };
    for (const QStringList &names : table) {
        LetterSetRow row;
        row.key = u' ' + QString::number(set.rows.size() + 1);
        for (int i = 0; i < 4; ++i)
            row.names[i] = names[i];
        set.rows.append(row);
    }
    LearnScheduler scheduler(set, 9);
    const int item = int(set.indexOf(letter));
    QSet<int> seen;
    for (int i = 0; i < 200; ++i) {
        const LearnScheduler::Turn turn = scheduler.placeInRow(item);
        QVERIFY2(rows.contains(turn.row), qPrintable(QString::number(turn.row)));
        QCOMPARE(set.rows[turn.row].names[turn.slot - 1], letter);
        seen.insert(turn.row);
    }
    QCOMPARE(seen.size(), rows.size());
}

void tst_LearnScheduler::noTurnShowsOnePictureTwice()
{
    // Over every set of the letter table: each letter has a row of four different pictures, and only
    // such rows are dealt (the classic set's table keeps a row with lam twice for the classic drill).
    for (const LetterSet &letterSet : letterSets()) {
        const LetterSetDescription set = describeForLearning(letterSet, FormChoice::Alone);
        LearnScheduler scheduler(set, 3);
        for (int item = 0; item < scheduler.items().size(); ++item) {
            for (int i = 0; i < 40; ++i) {
                const LearnScheduler::Turn turn = scheduler.placeInRow(item);
                const QString where = letterSet.id.toString() + u' ' + scheduler.items()[item].letter;
                QVERIFY2(turn.row >= 0, qPrintable(where + u": no row"_s));
                const auto &names = set.rows[turn.row].names;
                QVERIFY2(QSet<QString>(names.cbegin(), names.cend()).size() == 4,
                    qPrintable(where + u": row"_s + set.rows[turn.row].key));
                QCOMPARE(names[turn.slot - 1], scheduler.items()[item].letter);
            }
        }
    }
}

void tst_LearnScheduler::modelFollowsTheAnswers_data()
{
    // After two right answers 20 s apart, a third answer after the gap: its half-life against before, and
    // against a right answer at once (massed).
    QTest::addColumn<bool>("right");
    QTest::addColumn<double>("gapSeconds");
    QTest::addColumn<int>("order"); // the half-life afterwards against before: 1 longer, -1 shorter
    QTest::addRow("right at once (massed)") << true << 2.0 << 1;
    QTest::addRow("right after a minute") << true << 60.0 << 1;
    QTest::addRow("right after a day (spaced)") << true << 86400.0 << 1;
    QTest::addRow("wrong at once") << false << 2.0 << -1;
    QTest::addRow("wrong after a day") << false << 86400.0 << -1;
}

void tst_LearnScheduler::modelFollowsTheAnswers()
{
    QFETCH(bool, right);
    QFETCH(double, gapSeconds);
    QFETCH(int, order);
    const qint64 start = 1'000'000'000'000;
    ItemMemory memory;
    learner::update(memory, true, 1500, start);
    learner::update(memory, true, 1500, start + 20'000);
    const ItemMemory before = memory;
    const qint64 at = start + 20'000 + qint64(gapSeconds * 1000);
    learner::update(memory, right, 1500, at);
    QCOMPARE(memory.halfLifeSeconds > before.halfLifeSeconds, order > 0);
    QCOMPARE(memory.halfLifeSeconds < before.halfLifeSeconds, order < 0);
    QCOMPARE(memory.asked, before.asked + 1);
    QCOMPARE(memory.lastAskedMs, at);
    if (right) {
        // The more had been forgotten, the more a right answer adds: a massed one adds least.
        ItemMemory massed = before;
        learner::update(massed, true, 1500, start + 20'000 + 1000);
        QVERIFY(massed.halfLifeSeconds <= memory.halfLifeSeconds);
        if (gapSeconds >= 60)
            QVERIFY2(
                memory.halfLifeSeconds - before.halfLifeSeconds > 2 * (massed.halfLifeSeconds - before.halfLifeSeconds),
                qPrintable(u"spaced %1 s, massed %2 s, before %3 s"_s.arg(memory.halfLifeSeconds)
                               .arg(massed.halfLifeSeconds)
                               .arg(before.halfLifeSeconds)));
    }
    QVERIFY(learner::recall(memory, at + 1000) > learner::recall(memory, at + 600'000));
}

void tst_LearnScheduler::massedGrowsLessThanSpaced()
{
    // The same ten right answers, one second apart or each when recall has fallen to a half.
    const qint64 start = 1'000'000'000'000;
    ItemMemory massed, spaced;
    qint64 massedAt = start, spacedAt = start;
    for (int i = 0; i < 10; ++i) {
        learner::update(massed, true, 1500, massedAt);
        learner::update(spaced, true, 1500, spacedAt);
        massedAt += 1000;
        spacedAt = std::max(spacedAt + 1000, learner::recallFallsToAt(spaced, 0.5));
    }
    QVERIFY2(spaced.halfLifeSeconds > 5 * massed.halfLifeSeconds,
        qPrintable(u"spaced %1 s, massed %2 s"_s.arg(spaced.halfLifeSeconds).arg(massed.halfLifeSeconds)));
    // A week later the model expects the spaced letter to be remembered better.
    const qint64 week = 7LL * 24 * 3600 * 1000;
    QVERIFY(learner::recall(spaced, spacedAt + week) > learner::recall(massed, massedAt + week));
}

void tst_LearnScheduler::valuesStayInBounds_data()
{
    QTest::addColumn<double>("halfLife");
    QTest::addColumn<bool>("right");
    QTest::addColumn<double>("gapSeconds");
    QTest::addRow("near the longest, right after years") << learner::longestHalfLifeSeconds * 0.99 << true << 3e8;
    QTest::addRow("at the longest, right") << learner::longestHalfLifeSeconds << true << 1e9;
    QTest::addRow("near the shortest, wrong") << learner::shortestHalfLifeSeconds * 1.01 << false << 1.0;
    QTest::addRow("no number, right") << std::numeric_limits<double>::quiet_NaN() << true << 10.0;
    QTest::addRow("infinite, wrong") << std::numeric_limits<double>::infinity() << false << 10.0;
}

void tst_LearnScheduler::valuesStayInBounds()
{
    QFETCH(double, halfLife);
    QFETCH(bool, right);
    QFETCH(double, gapSeconds);
    ItemMemory memory;
    memory.asked = memory.right = 1;
    memory.halfLifeSeconds = halfLife;
    memory.lastAskedMs = 1'000'000'000'000;
    for (int i = 0; i < 50; ++i) {
        learner::update(memory, right, 1500, memory.lastAskedMs + qint64(gapSeconds * 1000));
        QVERIFY(std::isfinite(memory.halfLifeSeconds));
        QVERIFY(memory.halfLifeSeconds >= learner::shortestHalfLifeSeconds);
        QVERIFY(memory.halfLifeSeconds <= learner::longestHalfLifeSeconds);
        const double p = learner::recall(memory, memory.lastAskedMs + 1000);
        QVERIFY(p >= 0 && p <= 1);
    }
    // Parameters out of their bounds, or no numbers, are brought back.
    learner::Parameters wild {};
    for (int i = 0; i < learner::Parameters::Count; ++i)
        wild.values[i] = i % 2 ? 1e300 : -1;
    wild.values[learner::Parameters::Decay] = std::numeric_limits<double>::quiet_NaN();
    const learner::Parameters tame = learner::clamped(wild);
    for (int i = 0; i < learner::Parameters::Count; ++i) {
        QVERIFY(tame.values[i] >= learner::parameterBounds[i].low);
        QVERIFY(tame.values[i] <= learner::parameterBounds[i].high);
    }
    QCOMPARE(tame.decay(), learner::defaultParameters().decay());
}

void tst_LearnScheduler::dueWhenRecallFallsToTheTarget()
{
    // Two letters answered right at different times, on a clock the test moves.
    ManualLearnClock clock;
    MemoryMap memory;
    const ItemKey early { u"elif"_s, u"tek"_s }, late { u"be"_s, u"tek"_s };
    learner::update(memory[early], true, 1500, clock.now().toMSecsSinceEpoch());
    clock.advanceMs(60'000);
    learner::update(memory[late], true, 1500, clock.now().toMSecsSinceEpoch());
    const qint64 earlyDue = learner::recallFallsToAt(memory[early], LearnScheduler::targetRecall);
    const qint64 lateDue = learner::recallFallsToAt(memory[late], LearnScheduler::targetRecall);
    QVERIFY(earlyDue < lateDue);
    QVERIFY(qAbs(learner::recall(memory[early], earlyDue) - LearnScheduler::targetRecall) < 1e-3);

    QVERIFY(LearnScheduler::dueBy(memory, earlyDue - 1000).isEmpty());
    QCOMPARE(LearnScheduler::dueBy(memory, earlyDue + 1000), QList<ItemKey> { early });
    QCOMPARE(LearnScheduler::dueBy(memory, lateDue + 1000).size(), 2);
    QCOMPARE(LearnScheduler::namesOf({ early, late, { u"elif"_s, u"basta"_s } }), (QStringList { u"elif"_s, u"be"_s }));

    // The scheduler: before either is due a new letter comes in; once one is due, it is asked.
    LetterSetDescription set;
    set.names = QStringList { u"elif"_s, u"be"_s, u"te"_s, u"se"_s };
    set.groups = { -1, 0, 0, 0 };
    set.rows = { { u" 1"_s, { u"elif"_s, u"be"_s, u"te"_s, u"se"_s } } };
    {
        LearnScheduler scheduler(set, 1);
        const LearnScheduler::Turn turn = scheduler.next(memory, earlyDue - 1000);
        if (turn.reason != LearnScheduler::Turn::Reason::Random) {
            QCOMPARE(turn.reason, LearnScheduler::Turn::Reason::New);
            QCOMPARE(scheduler.items()[turn.item].letter, u"te"_s);
        }
    }
    {
        LearnScheduler scheduler(set, 1);
        const LearnScheduler::Turn turn = scheduler.next(memory, earlyDue + 1000);
        if (turn.reason != LearnScheduler::Turn::Reason::Random) {
            QCOMPARE(turn.reason, LearnScheduler::Turn::Reason::Due);
            QCOMPARE(scheduler.items()[turn.item].letter, u"elif"_s);
        }
    }
}

void tst_LearnScheduler::aheadOfTimeSpreadEvenly_data()
{
    // Eight letters, all answered before and none due for weeks, one of them (the weak one) at a lower
    // predicted recall than the others; ahead of time, the weak one is not asked more than the rest.
    QTest::addColumn<double>("weakHalfLifeDays");
    QTest::addColumn<double>("weakLastAskedDaysAgo");
    QTest::addRow("all alike") << 30.0 << 1.0;
    QTest::addRow("one with a shorter half-life") << 3.0 << 1.0;
    QTest::addRow("one asked longer ago") << 30.0 << 10.0;
}

void tst_LearnScheduler::aheadOfTimeSpreadEvenly()
{
    QFETCH(double, weakHalfLifeDays);
    QFETCH(double, weakLastAskedDaysAgo);
    LetterSetDescription set;
    set.names = QStringList { u"elif"_s, u"be"_s, u"te"_s, u"se"_s, u"cim"_s, u"ha"_s, u"hı"_s, u"dal"_s };
    set.groups = QList<int>(set.names.size(), -1);
    set.rows = { { u" 1"_s, { u"elif"_s, u"be"_s, u"te"_s, u"se"_s } },
        { u" 2"_s, { u"cim"_s, u"ha"_s, u"hı"_s, u"dal"_s } } };
    ManualLearnClock clock;
    const qint64 now = clock.now().toMSecsSinceEpoch(), dayMs = 24LL * 3600 * 1000;
    MemoryMap memory;
    for (const QString &name : std::as_const(set.names)) {
        const bool weak = name == u"te";
        ItemMemory &item = memory[{ name, u"tek"_s }];
        item.asked = item.right = 5;
        item.halfLifeSeconds = (weak ? weakHalfLifeDays : 30.0) * 86400;
        item.lastAskedMs = now - qint64((weak ? weakLastAskedDaysAgo : 1.0) * double(dayMs));
    }
    const ItemKey weak { u"te"_s, u"tek"_s };
    QVERIFY(learner::recall(memory[weak], now) > LearnScheduler::targetRecall);
    LearnScheduler scheduler(set, 9);
    const int turns = 160;
    const Run run = drill(scheduler, memory, alwaysRight(), turns, clock);
    int most = 0, least = turns;
    for (const QString &name : std::as_const(set.names)) {
        most = std::max(most, run.asked.value(name));
        least = std::min(least, run.asked.value(name));
    }
    for (const LearnScheduler::Turn &turn : run.turns)
        QVERIFY(
            turn.reason == LearnScheduler::Turn::Reason::Ahead || turn.reason == LearnScheduler::Turn::Reason::Random);
    // Twenty each, give or take the random share's few turns.
    QVERIFY2(most - least <= 6, qPrintable(u"asked %1 to %2 times"_s.arg(least).arg(most)));
    QVERIFY2(run.asked.value(u"te"_s) <= most, qPrintable(u"te asked %1 times"_s.arg(run.asked.value(u"te"_s))));
    // The first turn asks the lowest recall of those that have waited alike: the weak one, where it is weaker.
    const bool weaker = weakHalfLifeDays < 30 || weakLastAskedDaysAgo > 1;
    if (run.turns.front().reason == LearnScheduler::Turn::Reason::Ahead && weaker)
        QCOMPARE(scheduler.items()[run.turns.front().item], weak);
}

void tst_LearnScheduler::wrongComesBackSoonAheadOfTime()
{
    // The classic letters, four to a row, known for weeks, none due: one answered wrong comes back once it
    // has waited a quarter of them, long before its turn among the others, then waits its turn again.
    const LetterSetDescription classic = classicSetDescription();
    LetterSetDescription set;
    for (qsizetype i = 0; i + 4 <= classic.names.size(); i += 4) {
        set.names += classic.names.mid(i, 4);
        set.rows.append({ QString::number(i),
            { classic.names[i], classic.names[i + 1], classic.names[i + 2], classic.names[i + 3] } });
    }
    set.groups = QList<int>(set.names.size(), -1);
    ManualLearnClock clock;
    MemoryMap memory;
    for (const QString &name : std::as_const(set.names)) {
        ItemMemory &item = memory[{ name, u"tek"_s }];
        item.asked = item.right = 5;
        item.halfLifeSeconds = 30 * 86400.0;
        item.lastAskedMs = clock.now().toMSecsSinceEpoch() - 24LL * 3600 * 1000;
    }
    const QString wrong = set.names[5];
    bool wrongDone = false;
    LearnScheduler scheduler(set, 4);
    const Run run = drill(
        scheduler, memory,
        [&](const ItemKey &item, int) {
            if (item.letter != wrong || wrongDone)
                return true;
            wrongDone = true;
            return false;
        },
        3 * int(set.names.size()), clock);
    QList<int> asks;
    for (qsizetype turn = 0; turn < run.turns.size(); ++turn)
        if (scheduler.items()[run.turns[turn].item].letter == wrong)
            asks.append(int(turn));
    QVERIFY(asks.size() >= 3);
    const int quarter = int(set.names.size()) / 4;
    // Back after a quarter of the letters (a turn of the random share may come between), ...
    QVERIFY2(asks[1] - asks[0] >= quarter && asks[1] - asks[0] <= quarter + 2,
        qPrintable(u"asked again %1 turns later"_s.arg(asks[1] - asks[0])));
    // ... then, answered right, in its turn among the others.
    QVERIFY2(asks[2] - asks[1] > 2 * quarter, qPrintable(u"then %1 turns later"_s.arg(asks[2] - asks[1])));
}

QTEST_GUILESS_MAIN(tst_LearnScheduler)
#include "tst_learnscheduler.moc"

void tst_LearnScheduler::dayIsDone_data()
{
    // Each letter of a set of four by the half-life its one right answer, just now, left it (0: never
    // answered), and whether the next new letter has been dealt without an answer yet.
    QTest::addColumn<QList<double>>("halfLifeDays");
    QTest::addColumn<bool>("newDealt");
    QTest::addColumn<bool>("done");
    const double lookAheadDays = double(LearnScheduler::dayLookAheadMs) / (24 * 3600 * 1000);
    QTest::addRow("every letter answered, none due") << QList<double> { 30, 30, 30, 30 } << false << true;
    QTest::addRow("a letter due now") << QList<double> { 30, 30, 1e-4, 30 } << false << false;
    QTest::addRow("a letter due within the look-ahead")
        << QList<double> { 30, 30, lookAheadDays / 2, 30 } << false << false;
    QTest::addRow("a new letter may come in") << QList<double> { 30, 30, 30, 0 } << false << false;
    QTest::addRow("the new letter dealt, not answered yet") << QList<double> { 30, 30, 30, 0 } << true << false;
}

void tst_LearnScheduler::dayIsDone()
{
    QFETCH(QList<double>, halfLifeDays);
    QFETCH(bool, newDealt);
    QFETCH(bool, done);
    LetterSetDescription set;
    set.names = QStringList { u"elif"_s, u"be"_s, u"te"_s, u"se"_s };
    set.groups = { -1, 0, 0, 0 };
    set.rows = { { u" 1"_s, { u"elif"_s, u"be"_s, u"te"_s, u"se"_s } } };
    ManualLearnClock clock;
    MemoryMap memory;
    for (int letter = 0; letter < set.names.size(); ++letter) {
        if (halfLifeDays[letter] <= 0)
            continue;
        ItemMemory &item = memory[{ set.names[letter], u"tek"_s }];
        item.asked = item.right = 1;
        item.halfLifeSeconds = halfLifeDays[letter] * 24 * 3600;
        item.lastAskedMs = clock.now().toMSecsSinceEpoch();
    }
    LearnScheduler scheduler(set, 3);
    clock.advanceMs(60'000); // a minute after the answers
    if (newDealt) {
        // Nothing is due, so the new letter comes in at once, unless the random share takes a turn first.
        int turns = 0;
        while (scheduler.next(memory, clock.now().toMSecsSinceEpoch()).reason != LearnScheduler::Turn::Reason::New)
            QVERIFY(++turns < 20);
    }
    QCOMPARE(scheduler.isDayDone(memory, clock.now().toMSecsSinceEpoch()), done);
    if (done) {
        // The learner may go on: the turns are asked ahead of time.
        const LearnScheduler::Turn turn = scheduler.next(memory, clock.now().toMSecsSinceEpoch());
        QVERIFY(turn.reason != LearnScheduler::Turn::Reason::Due && turn.reason != LearnScheduler::Turn::Reason::New);
        // Once a letter's recall falls to the target, there is work again.
        clock.advanceMs(qint64(31.0 * 24 * 3600 * 1000));
        QVERIFY(!scheduler.isDayDone(memory, clock.now().toMSecsSinceEpoch()));
    }
}
