// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drillfixture.h"

#include "runtime/failure.h"

#include <QTest>

#include <cmath>
#include <limits>

// Feeds chosen random values to the drill's form and checks which whole number Rand makes of them,
// at the ends of its ranges and where 16-bit arithmetic overflows. Every test builds its own Drill
// and queues the draws before calling the form, which uses them up in order. The last test deals a
// whole question and checks the order of reseeds and draws as well.
class tst_Rand : public QObject
{
    Q_OBJECT
private slots:
    void valueForDraw_data();
    void valueForDraw();
    void overflowFails_data();
    void overflowFails();
    void dealReseedsBeforeEachDraw();
};

namespace {
const float largestBelowOne = std::nextafter(1.0f, 0.0f);
}

void tst_Rand::valueForDraw_data()
{
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("expected");
    QTest::addRow("question, r = 0") << 0 << 40 << 0.0f << 0;
    // The range holds 40 - 0 + 1 = 41 values; 41 * r stays just under 41, so the floor is 40.
    QTest::addRow("question, largest r") << 0 << 40 << largestBelowOne << 40;
    QTest::addRow("question, just below 1/41") << 0 << 40 << std::nextafter(1.0f / 41, 0.0f) << 0;
    QTest::addRow("question, middle") << 0 << 40 << 0.5f << 20;
    QTest::addRow("slot, r = 0") << 0 << 3 << 0.0f << 0;
    QTest::addRow("slot, r = 0.25") << 0 << 3 << 0.25f << 1;
    QTest::addRow("slot, largest r") << 0 << 3 << largestBelowOne << 3;
    // An empty range: the floor goes toward minus infinity, not toward zero.
    QTest::addRow("5..3, r = 0") << 5 << 3 << 0.0f << 5;
    // The size is 3 - 5 + 1 = -1, so the product is a tiny negative number whose floor is -1, and
    // 5 - 1 = 4. Adding 5 before taking the floor would round the tiny part away and give 5.
    QTest::addRow("5..3, smallest r") << 5 << 3 << std::numeric_limits<float>::denorm_min() << 4;
    QTest::addRow("5..3, largest r") << 5 << 3 << largestBelowOne << 4;
    QTest::addRow("negative range") << -10 << -1 << 0.5f << -5;
    // The size is 16382 + 16384 + 1 = 32767, the largest 16-bit value.
    QTest::addRow("widest range that fits") << -16384 << 16382 << largestBelowOne << 16382;
}

void tst_Rand::valueForDraw()
{
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(float, r);
    QFETCH(int, expected);
    Drill drill;
    drill.random.queue(r);
    QCOMPARE(drill.form.Rand(static_cast<std::int16_t>(low), static_cast<std::int16_t>(high)), expected);
}

// high - low is 65535 in the first row and -32769 in the last, both outside 16 bits; in the middle
// row 32767 fits, but adding 1 does not.
void tst_Rand::overflowFails_data()
{
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addRow("span beyond 16 bits") << -32768 << 32767;
    QTest::addRow("span 32767, size overflows") << 0 << 32767;
    QTest::addRow("negative span beyond 16 bits") << 32767 << -2;
}

void tst_Rand::overflowFails()
{
    QFETCH(int, low);
    QFETCH(int, high);
    Drill drill;
    drill.random.queue(0.5f);
    QVERIFY_THROWS_EXCEPTION(Failure, drill.form.Rand(static_cast<std::int16_t>(low), static_cast<std::int16_t>(high)));
    QCOMPARE(drill.random.pending(), 0u); // the draw comes before the arguments are checked
}

void tst_Rand::dealReseedsBeforeEachDraw()
{
    Drill drill;
    drill.random.queue(0.0f);
    drill.random.queue(largestBelowOne);
    drill.form.DealQuestion();
    // A single reseed shared by both draws would log RDD instead.
    QCOMPARE(drill.random.log, QStringLiteral("RDRD"));
    QCOMPARE(drill.form.Text2.text(), QStringLiteral(" 1"));
    QCOMPARE(drill.form.harf.text(), QStringLiteral(" 4"));
}

QTEST_MAIN(tst_Rand)
#include "tst_rand.moc"
