// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drillfixture.h"

#include "runtime/failure.h"
#include "runtime/formlabel.h"
#include "runtime/picturebox.h"
#include "ui/form1keys.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// The keys of the main window and hearing the name again.
class tst_Keys : public QObject
{
    Q_OBJECT
private slots:
    void keyDoesWhatAClickOnItsControlDoes_data();
    void keyDoesWhatAClickOnItsControlDoes();
    void heldKeyAnswersOnce_data();
    void heldKeyAnswersOnce();
    void otherKeysDoNothing_data();
    void otherKeysDoNothing();
    void noticeTakesOnlyTheKeysItsWindowHas();
    void replaySpeaksTheNameAgainAndChangesNothingElse();
    void replayBeforeTheFirstTurnIsSilent();
    void tooltipsNameEveryKey();
    void noControlTakesTheFocus();
};

namespace {

QWidget *controlNamed(Drill &drill, const QString &name)
{
    // Yields null when no direct child has that object name.
    return drill.form.window().findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
}

// Everything a click or a key can change, with the temporary folder's path taken out so that two drills
// compare.
QStringList drillState(Drill &drill)
{
    // Reading the state also empties the recorded commands and loads, so a second call lists only
    // what came in between. The ten fixed entries come first, then the commands, then the loads;
    // the replay test relies on that order when it splits the list.
    const Form1 &form = drill.form;
    const QString folder = drill.folder.path();
    QStringList state { u"right "_s + form.Label2.text(), u"wrong "_s + form.Label3.text(),
        u"blank "_s + form.Label6.text(), u"feedback "_s + QFileInfo(form.controls().Image6->picturePath()).fileName(),
        u"question "_s + form.Text2.text(), u"slot "_s + form.harf.text(), u"shown "_s + form.Label1.text(),
        u"flag "_s + form.Text3.text(), u"draws left "_s + QString::number(drill.random.pending()),
        u"failures "_s + QString::number(drill.failures.size()) };
    for (const QString &command : drill.takeCommands())
        state.append(u"sent "_s + QString(command).replace(folder, u"FOLDER"_s));
    for (int picture : drill.takeLoads())
        state.append(u"loaded "_s + QString::number(picture));
    return state;
}

// A drill on question 1 asking slot 2, the next turn queued: question 8, slot 3.
void prepare(Drill &drill)
{
    // Loading sends commands and loads pictures of its own. Both are dropped here, so a state read
    // right after prepare() holds just the ten fixed entries.
    drill.load(1, 2);
    drill.takeCommands();
    drill.takeLoads();
    drill.random.queueTurn(8, 3);
}

// The form must have been shown first, as prepare() does: a widget without a native window has no
// windowHandle().
void pressKey(Drill &drill, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Through the window system, as a key of the keyboard comes.
    QTest::keyClick(drill.form.window().windowHandle(), key, modifiers);
}

} // namespace

void tst_Keys::keyDoesWhatAClickOnItsControlDoes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("control");
    QTest::addRow("Left: the left picture, a wrong answer") << int(Qt::Key_Left) << int(Qt::NoModifier) << u"Image1"_s;
    // The keypad digit has the same key code as the digit of the top row; only KeypadModifier
    // tells them apart. The bare 4 is among the keys that must do nothing.
    QTest::addRow("keypad 4: the left picture") << int(Qt::Key_4) << int(Qt::KeypadModifier) << u"Image1"_s;
    QTest::addRow("Up: the top picture, the right answer") << int(Qt::Key_Up) << int(Qt::NoModifier) << u"Image2"_s;
    QTest::addRow("keypad 8: the top picture") << int(Qt::Key_8) << int(Qt::KeypadModifier) << u"Image2"_s;
    QTest::addRow("Right: the right picture") << int(Qt::Key_Right) << int(Qt::NoModifier) << u"Image3"_s;
    QTest::addRow("keypad 6: the right picture") << int(Qt::Key_6) << int(Qt::KeypadModifier) << u"Image3"_s;
    QTest::addRow("Down: the bottom picture") << int(Qt::Key_Down) << int(Qt::NoModifier) << u"Image4"_s;
    QTest::addRow("keypad 2: the bottom picture") << int(Qt::Key_2) << int(Qt::KeypadModifier) << u"Image4"_s;
    QTest::addRow("Space: the skip picture") << int(Qt::Key_Space) << int(Qt::NoModifier) << u"Image5"_s;
    // Qt gives the main Enter key and the keypad one separate codes, Key_Return and Key_Enter, so
    // each needs its row.
    QTest::addRow("Enter: the skip picture") << int(Qt::Key_Return) << int(Qt::NoModifier) << u"Image5"_s;
    QTest::addRow("keypad Enter: the skip picture") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << u"Image5"_s;
    QTest::addRow("R: the centre label, heard again") << int(Qt::Key_R) << int(Qt::NoModifier) << u"Label1"_s;
    QTest::addRow("R with Shift: the centre label") << int(Qt::Key_R) << int(Qt::ShiftModifier) << u"Label1"_s;
}

