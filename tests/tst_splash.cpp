// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/form2.h"
#include "runtime/failure.h"
#include "runtime/formlabel.h"
#include "runtime/notice.h"
#include "runtime/picturebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// The splash window: the credits' travel, the hand-over to the main window and the end of the program.
class tst_Splash : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startsAsLaidOut_data();
    void startsAsLaidOut();
    void creditsCaptionIsOneLineWithItsBlankRun();
    void creditsTravelRightAndBack();
    void timerMovesTheCredits();
    void handOver_data();
    void handOver();
    void handOverRepeatsWithoutLoadingAgain();
    void clickOnTheCreditsDoesNothing();
    void closingBeforeHandOverEndsWithoutMainWindow();
    void noticesOfTheLoadComeAfterTheHandOver();

private:
    // A stand-in for the main window that counts its loads.
    FormWindow &createMainWindow();
    std::unique_ptr<Form2> m_splash;
    std::unique_ptr<FormWindow> m_main;
    int m_created = 0;
    int m_loads = 0;
    std::function<void()> m_duringLoad; // what the stand-in's load does beside counting
};

void tst_Splash::init()
{
    runtime::resetForTest();
    m_created = 0;
    m_loads = 0;
    m_duringLoad = {};
    m_splash = std::make_unique<Form2>([this]() -> FormWindow & { return createMainWindow(); });
}

// The splash goes first because it may still hold the reference that createMainWindow returned;
// freeing m_main before it would leave that reference dangling. The runtime is reset last, after
// both windows are gone, so that an ended program is not carried into the next test.
void tst_Splash::cleanup()
{
    m_splash.reset();
    m_main.reset();
    runtime::resetForTest();
}

FormWindow &tst_Splash::createMainWindow()
{
    ++m_created;
    m_main = std::make_unique<FormWindow>();
    m_main->onLoad([this] {
        ++m_loads;
        if (m_duringLoad)
            m_duringLoad();
    });
    return *m_main;
}

void tst_Splash::startsAsLaidOut_data()
{
    QTest::addColumn<bool>("creditsLater");
    QTest::addRow("credits at once") << false;
    // As the program starts it: the window with its picture first, the credits once it is shown.
    QTest::addRow("credits after the window is shown") << true;
}

