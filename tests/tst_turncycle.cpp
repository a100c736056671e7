// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drillfixture.h"

#include "content/letters.h"
#include "runtime/appfolder.h"
#include "runtime/failure.h"
#include "runtime/picturebox.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

// Drives the drill window turn by turn and checks what each turn shows, loads and speaks. A deal
// writes the question and slot texts; a change of slot brings the asked name at once, while a new
// question under an unchanged slot waits for the poll tick. The expected sound commands follow
// changes of the asked name, so a turn that asks the same name again is silent. Most cases go
// through Drill, whose take calls hand over what was recorded since the last one, so they must be
// emptied before the step under test.
class tst_TurnCycle : public QObject
{
    Q_OBJECT
private slots:
    void firstTurnCascade();
    // Qt Test runs this first and then calls newTurn once for each row it adds, with init and
    // cleanup around each call where they exist.
    void newTurn_data();
    void newTurn();
    void pollSendsNothingOnASteadyTurn();
    void pollIgnoresOtherSlotTexts_data();
    void pollIgnoresOtherSlotTexts();
    void invariantsHoldOverManyRandomTurns_data();
    void invariantsHoldOverManyRandomTurns();
    void closingTheWindowEndsTheProgram();
};

void tst_TurnCycle::firstTurnCascade()
{
    Drill drill;
    QCOMPARE(drill.form.Label1.text(), u"Tolvek"_s);
    QVERIFY(drill.multimedia.commands.isEmpty()); // the texts a window is created with raise nothing
    drill.load(5, 3);
    // Numbers stand in the text fields with one leading blank, and the slot lookup depends on it:
    // " 3" is a slot, "3" is not.
    QCOMPARE(drill.form.Text2.text(), u" 5"_s);
    QCOMPARE(drill.form.harf.text(), u" 3"_s);
    QCOMPARE(drill.slotNames(), (QStringList { u"cim"_s, u"sin"_s, u"tı"_s, u"ğayın"_s }));
    // One load for each of the four pictures, in slot order; a repeated load would lengthen the
    // list and fail here.
    QCOMPARE(drill.takeLoads(), (QList<int> { 1, 2, 3, 4 }));
    QCOMPARE(drill.form.Label1.text(), u"tı"_s);
    QCOMPARE(drill.form.controls().Label1->text(), u"tı"_s);
    // The list holds the commands for a single name, so a cascade that spoke an intermediate name
    // on the way to "tı" would fail.
    QCOMPARE(drill.takeCommands(), speakCommands(drill.folder.path(), u"tı"_s));
    QVERIFY(drill.form.window().isVisible());
    QVERIFY(drill.form.Timer1.isEnabled());
    QVERIFY(drill.failures.isEmpty());
}

