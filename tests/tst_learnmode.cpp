// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Learning mode in the drill: its turns go through the cells, its answers reach the store, a wrong
// answer marks the right picture and the one clicked instead for a while, and the classic drill keeps
// nothing.

#include "colourschemes.h"
#include "content/letters.h"
#include "drillfixture.h"
#include "learn/learnclock.h"
#include "learn/progressstore.h"
#include "runtime/failure.h"
#include "runtime/formlabel.h"
#include "runtime/legibility.h"
#include "runtime/picturebox.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The mark lasts about a second; a loaded machine may take longer to come round to its end.
constexpr int markEndLimitMs = 10000;

// A drill in learning mode over a store in a temporary folder, on a manual clock.
struct LearningDrill
{
    // The default is the classic set with letters standing alone and learning switched on. Tests
    // that need other forms pass their own choice.
    explicit LearningDrill(DrillChoice choice = { &classicSet(), FormChoice::Alone, true })
        : drill(u"Elifba"_s, choice)
        , store(data.path(), clock, [this](const QString &message) { notices.append(message); })
    {
        // The form gets a function that returns the store, not the store itself, so it can ask for
        // it when needed. The function captures this object, which must therefore stay at the same
        // address.
        drill.form.setLearningServices({ &clock, [this]() -> ProgressStore & { return store; }, {}, 1 });
    }
    void load()
    {
        runtime::runHandler([this] { drill.form.window().showForm(); });
    }
    // The label holds the asked slot as text, 1 to 4 once a turn is dealt. Text that is no number
    // gives 0.
    int rightSlot() const { return drill.form.harf.text().trimmed().toInt(); }
    PictureBox *picture(int slot) const
    {
        // Slots count from 1 and the array from 0, so slot 4 is Image4 at index 3. The index is
        // not checked, so the slot must be 1 to 4.
        const Form1Controls &c = drill.form.controls();
        return std::array<PictureBox *, 4> { c.Image1, c.Image2, c.Image3, c.Image4 }[std::size_t(slot - 1)];
    }
    // A slot whose picture is not the asked letter.
    int wrongSlot() const
    {
        // Compares names instead of slot numbers, so a second picture of the asked letter would
        // not be taken for a wrong one. Gives 0 if all four show that letter.
        const QStringList names = drill.slotNames();
        for (int slot = 1; slot <= 4; ++slot)
            if (names[slot - 1] != drill.form.Label1.text())
                return slot;
        return 0;
    }
    // A letter never asked gives a default memory. The form is fixed to "tek", so this does not
    // find answers to the other forms.
    ItemMemory memoryOf(const QString &letter) const { return store.memory().value({ letter, u"tek"_s }); }
    int answers() const
    {
        // Each answer adds one to the asked count of its own item, so the sum over the items is
        // the number of answers taken.
        int all = 0;
        for (const ItemMemory &memory : store.memory())
            all += memory.asked;
        return all;
    }

    // Members are built in the order they are declared. The folder and the clock must come before
    // the store, whose constructor takes both, and the folder is removed last.
    QTemporaryDir data;
    ManualLearnClock clock;
    QStringList notices;
    Drill drill;
    ProgressStore store;
};

} // namespace

class tst_LearnMode : public QObject
{
    Q_OBJECT

private slots:
    void dealsTheScheduledLetterThroughTheCells();
    void rightAnswerIsKeptAndGoesOnAtOnce();
    void closingWritesTheWaitingAnswer();
    void wrongAnswerMarksTheRightAndTheClickedPicture_data();
    void wrongAnswerMarksTheRightAndTheClickedPicture();
    void skipIsNoAnswer();
    void mixedFormsTakeTheSchedulersForm();
    void noTurnShowsOnePictureTwice();
    void marksReadAndDifferOnEveryPicture_data();
    void marksReadAndDifferOnEveryPicture();
    void dayDoneIsToldInTheWindow_data();
    void dayDoneIsToldInTheWindow();
    void classicDrillKeepsNothing();
};

