// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Learning mode's scheduler over the learner model, driven by scripted learners on a manual clock.

#include "learn/learnclock.h"
#include "learn/learnermodel.h"
#include "learn/scheduler.h"
#include "learnfixture.h"

#include <QTest>

#include <functional>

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
    void modelFollowsTheAnswers_data();
    void modelFollowsTheAnswers();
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
    // Letters never learned hold the door: at most a few beyond the last learned one come in.
    const int expected = std::min<int>(int(set.names.size()), wrongFrom + LearnScheduler::learningAtOnce);
    QCOMPARE(run.firstAsked.size(), expected);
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
    QTest::addRow("no look-alikes, twice in one row") << u"lam"_s << QList<int> { 1, 3, 4 };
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
    QSet<int> seenSlots;
    for (int i = 0; i < 200; ++i) {
        const LearnScheduler::Turn turn = scheduler.placeInRow(item);
        QVERIFY2(rows.contains(turn.row), qPrintable(QString::number(turn.row)));
        QCOMPARE(set.rows[turn.row].names[turn.slot - 1], letter);
        seen.insert(turn.row);
        if (turn.row == 4)
            seenSlots.insert(turn.slot);
    }
    QCOMPARE(seen.size(), rows.size());
    if (letter == u"lam")
        QCOMPARE(seenSlots, (QSet<int> { 1, 2 })); // in the row that holds it twice, either place
}

void tst_LearnScheduler::modelFollowsTheAnswers_data()
{
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("answerMs");
    QTest::addColumn<int>("gapSeconds");
    QTest::addColumn<int>("order"); // the half-life afterwards against before: 1 longer, -1 shorter
    QTest::addRow("right and quick") << true << 1200 << 30 << 1;
    QTest::addRow("right and slow") << true << 9000 << 30 << 1;
    QTest::addRow("right after a long gap") << true << 1200 << 3600 << 1;
    QTest::addRow("wrong") << false << 1200 << 30 << -1;
}

void tst_LearnScheduler::modelFollowsTheAnswers()
{
    QFETCH(bool, right);
    QFETCH(int, answerMs);
    QFETCH(int, gapSeconds);
    QFETCH(int, order);
    const qint64 start = 1'000'000'000'000;
    ItemMemory memory;
    learner::update(memory, true, 1500, start);
    learner::update(memory, true, 1500, start + 20'000);
    const ItemMemory before = memory;
    const qint64 at = start + 20'000 + gapSeconds * 1000LL;
    learner::update(memory, right, answerMs, at);
    QCOMPARE(memory.halfLifeSeconds > before.halfLifeSeconds, order > 0);
    QCOMPARE(memory.asked, before.asked + 1);
    QCOMPARE(memory.lastAskedMs, at);
    // Slow answers grow it less than quick ones; a right answer after a long gap more.
    if (right) {
        ItemMemory quick = before;
        learner::update(quick, true, 1200, start + 50'000);
        ItemMemory slow = before;
        learner::update(slow, true, 9000, start + 50'000);
        QVERIFY(quick.halfLifeSeconds > slow.halfLifeSeconds);
        ItemMemory late = before;
        learner::update(late, true, 1200, start + 20'000 + 3600'000);
        QVERIFY(late.halfLifeSeconds > quick.halfLifeSeconds);
    }
    QVERIFY(learner::recall(memory, at + 1000) > learner::recall(memory, at + 600'000));
}

QTEST_GUILESS_MAIN(tst_LearnScheduler)
#include "tst_learnscheduler.moc"
