// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drillfixture.h"

#include "media/homepage.h"
#include "runtime/failure.h"
#include "runtime/notice.h"
#include "runtime/picturebox.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The link over the painted address opens the home page and touches nothing of the drill, also when no
// browser can be started.
class tst_HomePageLink : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function and once for each data row, so the notices
    // counted in a test are its own.
    void init()
    {
        m_notices.clear();
        runtime::setNoticeSink([this](const QString &message) { m_notices.append(message); });
    }
    // Runs after a failed test too. The sink captures this object, so it is replaced by an empty
    // one and no later notice lands in a finished test.
    void cleanup() { runtime::setNoticeSink({}); }

    void homePageIsTheBuildSetting();
    void linkLeavesTheDrillAlone_data();
    void linkLeavesTheDrillAlone();
    void everyClickOpensTheBrowserAgain();

private:
    QStringList m_notices;
};

// Everything a click on the link must leave as it was.
static QStringList drillState(const Drill &drill)
{
    // Commands sent and random numbers left are not in this list; the test checks those on their
    // own.
    const Form1 &form = drill.form;
    return QStringList { form.Text2.text(), form.harf.text(), form.Text3.text(), form.Label1.text(), form.Label2.text(),
        form.Label3.text(), form.Label6.text(), form.controls().Image6->picturePath() }
    + drill.slotNames();
}

void tst_HomePageLink::homePageIsTheBuildSetting()
{
    QCOMPARE(homePageUrl(), QStringLiteral(ELIFBA_EXPECTED_HOMEPAGE_URL));
}

void tst_HomePageLink::linkLeavesTheDrillAlone_data()
{
    QTest::addColumn<bool>("browserStarts");
    QTest::addColumn<QPoint>("point");
    QTest::addRow("browser starts") << true << QPoint(352, 380);
    QTest::addRow("browser fails") << false << QPoint(352, 380);
    // The two points differ only in height, 380 against 392: on the lower row the link and the
    // bottom picture overlap, and the click must still reach the link.
    QTest::addRow("browser starts, row over the bottom picture") << true << QPoint(352, 392);
    QTest::addRow("browser fails, row over the bottom picture") << false << QPoint(352, 392);
}

void tst_HomePageLink::linkLeavesTheDrillAlone()
{
    QFETCH(bool, browserStarts);
    QFETCH(QPoint, point);
    Drill drill;
    drill.browser.succeeds = browserStarts;
    drill.load(7, 3);
    drill.random.queueTurn(20, 4);
    QTest::mouseClick(drill.form.controls().Image4, Qt::LeftButton); // an answer, so there are counts
    // The click on Image4 used up the turn for question 20, so this one stays queued. A turn is
    // two numbers, the question and the slot, hence the 2 expected at the end.
    drill.random.queueTurn(21, 2); // drawn only if the link dealt a turn
    const QStringList before = drillState(drill);
    // Drops what loading and the answer sent, so that the later check sees only commands caused by
    // the link.
    drill.takeCommands();

    FormWindow &window = drill.form.window();
    // Asks the window which child lies topmost at the point. A click sent straight to Image7 would
    // pass even with a picture covering it.
    QWidget *target = window.childAt(point);
    QCOMPARE(target, drill.form.controls().Image7);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&window, point));

    // The attempt is recorded whether or not the browser starts, and exactly one is expected.
    QCOMPARE(drill.browser.opened, QStringList { homePageUrl() });
    QCOMPARE(m_notices.size(), browserStarts ? 0 : 1);
    if (!browserStarts)
        QVERIFY(m_notices.first().contains(homePageUrl()));
    QCOMPARE(drillState(drill), before);
    QVERIFY(drill.takeCommands().isEmpty()); // nothing heard
    QCOMPARE(drill.random.pending(), std::size_t(2)); // no turn dealt
    QVERIFY(!runtime::hasEnded());
    QVERIFY(drill.failures.isEmpty());
}

void tst_HomePageLink::everyClickOpensTheBrowserAgain()
{
    Drill drill;
    drill.load(1, 1);
    for (int click = 0; click < 3; ++click)
        QTest::mouseClick(drill.form.controls().Image7, Qt::LeftButton);
    // Compares the whole list, so a click swallowed as a repeat or one that opened twice would
    // both fail.
    QCOMPARE(drill.browser.opened, QStringList(3, homePageUrl()));
}

QTEST_MAIN(tst_HomePageLink)
#include "tst_homepagelink.moc"