void tst_TurnCycle::newTurn_data()
{
    QTest::addColumn<int>("question0");
    QTest::addColumn<int>("slot0");
    QTest::addColumn<int>("question1");
    QTest::addColumn<int>("slot1");
    // Slot numbers whose picture is loaded again; a slot whose name is the same in both questions
    // is left out.
    QTest::addColumn<QList<int>>("reloaded");
    QTest::addColumn<QString>("shownAfterDeal");
    QTest::addColumn<QString>("shownAfterTick");
    QTest::addColumn<QString>("spokenAtDeal"); // empty: nothing sent
    QTest::addColumn<QString>("spokenAtTick");

    QTest::addRow("new question, new slot")
        << 1 << 1 << 2 << 2 << QList<int> { 1, 2, 4 } << u"cim"_s << u"cim"_s << u"cim"_s << QString();
    // The slot text stays " 1", so the deal leaves "elif" on the label although all four pictures
    // are already new. The tick then reads slot 1 of question 7, finds "hı", and speaks it.
    QTest::addRow("new question, same slot")
        << 1 << 1 << 7 << 1 << QList<int> { 1, 2, 3, 4 } << u"elif"_s << u"hı"_s << QString() << u"hı"_s;
    QTest::addRow("same question, new slot")
        << 1 << 1 << 1 << 3 << QList<int> {} << u"te"_s << u"te"_s << u"te"_s << QString();
    QTest::addRow("same question, same slot")
        << 1 << 1 << 1 << 1 << QList<int> {} << u"elif"_s << u"elif"_s << QString() << QString();
    // Question 26 shares slots 2 to 4 with question 1: only the first picture reloads, and the asked name stays.
    QTest::addRow("question 26 after 1, same name")
        << 1 << 2 << 26 << 2 << QList<int> { 1 } << u"be"_s << u"be"_s << QString() << QString();
    // Slot 2 of question 1 and slot 1 of question 2 are both "be": slot and pictures change, the
    // asked name does not, so nothing is spoken.
    QTest::addRow("new slot, same name") << 1 << 2 << 2 << 1 << QList<int> { 1, 2, 4 } << u"be"_s << u"be"_s
                                         << QString() << QString();
    // "lam" stands in slots 1 and 2 of this row, so moving between them changes the slot text but
    // not the name.
    QTest::addRow("row 21, the other lam")
        << 21 << 1 << 21 << 2 << QList<int> {} << u"lam"_s << u"lam"_s << QString() << QString();
}

void tst_TurnCycle::newTurn()
{
    QFETCH(int, question0);
    QFETCH(int, slot0);
    QFETCH(int, question1);
    QFETCH(int, slot1);
    QFETCH(QList<int>, reloaded);
    QFETCH(QString, shownAfterDeal);
    QFETCH(QString, shownAfterTick);
    QFETCH(QString, spokenAtDeal);
    QFETCH(QString, spokenAtTick);

    Drill drill;
    drill.load(question0, slot0);
    // Drops what the first turn recorded, so that the comparisons below see the second turn alone.
    drill.takeLoads();
    drill.takeCommands();
    const auto spoken = [&](const QString &name) {
        return name.isEmpty() ? QStringList() : speakCommands(drill.folder.path(), name);
    };

    drill.deal(question1, slot1);
    QCOMPARE(drill.takeLoads(), reloaded);
    QCOMPARE(drill.form.Label1.text(), shownAfterDeal);
    QCOMPARE(drill.takeCommands(), spoken(spokenAtDeal));

    drill.tick();
    QCOMPARE(drill.form.Label1.text(), shownAfterTick);
    QCOMPARE(drill.takeCommands(), spoken(spokenAtTick));
    // Slots count from 1 and the list from 0. After the tick the label must agree with the asked
    // slot, whichever step brought the name.
    QCOMPARE(drill.slotNames()[slot1 - 1], shownAfterTick);
    QVERIFY(drill.failures.isEmpty());
}

void tst_TurnCycle::pollSendsNothingOnASteadyTurn()
{
    // The row with a name twice: the poll finds it in two slots and still says nothing.
    Drill drill;
    const Question &twice = rowWhere(classicSet(), [](const Question &row) { return row.repeatsAName; });
    drill.load(rowNumber(classicSet(), twice), 2);
    drill.takeCommands();
    drill.takeLoads();
    for (int i = 0; i < 1000; ++i)
        drill.tick();
    // Slot 2 was loaded, which is index 1 in the row's names.
    QCOMPARE(drill.form.Label1.text(), twice.names[1].toString());
    QVERIFY(drill.takeCommands().isEmpty());
    QVERIFY(drill.takeLoads().isEmpty());
}

void tst_TurnCycle::pollIgnoresOtherSlotTexts_data()
{
    QTest::addColumn<QString>("slotText");
    // Slot 2 of question 1 is "be", so a lookup that ignored the missing blank would change the
    // label from "elif".
    QTest::addRow("digit without blank") << u"2"_s;
    QTest::addRow("initial text") << u"harf"_s;
    QTest::addRow("trailing blank") << u" 2 "_s;
    QTest::addRow("no such slot") << u" 5"_s;
    QTest::addRow("empty") << QString();
}

