// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drillfixture.h"

#include "runtime/failure.h"
#include "runtime/picturebox.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTest>

using namespace Qt::StringLiterals;

// Sends mouse events to the pictures of a drill window and checks what an answer or a skip does to
// the counts, the feedback picture and the next turn. Each test builds its own Drill, loads a
// known row and asked slot, and queues the turns that the random source is to give. The queue has
// to be filled before the click, because the click deals the next turn at once. What is left in
// the queue afterwards tells how many turns were dealt. The slots named with _data supply the rows
// for the test of the same name.
class tst_Answers : public QObject
{
    Q_OBJECT
private slots:
    void choiceClick_data();
    void choiceClick();
    void countsGrowAsPlainDigits_data();
    void countsGrowAsPlainDigits();
    void skipBeforeAnyAnswer();
    void skipKeepsTheLastVerdict();
    void clicksElsewhereDoNothing_data();
    void clicksElsewhereDoNothing();
    void missingFeedbackPictureFailsAfterCounting();
    void doubleClickAnswersOnce_data();
    void doubleClickAnswersOnce();
    void quickClicksAcrossPicturesAllCount_data();
    void quickClicksAcrossPicturesAllCount();
};

namespace {
// Slots count from 1 to 4 and the array from 0, so slot 4 reads index 3, Image4. The index is not
// checked: a caller has to keep slot 0, which stands for a skip in one table, away from here.
PictureBox *choicePicture(Drill &drill, int slot)
{
    const auto &c = drill.form.controls();
    return std::array<PictureBox *, 4> { c.Image1, c.Image2, c.Image3, c.Image4 }[slot - 1];
}
} // namespace

// In each row the answer is right exactly when the clicked slot equals the asked one. The result
// is still written out, so that the test compares with a stated value and not with a rule of its
// own.
void tst_Answers::choiceClick_data()
{
    QTest::addColumn<int>("question");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<bool>("right");
    QTest::addRow("slot 1 asked, slot 1 clicked") << 1 << 1 << 1 << true;
    QTest::addRow("slot 1 asked, slot 2 clicked") << 1 << 1 << 2 << false;
    QTest::addRow("slot 1 asked, slot 3 clicked") << 1 << 1 << 3 << false;
    QTest::addRow("slot 4 asked, slot 1 clicked") << 1 << 4 << 1 << false;
    QTest::addRow("slot 4 asked, slot 4 clicked") << 1 << 4 << 4 << true;
    // Both pictures show the same letter (lam, in slots 1 and 2); only the asked slot is right.
    const Question &repeated = rowWhere(classicSet(), [](const Question &row) { return row.repeatsAName; });
    // The last two rows name slots 1 and 2 outright. If the row found repeated its name in other
    // slots, they would no longer show that the slot decides and not the name, so the data stops
    // here.
    QCOMPARE(repeated.names[0], repeated.names[1]);
    const int twice = rowNumber(classicSet(), repeated);
    QTest::addRow("row with a name twice, asked in slot 1, the other clicked") << twice << 1 << 2 << false;
    QTest::addRow("row with a name twice, asked in slot 2, slot 2 clicked") << twice << 2 << 2 << true;
}

// One click has to raise one count, show the matching feedback and deal the queued turn, in that
// order of checks.
void tst_Answers::choiceClick()
{
    QFETCH(int, question);
    QFETCH(int, asked);
    QFETCH(int, clicked);
    QFETCH(bool, right);
    Drill drill;
    drill.load(question, asked);
    // The next turn: a row and a slot whose name differs from the asked one of every row above.
    const Question &next = rowWhere(classicSet(),
        [&](const Question &row) { return row.names[2] != classicSet().rows[question - 1].names[asked - 1]; });
    // Slot 3 here belongs with names[2] in the search above. Because that name differs from the
    // one asked before, the later check of Label1 cannot pass on a label left from the old turn.
    drill.random.queueTurn(rowNumber(classicSet(), next), 3);
    QString flagDuringDeal;
    // Reads Text3 at the moment a multimedia command goes out, which is in the middle of the deal.
    // The string starts empty, so the later comparison with "1" also fails if no command was sent
    // at all.
    drill.multimedia.onSend = [&] { flagDuringDeal = drill.form.Text3.text(); };

    QTest::mouseClick(choicePicture(drill, clicked), Qt::LeftButton);

    // A new drill starts with every count at 0, so one right answer reads 1, 0, 0 and one wrong
    // answer 0, 1, 0.
    QCOMPARE(drill.form.Label2.text(), right ? u"1"_s : u"0"_s);
    QCOMPARE(drill.form.Label3.text(), right ? u"0"_s : u"1"_s);
    QCOMPARE(drill.form.Label6.text(), u"0"_s);
    // The form's text cell and the label on the window are separate objects and have to show the
    // same count.
    QCOMPARE(drill.form.controls().Label2->text(), drill.form.Label2.text());
    const QString feedback = right ? u"doğru.bmp"_s : u"yanlış.bmp"_s;
    QCOMPARE(drill.form.controls().Image6->picturePath(), drill.folder.picturePath(feedback));
    QCOMPARE(drill.form.controls().Image6->size(), QSize(8, 6)); // the feedback picture's own size
    QCOMPARE(drill.form.Text2.text(), next.key.toString()); // a new turn was dealt
    QCOMPARE(drill.form.Label1.text(), next.names[2].toString());
    QCOMPARE(flagDuringDeal, u"1"_s);
    QCOMPARE(drill.form.Text3.text(), u"0"_s);
    QVERIFY(drill.failures.isEmpty());
}