void tst_Splash::startsAsLaidOut()
{
    QFETCH(bool, creditsLater);
    if (creditsLater) {
        m_splash
            = std::make_unique<Form2>([this]() -> FormWindow & { return createMainWindow(); }, Form2::Credits::Later);
        m_splash->window().showForm();
        QVERIFY(!m_splash->controls().Label1);
        m_splash->Timer1_Timer(); // a tick before the credits moves nothing
        m_splash->addCredits();
        QVERIFY(m_splash->controls().Label1->isVisible());
    }
    const Form2Controls &c = m_splash->controls();
    QCOMPARE(c.window->size(), QSize(938, 713));
    QVERIFY(!c.window->windowIcon().isNull());
    QCOMPARE(c.Label1->font(), buildForm2Layout().Label1->font());
    QCOMPARE(c.Label1->palette(), buildForm2Layout().Label1->palette());
    QCOMPARE(c.window->windowFlags() & Qt::WindowType_Mask, Qt::SplashScreen);
    QVERIFY(c.window->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(c.Image1->geometry(), QRect(0, 0, 945, 713)); // wider than the window: its right edge is cut off
    QCOMPARE(c.Label1->geometry(), QRect(0, 584, 201, 113));
    QCOMPARE(c.Label1->left(), 0.0f);
    QCOMPARE(c.window->childAt(469, 300), c.Image1); // the picture covers the client area
    QCOMPARE(c.window->childAt(937, 712), c.Image1);
    QCOMPARE(c.window->childAt(100, 640), c.Label1);
    QCOMPARE(m_splash->Timer1.interval(), 100ms);
    QCOMPARE(m_splash->Timer2.interval(), 100ms);
    QCOMPARE(m_splash->Timer3.interval(), 30000ms);
    QVERIFY(m_splash->Timer1.isEnabled());
    QVERIFY(!m_splash->Timer2.isEnabled());
    QVERIFY(m_splash->Timer3.isEnabled());
}

void tst_Splash::creditsCaptionIsOneLineWithItsBlankRun()
{
    const QString caption = m_splash->controls().Label1->text();
    QCOMPARE(caption.size(), 138);
    QVERIFY(!caption.contains(u'\n'));
    // A non-blank on both sides makes the match exactly 13 blanks long. The check for 14 blanks
    // below also rules out longer runs at either end, which this pattern would miss.
    const QRegularExpression run(u"\\S( {13})\\S"_s);
    QCOMPARE(caption.count(run), 1);
    QVERIFY(!caption.contains(QString(14, u' ')));
    const int middle = caption.indexOf(run);
    QVERIFY(middle > 20 && middle < caption.size() - 20);
    QVERIFY(caption.endsWith(u"..."_s));
    QVERIFY(caption.contains(u"espeak-ng"_s));
}

// The handlers are called directly and no event loop runs in between, so the real timers cannot
// add steps of their own.
void tst_Splash::creditsTravelRightAndBack()
{
    const FormLabel &label = *m_splash->controls().Label1;
    auto onlyOneTimer = [&] { return m_splash->Timer1.isEnabled() != m_splash->Timer2.isEnabled(); };
    for (int tick = 1; tick <= 116; ++tick) {
        QVERIFY(m_splash->Timer1.isEnabled());
        m_splash->Timer1_Timer();
        QCOMPARE(label.left(), static_cast<float>(100 * tick)); // read back exactly as written
        // left() is in units of which 15 make a pixel, while x() is in whole pixels: tick 1 gives
        // 100 / 15 = 6.67, so 7, and tick 116 gives 11600 / 15 = 773.33, so 773.
        QCOMPARE(label.x(), static_cast<int>(std::lround(100.0 * tick / 15)));
        QVERIFY(onlyOneTimer());
    }
    QVERIFY(!m_splash->Timer1.isEnabled());
    QVERIFY(m_splash->Timer2.isEnabled());
    // The step that reached 11600 only swapped the timers. The first step back therefore lands on
    // 11500, and the 116th on 0, where Timer1 takes over again.
    for (int tick = 115; tick >= 0; --tick) {
        QVERIFY(m_splash->Timer2.isEnabled());
        m_splash->Timer2_Timer();
        QCOMPARE(label.left(), static_cast<float>(100 * tick));
        QVERIFY(onlyOneTimer());
    }
    QCOMPARE(label.x(), 0);
    QVERIFY(m_splash->Timer1.isEnabled());
    QVERIFY(!m_splash->Timer2.isEnabled());
    m_splash->Timer1_Timer(); // and out again
    QCOMPARE(label.left(), 100.0f);
}

void tst_Splash::timerMovesTheCredits()
{
    QTRY_VERIFY_WITH_TIMEOUT(m_splash->controls().Label1->left() >= 200.0f, 10000);
}

void tst_Splash::handOver_data()
{
    QTest::addColumn<int>("way");
    QTest::addRow("click on the picture") << 0;
    QTest::addRow("click on the window") << 1;
    QTest::addRow("30-second timer") << 2;
}

void tst_Splash::handOver()
{
    QFETCH(int, way);
    FormWindow &splash = m_splash->window();
    splash.showForm();
    QVERIFY(splash.isVisible());
    QCOMPARE(m_created, 0); // the main window is not made before it is needed
    // The click on the picture travels as a real mouse event, while the other two ways call the
    // handler itself.
    if (way == 0)
        QTest::mouseClick(m_splash->controls().Image1, Qt::LeftButton, {}, QPoint(469, 300));
    else if (way == 1)
        m_splash->Form_Click();
    else
        m_splash->Timer3_Timer();
    QCOMPARE(m_created, 1);
    QCOMPARE(m_loads, 1);
    QVERIFY(m_main->isVisible());
    QVERIFY(!splash.isVisible());
    QVERIFY(m_splash->Timer1.isEnabled() || m_splash->Timer2.isEnabled()); // the credits go on, unseen
    QVERIFY(m_splash->Timer3.isEnabled());
    QVERIFY(!runtime::hasEnded());
}

void tst_Splash::handOverRepeatsWithoutLoadingAgain()
{
    m_splash->window().showForm();
    QTest::mouseClick(m_splash->controls().Image1, Qt::LeftButton, {}, QPoint(200, 200));
    // Timer3 stays enabled after a hand-over, so it can come round again. With the click this
    // makes four hand-overs, which must still share one window and one load.
    for (int tick = 0; tick < 3; ++tick)
        m_splash->Timer3_Timer();
    QCOMPARE(m_created, 1);
    QCOMPARE(m_loads, 1);
    QVERIFY(m_main->isVisible());
    QVERIFY(!m_splash->window().isVisible());
}

void tst_Splash::clickOnTheCreditsDoesNothing()
{
    m_splash->window().showForm();
    // The point is relative to the label. The picture lies under the label there too, so a click
    // that fell through would hand over.
    QTest::mouseClick(m_splash->controls().Label1, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(m_created, 0);
    QVERIFY(m_splash->window().isVisible());
}

void tst_Splash::closingBeforeHandOverEndsWithoutMainWindow()
{
    m_splash->window().showForm();
    QVERIFY(m_splash->window().close());
    QVERIFY(runtime::hasEnded());
    QCOMPARE(runtime::exitStatus(), 0);
    // A tick that was already due finds the program ended and hands over nothing.
    runtime::runHandler([this] { m_splash->Timer3_Timer(); });
    QCOMPARE(m_created, 0);
}

void tst_Splash::noticesOfTheLoadComeAfterTheHandOver()
{
    // As a progress file that cannot be read is told while the main window loads its first turn.
    const QString moved = u"İlerleme dosyası okunamadı (bozuk ya da yarım)."_s;
    const QString notKept = u"İlerleme kaydedilemiyor."_s;
    const auto notices = [] {
        QList<QMessageBox *> boxes;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible())
                boxes.append(box);
        }
        return boxes;
    };
    m_duringLoad = [&] {
        runtime::showNotice(m_main.get(), moved);
        runtime::showNotice(m_main.get(), notKept);
        runtime::showNotice(m_main.get(), moved); // said once
    };
    m_splash->window().showForm();
    m_splash->Form_Click(); // returns at once: nothing inside the hand-over waits for the learner
    QVERIFY(m_main->isVisible());
    QVERIFY(!m_splash->window().isVisible());
    QVERIFY(notices().isEmpty());
    QTRY_COMPARE(notices().size(), 1);
    QMessageBox *box = notices().front();
    QCOMPARE(box->parentWidget(), m_main.get()); // over the main window, where the learner looks
    QCOMPARE(box->text(), moved + u"\n\n" + notKept);
    QVERIFY(!QApplication::activeModalWidget()); // the main window still takes clicks, keys and a close
    m_main->onUnload([] { runtime::endProgram(0); });
    QVERIFY(m_main->close());
    QVERIFY(runtime::hasEnded());
    QVERIFY(!box->isVisible());
}

QTEST_MAIN(tst_Splash)
#include "tst_splash.moc"