void tst_TurnCycle::pollIgnoresOtherSlotTexts()
{
    QFETCH(QString, slotText);
    Drill drill;
    drill.load(1, 1);
    drill.takeCommands();
    // The commands were emptied before this write, so the check at the end covers both the change
    // of text and the tick after it.
    drill.form.harf.setText(slotText);
    drill.tick();
    QCOMPARE(drill.form.Label1.text(), u"elif"_s);
    QVERIFY(drill.takeCommands().isEmpty());
}

void tst_TurnCycle::invariantsHoldOverManyRandomTurns_data()
{
    QTest::addColumn<int>("set");
    for (std::size_t i = 0; i < letterSets().size(); ++i)
        QTest::addRow("%s", qPrintable(letterSets()[i].id.toString())) << int(i);
}

void tst_TurnCycle::invariantsHoldOverManyRandomTurns()
{
    QFETCH(int, set);
    const LetterSet &letterSet = letterSets()[set];
    // The real clock-seeded source: every deal leaves a well-formed turn, and every question and slot comes up.
    AppFolder folder;
    runtime::resetForTest();
    runtime::setApplicationFolderForTest(folder.path());
    ClockSeededRandom random;
    RecordingMultimedia multimedia;
    RecordingBrowser browser;
    Form1 form(random, multimedia, browser, { &letterSet });
    form.window().showForm();
    QSet<QString> questions, askedSlots;
    const QStringList slotKeys { u" 1"_s, u" 2"_s, u" 3"_s, u" 4"_s };
    for (int turn = 0; turn < 3000; ++turn) {
        form.DealQuestion();
        // Called directly rather than waited for: a deal that keeps the slot leaves the old name
        // on the label until a poll has run.
        form.Timer1_Timer();
        const Question *row = findQuestion(letterSet, form.Text2.text());
        QVERIFY2(row, qPrintable(form.Text2.text()));
        // The position in slotKeys is the slot counted from 0, and -1 for a text that names no
        // slot.
        const int slot = slotKeys.indexOf(form.harf.text());
        QVERIFY2(slot >= 0, qPrintable(form.harf.text()));
        // These four fields hold the names of slots 1 to 4 in this order, which does not follow
        // their numbers.
        const QStringList names { form.Text7.text(), form.Text5.text(), form.Text10.text(), form.Text9.text() };
        for (int i = 0; i < 4; ++i)
            QCOMPARE(names[i], row->names[i]);
        QCOMPARE(form.Label1.text(), names[slot]);
        questions.insert(form.Text2.text());
        askedSlots.insert(form.harf.text());
    }
    // Each text collected was found among the set's rows, so equal counts mean that no row was
    // left out over the 3000 turns.
    QCOMPARE(questions.size(), qsizetype(letterSet.rows.size()));
    QCOMPARE(askedSlots.size(), 4);
    QVERIFY(!runtime::hasEnded());
    // The folder object is local to this test, so its path must not stay set for the next one.
    runtime::setApplicationFolderForTest({});
}

void tst_TurnCycle::closingTheWindowEndsTheProgram()
{
    Drill drill;
    drill.load(1, 1);
    drill.deal(7, 1); // the next poll tick would bring "hı" and speak it
    drill.takeCommands();
    drill.form.window().close();
    QVERIFY(runtime::hasEnded());
    QCOMPARE(runtime::exitStatus(), 0);
    QVERIFY(!drill.form.window().isVisible());
    // Let the 10 ms poll come round a few times: no tick reaches a handler once the program has ended.
    QTest::qWait(60);
    // A tick that got through would have put "hı" here, since question 7 is already dealt with the
    // slot unchanged.
    QCOMPARE(drill.form.Label1.text(), u"elif"_s);
    QVERIFY(drill.takeCommands().isEmpty());
}

QTEST_MAIN(tst_TurnCycle)
#include "tst_turncycle.moc"