// The rows sit where a number gains a digit. The step from 99999 to 100000 would also show a
// thousands separator or an exponent, if the count were ever formatted with one.
void tst_Answers::countsGrowAsPlainDigits_data()
{
    QTest::addColumn<int>("clicked"); // 0: the skip picture
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addRow("right 9 to 10") << 1 << u"9"_s << u"10"_s;
    QTest::addRow("right 99 to 100") << 1 << u"99"_s << u"100"_s;
    QTest::addRow("wrong 9 to 10") << 2 << u"9"_s << u"10"_s;
    QTest::addRow("blank 99 to 100") << 0 << u"99"_s << u"100"_s;
    QTest::addRow("right 99999 to 100000") << 1 << u"99999"_s << u"100000"_s;
}

void tst_Answers::countsGrowAsPlainDigits()
{
    QFETCH(int, clicked);
    QFETCH(QString, before);
    QFETCH(QString, after);
    Drill drill;
    drill.load(1, 1);
    // Slot 1 is the asked one, so a click there raises Label2 and a click on another slot Label3;
    // 0 stands for the skip, counted in Label6.
    TextCell &count = clicked == 0 ? drill.form.Label6 : clicked == 1 ? drill.form.Label2 : drill.form.Label3;
    // The starting count is put in as text, which spares the test 99999 clicks. The answer then
    // has to go on from what the cell holds.
    count.setText(before);
    drill.random.queueTurn(2, 2);
    if (clicked == 0)
        drill.form.Image5_Click();
    else
        QTest::mouseClick(choicePicture(drill, clicked), Qt::LeftButton);
    QCOMPARE(count.text(), after);
}

// A skip raises its own count and deals a turn, but gives no verdict: with no answer before it,
// the feedback picture is still empty.
void tst_Answers::skipBeforeAnyAnswer()
{
    Drill drill;
    drill.load(1, 1);
    drill.random.queueTurn(2, 3);
    QTest::mouseClick(drill.form.controls().Image5, Qt::LeftButton);
    QCOMPARE(drill.form.Label6.text(), u"1"_s);
    QCOMPARE(drill.form.Label2.text(), u"0"_s);
    QCOMPARE(drill.form.Label3.text(), u"0"_s);
    QVERIFY(drill.form.controls().Image6->picture().isNull());
    // The queued turn was row 2, slot 3: the row's key is shown with a blank in front, and Label1
    // takes the row's third name.
    QCOMPARE(drill.form.Text2.text(), u" 2"_s);
    QCOMPARE(drill.form.Label1.text(), u"te"_s);
}

// A wrong answer followed by a skip: the skip deals a turn but leaves both the wrong count and its
// picture standing.
void tst_Answers::skipKeepsTheLastVerdict()
{
    Drill drill;
    drill.load(1, 1);
    drill.random.queueTurn(2, 3);
    QTest::mouseClick(drill.form.controls().Image2, Qt::LeftButton); // wrong
    drill.random.queueTurn(2, 3); // the skip may repeat the same turn
    QTest::mouseClick(drill.form.controls().Image5, Qt::LeftButton);
    QCOMPARE(drill.form.Label6.text(), u"1"_s);
    QCOMPARE(drill.form.Label3.text(), u"1"_s);
    QCOMPARE(drill.form.controls().Image6->picturePath(), drill.folder.picturePath(u"yanlış.bmp"_s));
    QCOMPARE(drill.form.Text3.text(), u"0"_s);
}