void tst_Keys::keyDoesWhatAClickOnItsControlDoes()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, control);
    QStringList clicked, before;
    {
        // The click gets a drill of its own, gone before the second is built. Both are prepared
        // alike, so the state after the click is what the key must produce in the other, down to
        // the commands sent and the pictures loaded.
        Drill drill;
        prepare(drill);
        before = drillState(drill);
        QTest::mouseClick(controlNamed(drill, control), Qt::LeftButton);
        clicked = drillState(drill);
    }
    Drill drill;
    prepare(drill);
    pressKey(drill, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(drillState(drill), clicked);
    QVERIFY(clicked != before); // the click did something, so the comparison means something
}

void tst_Keys::heldKeyAnswersOnce_data()
{
    QTest::addColumn<bool>("markedAsRepeat");
    QTest::addRow("repeats marked by the toolkit") << true;
    // A busy program may see the server's release of a repeat before its press is queued: the two share
    // one time stamp, and nothing else tells them from a new press.
    QTest::addRow("repeats the toolkit could not pair") << false;
}

void tst_Keys::heldKeyAnswersOnce()
{
    QFETCH(bool, markedAsRepeat);
    Drill drill;
    prepare(drill);
    QWidget &window = drill.form.window();
    // Each release shares its time stamp with the next press: press at 1000, release at 1033,
    // press at 1033, release at 1066. In the row without marks this is the only sign that the key
    // is still held.
    quint64 time = 1000;
    for (int i = 0; i < 10; ++i) {
        // The first press is the real one and is never marked; only the nine after it are repeats.
        const bool repeat = markedAsRepeat && i > 0;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), repeat);
        press.setTimestamp(time);
        // Sent straight to the window, so that the test itself decides the repeat flag and the
        // time stamp.
        QApplication::sendEvent(&window, &press);
        time += 33;
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), repeat);
        release.setTimestamp(time);
        QApplication::sendEvent(&window, &release);
    }
    // Down stands for the bottom picture, slot 4, while slot 2 is asked, so the one answer counts
    // as wrong.
    QCOMPARE(drill.form.Label3.text(), u"1"_s);
    QCOMPARE(drill.form.Text2.text(), u" 8"_s);
    QCOMPARE(drill.random.pending(), 0u); // one turn dealt; a second would have failed on an empty queue
}

void tst_Keys::otherKeysDoNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // These rows sit close to keys that do work: the same digit without the keypad, or the same
    // key with Ctrl or Alt held. Shift with R, by contrast, is accepted.
    QTest::addRow("4 of the top row") << int(Qt::Key_4) << int(Qt::NoModifier);
    QTest::addRow("keypad 5") << int(Qt::Key_5) << int(Qt::KeypadModifier);
    QTest::addRow("Ctrl+Left") << int(Qt::Key_Left) << int(Qt::ControlModifier);
    QTest::addRow("Alt+R") << int(Qt::Key_R) << int(Qt::AltModifier);
    QTest::addRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier);
    QTest::addRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
}

void tst_Keys::otherKeysDoNothing()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Drill drill;
    prepare(drill);
    const QStringList before = drillState(drill);
    pressKey(drill, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Equal states also mean that nothing was sent or loaded and that the queued turn is still
    // waiting.
    QCOMPARE(drillState(drill), before);
    // Escape must not close the main window, which the state list would not show.
    QVERIFY(drill.form.window().isVisible());
}

