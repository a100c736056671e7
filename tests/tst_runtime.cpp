// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/failure.h"
#include "runtime/formwindow.h"
#include "runtime/randomsource.h"
#include "runtime/textcell.h"

#include <QLabel>
#include <QTest>

#include <cmath>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Checks the runtime pieces under the forms: text cells that notify a handler on change, handlers
// whose failures end the program, a window's load handler, and the clock-seeded random source. The
// runtime's ended flag, exit status and failure sink are shared by the whole process, so init and
// cleanup reset them around each test. Failures raised inside runHandler arrive through the sink
// in m_reported, where the tests read them.
class tst_Runtime : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        runtime::resetForTest();
        m_reported.clear();
        runtime::setFailureSink([this](const QString &message) { m_reported.append(message); });
    }
    void cleanup()
    {
        // The sink's lambda holds this test object, so it is taken out before anything later could
        // call it.
        runtime::setFailureSink({});
        runtime::resetForTest();
    }

    void cellNotifiesOnlyOnRealChange_data();
    void cellNotifiesOnlyOnRealChange();
    void cellKeepsNewTextWhenHandlerFails();
    void labelCellShowsItsCaption();

    void failureIsReportedAndEndsProgram();
    void nothingRunsAfterTheEnd();
    void loadRunsOnceBeforeFirstShow();

    void drawsAreSinglesBelowOne();
    void reseedWithSameReadingStillVaries();
    void drawsAreUniform();

private:
    QStringList m_reported;
};

// Every row is written over the starting text "harf". The comparison is exact, so a change of case
// or a trailing blank counts as a change.
void tst_Runtime::cellNotifiesOnlyOnRealChange_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("notifications");
    QTest::addRow("same text") << u"harf"_s << 0;
    QTest::addRow("new text") << u" 1"_s << 1;
    QTest::addRow("differs only in case") << u"Harf"_s << 1;
    QTest::addRow("trailing blank") << u"harf "_s << 1;
    QTest::addRow("empty") << u""_s << 1;
}

void tst_Runtime::cellNotifiesOnlyOnRealChange()
{
    QFETCH(QString, written);
    QFETCH(int, notifications);
    TextCell cell(QStringLiteral("harf"));
    int seen = 0;
    QString textInsideHandler;
    cell.onChange([&] {
        ++seen;
        textInsideHandler = cell.text();
    });
    cell.setText(written);
    QCOMPARE(seen, notifications);
    QCOMPARE(cell.text(), written);
    if (notifications)
        QCOMPARE(textInsideHandler, written); // the handler runs inside the write and sees the new text
    cell.setText(written);
    QCOMPARE(seen, notifications); // writing it again raises nothing
}

void tst_Runtime::cellKeepsNewTextWhenHandlerFails()
{
    TextCell cell(QStringLiteral("Text7"));
    cell.onChange([] { throw Failure(QStringLiteral("boom")); });
    // The failure passes through setText to the caller, and the write is not rolled back: the text
    // is stored before the handler runs.
    QVERIFY_THROWS_EXCEPTION(Failure, cell.setText(QStringLiteral("elif")));
    QCOMPARE(cell.text(), QStringLiteral("elif"));
}

void tst_Runtime::labelCellShowsItsCaption()
{
    QLabel label;
    TextCell cell(QStringLiteral("Tolvek"), &label);
    QCOMPARE(label.text(), QStringLiteral("Tolvek"));
    cell.setText(QStringLiteral("ğayın"));
    QCOMPARE(label.text(), QStringLiteral("ğayın"));
}

void tst_Runtime::failureIsReportedAndEndsProgram()
{
    bool after = false;
    // runHandler catches the failure itself, so control comes back here; the sink gets the message
    // unchanged and the exit status becomes 1.
    runtime::runHandler([&] {
        throw Failure(QStringLiteral("Resim yüklenemedi: /x/resimler/be.bmp"));
        after = true;
    });
    QCOMPARE(m_reported, QStringList { QStringLiteral("Resim yüklenemedi: /x/resimler/be.bmp") });
    QVERIFY(!after);
    QVERIFY(runtime::hasEnded());
    QCOMPARE(runtime::exitStatus(), 1);
}

void tst_Runtime::nothingRunsAfterTheEnd()
{
    runtime::endProgram(0);
    bool ran = false;
    runtime::runHandler([&] { ran = true; });
    QVERIFY(!ran);
    // A failure after the end is not reported over a closed program.
    runtime::reportFailure(QStringLiteral("late"));
    QVERIFY(m_reported.isEmpty());
    // The late failure must not turn the status 0 given to endProgram into the 1 that a reported
    // failure sets.
    QCOMPARE(runtime::exitStatus(), 0);
}

void tst_Runtime::loadRunsOnceBeforeFirstShow()
{
    FormWindow window;
    int loads = 0;
    // Starts as true so that the check below also fails if the load handler never runs.
    bool visibleDuringLoad = true;
    window.onLoad([&] {
        ++loads;
        visibleDuringLoad = window.isVisible();
    });
    window.showForm();
    window.hide();
    window.showForm();
    QCOMPARE(loads, 1);
    QVERIFY(!visibleDuringLoad);
    QVERIFY(window.isVisible());
}

void tst_Runtime::drawsAreSinglesBelowOne()
{
    ClockSeededRandom random;
    for (int i = 0; i < 100000; ++i) {
        const float r = random.nextSingle();
        // Zero is allowed but one is not: scaling by a count n and cutting off the fraction then
        // gives an index from 0 to n - 1.
        QVERIFY(r >= 0.0f && r < 1.0f);
        QCOMPARE(std::ldexp(r, 24), std::floor(std::ldexp(r, 24))); // a multiple of 2^-24: exact in a single
    }
}

void tst_Runtime::reseedWithSameReadingStillVaries()
{
    // Two reseeds within one clock tick see the same reading; the draws after them must still differ.
    ClockSeededRandom random;
    QList<float> draws;
    for (int i = 0; i < 8; ++i) {
        // A fixed number takes the place of the clock reading, so the test does not depend on two
        // real reseeds falling within one tick.
        random.mixIn(123456789);
        draws.append(random.nextSingle());
    }
    // Comparing with the first draw is enough: if the reading replaced the state, every round
    // would start from the same state and repeat that draw.
    for (int i = 1; i < draws.size(); ++i)
        QVERIFY2(draws[i] != draws[0], "a reseed replaced the state instead of mixing the clock into it");
}

void tst_Runtime::drawsAreUniform()
{
    // 41 questions drawn 41000 times, each reseeded from the clock as the drill does.
    ClockSeededRandom random;
    constexpr int buckets = 41, perBucket = 1000;
    std::array<int, buckets> counts {};
    for (int i = 0; i < buckets * perBucket; ++i) {
        random.reseedFromClock();
        // A draw of 0.5 gives 20.5 and counts in bucket 20; the largest draw below one still lands
        // in bucket 40, inside the array.
        ++counts[static_cast<int>(random.nextSingle() * buckets)];
    }
    double chiSquare = 0;
    // Each bucket adds its squared distance from 1000, divided by 1000: a count of 1050 adds 2500
    // / 1000 = 2.5.
    for (int count : counts)
        chiSquare += (count - perBucket) * (count - perBucket) / double(perBucket);
    // 40 degrees of freedom: above 100 happens with a probability far below one in a million.
    QVERIFY2(chiSquare < 100, qPrintable(QString::number(chiSquare)));
}

QTEST_MAIN(tst_Runtime)
#include "tst_runtime.moc"