// The targets are given by name, since the widgets belong to a Drill that does not exist yet when
// the rows are made.
void tst_Answers::clicksElsewhereDoNothing_data()
{
    QTest::addColumn<QString>("where");
    QTest::addRow("feedback picture") << u"Image6"_s;
    QTest::addRow("count label") << u"Label2"_s;
    QTest::addRow("window background") << u"window"_s;
}

void tst_Answers::clicksElsewhereDoNothing()
{
    QFETCH(QString, where);
    Drill drill;
    drill.load(1, 1);
    drill.random.queueTurn(2, 3);
    QTest::mouseClick(drill.form.controls().Image2, Qt::LeftButton); // an answer, so Image6 shows something
    // Empties the record of commands sent by the load and the answer, so that the last check
    // speaks of the second click alone.
    drill.takeCommands();
    const auto &c = drill.form.controls();
    // The three pointers have different types, and the conditional operator needs a common one,
    // hence the casts to QWidget.
    QWidget *target = where == u"Image6" ? static_cast<QWidget *>(c.Image6)
        : where == u"Label2"             ? static_cast<QWidget *>(c.Label2)
                                         : static_cast<QWidget *>(c.window.get());
    // A null point makes Qt Test click the middle of the widget; the window is clicked near its
    // corner instead.
    QTest::mouseClick(target, Qt::LeftButton, {}, where == u"window" ? QPoint(5, 5) : QPoint());
    QCOMPARE(drill.form.Text2.text(), u" 2"_s);
    QCOMPARE(drill.form.Label3.text(), u"1"_s);
    QCOMPARE(drill.form.Label6.text(), u"0"_s);
    QCOMPARE(drill.random.pending(), 0u);
    QVERIFY(drill.takeCommands().isEmpty());
}

// The count goes up before the feedback picture is loaded. When that load fails, the turn is not
// dealt: Text2 stays at row 1, one failure naming the file is recorded, and the program ends with
// status 1.
void tst_Answers::missingFeedbackPictureFailsAfterCounting()
{
    Drill drill;
    drill.load(1, 1);
    // The picture is removed after the drill has loaded, so it is the answer itself that meets the
    // gap.
    drill.folder.removePicture(u"doğru.bmp"_s);
    drill.random.queueTurn(2, 3);
    QTest::mouseClick(drill.form.controls().Image1, Qt::LeftButton);
    QCOMPARE(drill.form.Label2.text(), u"1"_s);
    QCOMPARE(drill.failures.size(), 1);
    QVERIFY(drill.failures[0].contains(drill.folder.picturePath(u"doğru.bmp"_s)));
    QCOMPARE(drill.form.Text2.text(), u" 1"_s); // no new turn was dealt
    QVERIFY(runtime::hasEnded());
    QCOMPARE(runtime::exitStatus(), 1);
}

// A double click may arrive with its second press, without it, or with the two in either order;
// each form has to count once. In the last row the press at 300 ms follows the double click at 150
// ms and counts again, which makes 2.
void tst_Answers::doubleClickAnswersOnce_data()
{
    // Mouse events on a choice picture: P press, R release, D double click, each with its time in ms.
    QTest::addColumn<QString>("events");
    QTest::addColumn<QList<int>>("times");
    QTest::addColumn<int>("answers");
    QTest::addRow("double click, the second press then its double click")
        << u"PRPDR"_s << QList<int> { 0, 50, 150, 150, 200 } << 1;
    QTest::addRow("double click, the double click in place of the second press")
        << u"PRDPR"_s << QList<int> { 0, 50, 150, 150, 200 } << 1;
    QTest::addRow("double click, no press of its own") << u"PRDR"_s << QList<int> { 0, 50, 150, 200 } << 1;
    QTest::addRow("two clicks a second apart") << u"PRPR"_s << QList<int> { 0, 50, 1050, 1100 } << 2;
    QTest::addRow("three quick clicks: click, double click, click")
        << u"PRPDRPR"_s << QList<int> { 0, 50, 150, 150, 200, 300, 350 } << 2;
}