void tst_LearnMode::dealsTheScheduledLetterThroughTheCells()
{
    LearningDrill learning;
    learning.load(); // no draw is queued: learning mode draws nothing from the uniform source
    // The question label holds the key of a row in the set, so the lookup also proves that the
    // turn shows a real row.
    const Question *row = findQuestion(classicSet(), learning.drill.form.Text2.text());
    QVERIFY(row);
    QCOMPARE(learning.drill.slotNames(),
        (QStringList {
            row->names[0].toString(), row->names[1].toString(), row->names[2].toString(), row->names[3].toString() }));
    // The first letter in textbook order comes first.
    QCOMPARE(learning.drill.form.Label1.text(), classicSet().letters[0]->name.toString());
    QCOMPARE(learning.drill.slotNames()[learning.rightSlot() - 1], learning.drill.form.Label1.text());
    QVERIFY(learning.drill.failures.isEmpty());
}

void tst_LearnMode::rightAnswerIsKeptAndGoesOnAtOnce()
{
    LearningDrill learning;
    learning.load();
    const QString asked = learning.drill.form.Label1.text();
    // The manual clock stands still unless moved, so the answer time comes out as exactly 2345 ms.
    learning.clock.advanceMs(2345);
    QTest::mouseClick(learning.picture(learning.rightSlot()), Qt::LeftButton);
    // The memory has changed by the time the click returns. The file follows later, which is why
    // the check after these two waits with the event loop running.
    QCOMPARE(learning.memoryOf(asked).right, 1);
    QCOMPARE(learning.memoryOf(asked).recentAnswerMs, QList<int> { 2345 });
    QTRY_VERIFY(learning.store.isKept()); // written once the outcome is shown
    QVERIFY(QFile::exists(learning.store.filePath()));
    QCOMPARE(learning.drill.form.Label2.text(), u"1"_s);
    QVERIFY(!learning.drill.form.isMarking());
    QVERIFY(learning.drill.form.Label1.text() != asked); // the next letter, dealt at once
}

void tst_LearnMode::closingWritesTheWaitingAnswer()
{
    LearningDrill learning;
    learning.load();
    QTest::mouseClick(learning.picture(learning.rightSlot()), Qt::LeftButton);
    QVERIFY(!learning.store.isKept()); // its write waits until the outcome is drawn
    QVERIFY(learning.drill.form.window().close());
    QVERIFY(runtime::hasEnded());
    QVERIFY(learning.store.isKept()); // written by the close itself, before anything else goes
    QVERIFY(QFile::exists(learning.store.filePath()));
}

void tst_LearnMode::wrongAnswerMarksTheRightAndTheClickedPicture_data()
{
    QTest::addColumn<int>("during"); // what the learner tries while the mark is up
    QTest::addRow("clicks every picture") << 0;
    QTest::addRow("presses the keys") << 1;
    QTest::addRow("skips and asks to hear the name") << 2;
}

void tst_LearnMode::wrongAnswerMarksTheRightAndTheClickedPicture()
{
    QFETCH(int, during);
    LearningDrill learning;
    learning.load();
    const QString asked = learning.drill.form.Label1.text();
    const int right = learning.rightSlot();
    const QString question = learning.drill.form.Text2.text();
    learning.drill.takeCommands();
    const int clicked = learning.wrongSlot();
    QTest::mouseClick(learning.picture(clicked), Qt::LeftButton);

    QCOMPARE(learning.memoryOf(asked).wrong, 1);
    QCOMPARE(learning.drill.form.Label3.text(), u"1"_s);
    QCOMPARE(learning.drill.form.controls().Image6->picturePath(), learning.drill.folder.picturePath(u"yanlış.bmp"_s));
    QVERIFY(learning.drill.form.isMarking());
    // The two that were mixed up, each with its own mark; the others stay as they were.
    using Mark = PictureBox::Mark;
    for (int slot = 1; slot <= 4; ++slot)
        QCOMPARE(learning.picture(slot)->mark(),
            slot == right         ? Mark::RightAnswer
                : slot == clicked ? Mark::ClickedInstead
                                  : Mark::None);
    // The name is heard again, as a change of the centre label speaks it.
    QCOMPARE(learning.drill.takeCommands(), speakCommands(learning.drill.folder.path(), asked));

    if (during == 0) {
        for (int slot = 1; slot <= 4; ++slot)
            QTest::mouseClick(learning.picture(slot), Qt::LeftButton);
    } else if (during == 1) {
        for (Qt::Key key : { Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_Space, Qt::Key_R })
            QTest::keyClick(learning.drill.form.window().windowHandle(), key);
    } else {
        QTest::mouseClick(learning.drill.form.controls().Image5, Qt::LeftButton);
        runtime::runHandler([&] { learning.drill.form.controls().Label1->click(); });
    }
    QCOMPARE(learning.answers(), 1);
    QCOMPARE(learning.drill.form.Label2.text(), u"0"_s);
    QCOMPARE(learning.drill.form.Label3.text(), u"1"_s);
    QCOMPARE(learning.drill.form.Label6.text(), u"0"_s);
    QCOMPARE(learning.drill.form.Text2.text(), question);
    QVERIFY(learning.drill.takeCommands().isEmpty());

    // About a second later the mark goes and the next turn comes.
    QTRY_VERIFY_WITH_TIMEOUT(!learning.drill.form.isMarking(), markEndLimitMs);
    for (int slot = 1; slot <= 4; ++slot)
        QVERIFY(!learning.picture(slot)->isMarked());
    QVERIFY(learning.drill.form.Label1.text() != asked || learning.drill.form.Text2.text() != question);
    QVERIFY(learning.drill.failures.isEmpty());
}