void tst_Keys::noticeTakesOnlyTheKeysItsWindowHas()
{
    Drill drill;
    prepare(drill);
    drill.browser.succeeds = false; // the link then tells so in a notice
    const QStringList before = drillState(drill);
    // Looks the box up afresh at each call, since the test holds no pointer to it, and gives null
    // when none is visible. The cast on the last return gives both returns one type, which the
    // lambda's deduced return type requires.
    const auto notice = [] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible())
                return box;
        }
        return static_cast<QMessageBox *>(nullptr);
    };
    QTest::mouseClick(drill.form.controls().Image7, Qt::LeftButton);
    // The box need not be up as soon as the click returns, so the check is retried while events
    // are processed.
    QTRY_VERIFY(notice());
    // The box's own keys close it and leave the drill alone.
    QTest::keyClick(notice(), Qt::Key_Return);
    QTRY_VERIFY(!notice());
    // Return is also the skip key of the main window. Had the key reached it, the blank count
    // would have gone up and the queued turn would have been dealt.
    QCOMPARE(drillState(drill), before);
    // The box blocks nothing: keys that reach the main window answer while it is open.
    QTest::mouseClick(drill.form.controls().Image7, Qt::LeftButton);
    QTRY_VERIFY(notice());
    // Slot 2 is asked and Up stands for the top picture, so this is a right answer and Label2 goes
    // to 1.
    pressKey(drill, Qt::Key_Up, Qt::NoModifier);
    QCOMPARE(drill.form.Label2.text(), u"1"_s);
    // Left open, the box could be found by a later search for a visible one.
    notice()->close();
}

void tst_Keys::replaySpeaksTheNameAgainAndChangesNothingElse()
{
    Drill drill;
    prepare(drill);
    QStringList before = drillState(drill);
    QTest::mouseClick(drill.form.controls().Label1, Qt::LeftButton);
    QStringList after = drillState(drill);
    // The first ten entries must be unchanged: counts, question, slot, texts and draws left.
    // Whatever the replay caused can only follow them.
    QCOMPARE(after.mid(0, before.size()), before);
    QStringList sent;
    // The expected commands are built with FOLDER as their path because drillState() has put that
    // word in place of the real one. Question 1, slot 2 asks for "be".
    for (const QString &command : speakCommands(u"FOLDER"_s, u"be"_s))
        sent.append(u"sent "_s + command);
    // Takes everything after the fixed entries, so a picture loaded by the replay would fail here
    // as well.
    QCOMPARE(after.mid(before.size()), sent);
    // Again and again: each replay starts the recording anew.
    QTest::mouseClick(drill.form.controls().Label1, Qt::LeftButton, {}, QPoint(5, 5));
    // Read directly from the drill and not through drillState(), so these commands carry the real
    // folder path.
    QCOMPARE(drill.takeCommands(), speakCommands(drill.folder.path(), u"be"_s));
    QVERIFY(drill.takeLoads().isEmpty());
}

void tst_Keys::replayBeforeTheFirstTurnIsSilent()
{
    Drill drill;
    // No turn has been loaded, so the label still holds its starting text, which is not the name
    // of a letter to speak.
    QCOMPARE(drill.form.Label1.text(), u"Tolvek"_s);
    runtime::runHandler([&] { drill.form.controls().Label1->click(); });
    QVERIFY(drill.multimedia.commands.isEmpty());
    QCOMPARE(drill.form.Label1.text(), u"Tolvek"_s);
}

void tst_Keys::tooltipsNameEveryKey()
{
    Drill drill;
    // Walks the table of bindings itself, so a key added there is checked here without a change to
    // this test.
    for (const KeyBinding &binding : form1Keys) {
        const QWidget *control = controlNamed(drill, binding.control.toString());
        QVERIFY(control);
        // One tooltip can name several keys, as "← / 4" does, so each binding needs only to be
        // contained in it. The full wording is compared for three controls below.
        QVERIFY2(control->toolTip().contains(binding.shownAs), qPrintable(control->toolTip()));
    }
    QCOMPARE(drill.form.controls().Image1->toolTip(), u"← / 4"_s);
    QCOMPARE(drill.form.controls().Image5->toolTip(), u"Diğer soru: boşluk / Enter"_s);
    QCOMPARE(drill.form.controls().Label1->toolTip(), u"Tekrar dinle: R"_s);
}

void tst_Keys::noControlTakesTheFocus()
{
    Drill drill;
    prepare(drill);
    // Clicking and Tab are the usual ways for a control to gain the focus, so both are tried. A
    // focused control would be offered the keys before the window. This click is also an answer
    // and uses up the turn queued by prepare().
    QTest::mouseClick(drill.form.controls().Image1, Qt::LeftButton);
    QTest::mouseClick(drill.form.controls().Label1, Qt::LeftButton);
    pressKey(drill, Qt::Key_Tab, Qt::NoModifier);
    // The search goes through children at every depth, not just the named controls.
    for (const QWidget *control : drill.form.window().findChildren<QWidget *>())
        QVERIFY2(control->focusPolicy() == Qt::NoFocus, qPrintable(control->objectName()));
    QCOMPARE(drill.form.window().focusWidget(), nullptr);
}

QTEST_MAIN(tst_Keys)
#include "tst_keys.moc"