void tst_Answers::doubleClickAnswersOnce()
{
    QFETCH(QString, events);
    QFETCH(QList<int>, times);
    QFETCH(int, answers);
    Drill drill;
    drill.load(1, 1);
    drill.random.queueTurn(2, 3);
    drill.random.queueTurn(3, 4);
    PictureBox *picture = drill.form.controls().Image2;
    const QPointF at(10, 10);
    const quint64 start = 1000000;
    for (int i = 0; i < events.size(); ++i) {
        const QEvent::Type type = events[i] == u'P' ? QEvent::MouseButtonPress
            : events[i] == u'R'                     ? QEvent::MouseButtonRelease
                                                    : QEvent::MouseButtonDblClick;
        QMouseEvent event(type, at, picture->mapToGlobal(at), Qt::LeftButton,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        event.setTimestamp(start + times[i]);
        // Sent straight to the widget, the events skip the place where Qt itself turns two presses
        // into a double click, so the picture gets the sequence exactly as the row spells it.
        QApplication::sendEvent(picture, &event);
    }
    // Right and wrong are added up, because the second click may be either, depending on the turn
    // dealt in between.
    QCOMPARE(drill.form.Label2.text().toInt() + drill.form.Label3.text().toInt(), answers);
    // The two queued turns count as four pending draws, a row and a slot each: one answer leaves
    // 2, two answers leave 0.
    QCOMPARE(drill.random.pending(), std::size_t(4 - 2 * answers)); // one turn dealt per answer
}

// A second press counts as part of a double click only on the same picture, near the same point
// and within the time limit. Each row breaks one of these conditions or keeps them all.
void tst_Answers::quickClicksAcrossPicturesAllCount_data()
{
    // Mouse events, each "<event><picture>@<ms>", with "+<px>" for a point that many pixels right of the
    // first: P press, R release, D double click (in place of its press, as Qt delivers it to widgets).
    QTest::addColumn<QString>("events");
    QTest::addColumn<int>("answers");
    QTest::addRow("left, top, left again, 150 ms apart: three answers")
        << u"P1@0 R1@20 P2@150 R2@170 P1@300 R1@320"_s << 3;
    QTest::addRow("a double click reported on the next picture is a click there") << u"P1@0 R1@20 D2@150 R2@170"_s << 2;
    QTest::addRow("a quick second press 40 px away on the same picture") << u"P4@0 R4@20 D4@150+40 R4@170+40"_s << 2;
    QTest::addRow("double click on one spot: one answer") << u"P1@0 R1@20 D1@150 R1@170"_s << 1;
    QTest::addRow("double click a pixel apart: one answer") << u"P1@0 R1@20 D1@150+1 R1@170+1"_s << 1;
    QTest::addRow("double click, then a third quick press: a click of its own")
        << u"P1@0 R1@20 D1@150 R1@170 D1@300 R1@320"_s << 2;
    // The double-click time is the desktop's: 400 ms on Linux, 500 ms on Windows.
    const int later = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50;
    // The time is read from the running desktop, since a fixed number could fall inside the limit
    // elsewhere. With a limit of 400 ms the second press comes at 450 and its release at 470.
    QTest::addRow("the same picture just after the double-click time")
        << u"P3@0 R3@20 P3@%1 R3@%2"_s.arg(later).arg(later + 20) << 2;
    // The press on picture 2 parts the two halves, so the double click event on picture 1 is a new
    // answer there, although only 200 ms have passed.
    QTest::addRow("a press on another picture between a double click's halves")
        << u"P1@0 R1@20 P2@100 R2@120 D1@200 R1@220"_s << 3;
}

void tst_Answers::quickClicksAcrossPicturesAllCount()
{
    QFETCH(QString, events);
    QFETCH(int, answers);
    Drill drill;
    drill.load(1, 1);
    // Queues exactly one turn for each expected answer, starting at row 2 and wrapping to row 1
    // after the last, so a queue emptied to 0 confirms the number of deals.
    for (int i = 0; i < answers; ++i)
        drill.random.queueTurn(1 + (i + 1) % int(classicSet().rows.size()), 1);
    const quint64 start = 5000000;
    for (const QString &token : events.split(u' ')) {
        const QEvent::Type type = token[0] == u'P' ? QEvent::MouseButtonPress
            : token[0] == u'R'                     ? QEvent::MouseButtonRelease
                                                   : QEvent::MouseButtonDblClick;
        PictureBox *picture = choicePicture(drill, token.mid(1, 1).toInt());
        // "D4@150+40" splits into event D, picture 4 and, from the fourth character on, "150" and
        // "40": a double click at 150 ms at x = 50. Without "+" x stays 10.
        const QStringList timeAndShift = token.mid(3).split(u'+');
        const QPointF at(10 + (timeAndShift.size() > 1 ? timeAndShift[1].toInt() : 0), 10);
        QMouseEvent event(type, at, picture->mapToGlobal(at), Qt::LeftButton,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        event.setTimestamp(start + timeAndShift[0].toULongLong());
        QApplication::sendEvent(picture, &event);
    }
    QCOMPARE(drill.form.Label2.text().toInt() + drill.form.Label3.text().toInt(), answers);
    QCOMPARE(drill.random.pending(), 0u);
}

QTEST_MAIN(tst_Answers)
#include "tst_answers.moc"