void tst_LearnMode::skipIsNoAnswer()
{
    LearningDrill learning;
    learning.load();
    QTest::mouseClick(learning.drill.form.controls().Image5, Qt::LeftButton);
    QCOMPARE(learning.drill.form.Label6.text(), u"1"_s);
    QCOMPARE(learning.answers(), 0);
    // A skip leaves the memory as it was, so there is nothing to write and the file is never made.
    QVERIFY(!QFile::exists(learning.store.filePath()));
}

void tst_LearnMode::mixedFormsTakeTheSchedulersForm()
{
    LearningDrill learning({ &classicSet(), FormChoice::Mixed, true });
    learning.load(); // no form is drawn either
    for (int turn = 0; turn < 40; ++turn) {
        const bool right = turn % 3 != 0;
        QTest::mouseClick(learning.picture(right ? learning.rightSlot() : learning.wrongSlot()), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!learning.drill.form.isMarking(), markEndLimitMs);
    }
    QCOMPARE(learning.answers(), 40);
    QStringList forms;
    for (auto it = learning.store.memory().cbegin(); it != learning.store.memory().cend(); ++it)
        if (!forms.contains(it.key().form))
            forms.append(it.key().form);
    forms.sort();
    QCOMPARE(forms, (QStringList { u"basta"_s, u"ortada"_s, u"sonda"_s, u"tek"_s }));
    QVERIFY(learning.drill.failures.isEmpty());
}

void tst_LearnMode::noTurnShowsOnePictureTwice()
{
    // Every letter in play, answered an hour ago, so that each is asked within a few dozen turns: lam too,
    // which a row of the classic table shows twice for the classic drill. A turn of learning mode never
    // shows one picture twice, where a click on the other one would be judged wrong.
    LearningDrill learning;
    for (const Letter *letter : classicSet().letters)
        learning.store.record(
            { { letter->name.toString(), u"tek"_s }, true, 1500, learning.clock.now().toMSecsSinceEpoch() });
    learning.clock.advanceMs(3600 * 1000);
    learning.load();
    QSet<QString> asked;
    for (int turn = 0; turn < 150; ++turn) {
        const QStringList names = learning.drill.slotNames();
        QVERIFY2(QSet<QString>(names.cbegin(), names.cend()).size() == 4,
            qPrintable(u"row"_s + learning.drill.form.Text2.text() + u": "_s + names.join(u' ')));
        asked.insert(learning.drill.form.Label1.text());
        learning.clock.advanceMs(5000);
        QTest::mouseClick(learning.picture(learning.rightSlot()), Qt::LeftButton);
    }
    QVERIFY(asked.contains(u"lam"_s));
    QCOMPARE(asked.size(), classicSet().letters.size());
    QVERIFY(learning.drill.failures.isEmpty());
}

void tst_LearnMode::marksReadAndDifferOnEveryPicture_data()
{
    QTest::addColumn<Scheme>("scheme");
    for (const NamedScheme &named : colourSchemes())
        QTest::addRow("%s", named.name) << named.scheme;
}

void tst_LearnMode::marksReadAndDifferOnEveryPicture()
{
    // On a light and on a dark picture, in every colour scheme: both marks stand 3:1 against the picture,
    // and they differ in colour and in pattern: the right answer's frame runs unbroken along the edge, the
    // clicked one's is broken, so that the two read apart without their colours.
    QFETCH(Scheme, scheme);
    using Mark = PictureBox::Mark;
    for (const QColor paper : { QColor(Qt::white), QColor(0xff, 0xfd, 0xf7), QColor(20, 20, 30) }) {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(paper);
        std::map<Mark, QColor> colours;
        std::map<Mark, int> gaps; // pixels of the picture along the middle of the frame's top side
        for (const Mark mark : { Mark::RightAnswer, Mark::ClickedInstead }) {
            PictureBox box(nullptr, PictureBox::Sizing::Stretch);
            box.setPalette(paletteOf(scheme));
            box.setPicture(picture);
            box.resize(153, 121);
            box.setMark(mark);
            QVERIFY2(contrastRatio(box.markColour(), paper) >= largeTextContrast, qPrintable(paper.name()));
            colours[mark] = box.markColour();
            const QImage shown = box.grab().toImage();
            const int y = box.markWidth() / 2;
            for (int x = box.markWidth(); x < shown.width() - box.markWidth(); ++x)
                gaps[mark] += QColor(shown.pixel(x, y)) == paper;
        }
        QVERIFY(colours[Mark::RightAnswer] != colours[Mark::ClickedInstead]);
        QCOMPARE(gaps[Mark::RightAnswer], 0);
        QVERIFY(gaps[Mark::ClickedInstead] > 10);
    }
}

void tst_LearnMode::dayDoneIsToldInTheWindow_data()
{
    QTest::addColumn<int>("unlearnt"); // letters of the set never answered, the last in textbook order
    QTest::addColumn<bool>("done");
    QTest::addRow("every letter learnt over weeks") << 0 << true;
    QTest::addRow("a letter still to come in") << 1 << false;
}

void tst_LearnMode::dayDoneIsToldInTheWindow()
{
    QFETCH(int, unlearnt);
    QFETCH(bool, done);
    LearningDrill learning;
    // Right answers a few days apart over two months, the last a day ago.
    const qint64 dayMs = 24 * 3600 * 1000;
    const qint64 now = learning.clock.now().toMSecsSinceEpoch();
    const auto &letters = classicSet().letters;
    for (std::size_t i = 0; i + std::size_t(unlearnt) < letters.size(); ++i)
        for (int daysAgo : { 60, 30, 14, 7, 3, 1 })
            learning.store.record({ { letters[i]->name.toString(), u"tek"_s }, true, 1500, now - daysAgo * dayMs },
                ProgressStore::Write::Later);
    learning.load();
    const FormLabel *line = learning.drill.form.controls().Label10;
    QCOMPARE(line->isVisible(), done);
    QCOMPARE(line->text(), done ? Form1::dayDoneText() : QString());
    // The learner may go on: the turns come as ever, and their answers are kept.
    QTest::mouseClick(learning.picture(learning.rightSlot()), Qt::LeftButton);
    QCOMPARE(learning.drill.form.Label2.text(), u"1"_s);
    QCOMPARE(line->isVisible(), done);
    // Weeks later the letters are due again: the next turn says nothing.
    learning.clock.advanceMs(120 * dayMs);
    QTest::mouseClick(learning.drill.form.controls().Image5, Qt::LeftButton);
    QVERIFY(!line->isVisible());
    QVERIFY(line->text().isEmpty());
    QVERIFY(learning.drill.failures.isEmpty());
}

void tst_LearnMode::classicDrillKeepsNothing()
{
    QTemporaryDir data;
    ManualLearnClock clock;
    bool opened = false;
    std::unique_ptr<ProgressStore> store;
    Drill drill;
    drill.form.setLearningServices({ &clock,
        [&]() -> ProgressStore & {
            opened = true;
            store = std::make_unique<ProgressStore>(data.path(), clock, nullptr);
            return *store;
        },
        {}, 1 });
    drill.load(1, 2);
    for (int turn = 0; turn < 10; ++turn) {
        drill.random.queueTurn(turn + 2, turn % 4 + 1);
        QTest::mouseClick(drill.form.controls().Image1, Qt::LeftButton);
    }
    QVERIFY(!drill.form.isMarking());
    QVERIFY(!drill.form.controls().Label10->isVisible()); // learning mode's word has no place in it
    QVERIFY(!opened);
    QVERIFY(QDir(data.path()).isEmpty());
}

QTEST_MAIN(tst_LearnMode)
#include "tst_learnmode.moc"
