// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drillfixture.h"

#include "quiz/questiontable.h"
#include "ui/picturebox.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_QuestionTable : public QObject
{
    Q_OBJECT
private slots:
    void keysAreLeadingBlankNumbersInOrder();
    void vocabularyIsTheTwentyEightNames();
    void lookupTakesOnlyTheExactKey_data();
    void lookupTakesOnlyTheExactKey();
    void unmatchedTextLeavesSlotsAlone_data();
    void unmatchedTextLeavesSlotsAlone();
    void everyRowFillsItsSlotsInOrder();
    void everyNameStandsInItsQuestions_data();
    void everyNameStandsInItsQuestions();
};

void tst_QuestionTable::keysAreLeadingBlankNumbersInOrder()
{
    for (std::size_t i = 0; i < questionTable.size(); ++i)
        QCOMPARE(questionTable[i].key.toString(), QString(u' ' + QString::number(i + 1)));
}

void tst_QuestionTable::vocabularyIsTheTwentyEightNames()
{
    const QStringList expected { u"elif"_s, u"be"_s, u"te"_s, u"se"_s, u"cim"_s, u"ha"_s, u"ze"_s, u"ayın"_s, u"kef"_s,
        u"kaf"_s, u"sin"_s, u"tı"_s, u"ğayın"_s, u"ra"_s, u"hı"_s, u"dal"_s, u"zel"_s, u"zı"_s, u"vav"_s, u"nun"_s,
        u"lam"_s, u"sad"_s, u"şın"_s, u"mim"_s, u"lamelif"_s, u"dad"_s, u"ye"_s, u"he"_s };
    QCOMPARE(letterNames(), expected);
    // Row 21 is the one row with a name twice.
    for (const Question &row : questionTable) {
        QSet<QStringView> distinct(row.names.begin(), row.names.end());
        QCOMPARE(distinct.size(), row.key == u" 21" ? 3 : 4);
    }
    QCOMPARE(questionTable[20].names[0], u"lam");
    QCOMPARE(questionTable[20].names[1], u"lam");
}

void tst_QuestionTable::lookupTakesOnlyTheExactKey_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row"); // 0: no row
    QTest::addRow("\" 7\"") << u" 7"_s << 7;
    QTest::addRow("\" 41\"") << u" 41"_s << 41;
    QTest::addRow("\"7\" without blank") << u"7"_s << 0;
    QTest::addRow("\" 07\" leading zero") << u" 07"_s << 0;
    QTest::addRow("\" 7 \" trailing blank") << u" 7 "_s << 0;
    QTest::addRow("\"  7\" two blanks") << u"  7"_s << 0;
    QTest::addRow("\" 0\"") << u" 0"_s << 0;
    QTest::addRow("\" 42\"") << u" 42"_s << 0;
    QTest::addRow("\"-7\"") << u"-7"_s << 0;
    QTest::addRow("\"Text2\" initial") << u"Text2"_s << 0;
    QTest::addRow("empty") << QString() << 0;
}

void tst_QuestionTable::lookupTakesOnlyTheExactKey()
{
    QFETCH(QString, text);
    QFETCH(int, row);
    const Question *found = findQuestion(text);
    if (row == 0)
        QCOMPARE(found, nullptr);
    else
        QCOMPARE(found, &questionTable[row - 1]);
}

void tst_QuestionTable::unmatchedTextLeavesSlotsAlone_data()
{
    lookupTakesOnlyTheExactKey_data();
}

void tst_QuestionTable::unmatchedTextLeavesSlotsAlone()
{
    QFETCH(QString, text);
    QFETCH(int, row);
    Drill drill;
    drill.load(1, 1);
    drill.takeLoads();
    drill.form.Text2.setText(text);
    if (row == 0) {
        QCOMPARE(drill.slotNames(), (QStringList { u"elif"_s, u"be"_s, u"te"_s, u"se"_s }));
        QVERIFY(drill.takeLoads().isEmpty());
    } else {
        QCOMPARE(drill.slotNames()[0], questionTable[row - 1].names[0]);
    }
}

void tst_QuestionTable::everyRowFillsItsSlotsInOrder()
{
    Drill drill;
    drill.load(1, 1);
    for (const Question &row : questionTable) {
        drill.form.Text2.setText(row.key.toString());
        QStringList expected;
        for (QStringView name : row.names)
            expected.append(name.toString());
        QCOMPARE(drill.slotNames(), expected);
        // Each picture shows the file named by its cell.
        const auto &c = drill.form.controls();
        const std::array<PictureBox *, 4> pictures { c.Image1, c.Image2, c.Image3, c.Image4 };
        for (int slot = 0; slot < 4; ++slot)
            QCOMPARE(pictures[slot]->picturePath(), drill.folder.picturePath(expected[slot] + u".bmp"));
    }
    QVERIFY(drill.failures.isEmpty());
}

void tst_QuestionTable::everyNameStandsInItsQuestions_data()
{
    // Each name with the questions it stands in, once for every slot it fills: a check on every one of
    // the 164 places of the table that does not come from the table itself.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("questions");
    QTest::newRow("elif") << u"elif"_s << QList<int> { 1, 9, 19, 24, 28 };
    QTest::newRow("be") << u"be"_s << QList<int> { 1, 2, 7, 19, 26, 29, 30, 34, 38 };
    QTest::newRow("te") << u"te"_s << QList<int> { 1, 2, 3, 23, 26, 29, 30, 36 };
    QTest::newRow("se") << u"se"_s << QList<int> { 1, 3, 4, 23, 25, 26, 29, 30, 31, 34 };
    QTest::newRow("cim") << u"cim"_s << QList<int> { 2, 3, 5, 23, 28, 32 };
    QTest::newRow("ha") << u"ha"_s << QList<int> { 2, 6, 33 };
    QTest::newRow("ze") << u"ze"_s << QList<int> { 3, 14, 15, 33, 36, 37, 40 };
    QTest::newRow("ayın") << u"ayın"_s << QList<int> { 4, 6, 10, 11, 13, 35 };
    QTest::newRow("kef") << u"kef"_s << QList<int> { 4, 7, 12, 13, 27, 35, 37, 38, 40 };
    QTest::newRow("kaf") << u"kaf"_s << QList<int> { 4, 7, 12, 14, 20, 22, 24, 27, 30, 33, 35, 37, 39, 40 };
    QTest::newRow("sin") << u"sin"_s << QList<int> { 5, 6, 12, 16, 41 };
    QTest::newRow("tı") << u"tı"_s << QList<int> { 5, 10, 16, 17, 19, 41 };
    QTest::newRow("ğayın") << u"ğayın"_s << QList<int> { 5, 10, 11, 35, 36 };
    QTest::newRow("ra") << u"ra"_s << QList<int> { 6, 8, 13, 14, 27, 28, 29, 31, 32, 34, 36, 38, 39 };
    QTest::newRow("hı") << u"hı"_s << QList<int> { 7 };
    QTest::newRow("dal") << u"dal"_s << QList<int> { 8, 14, 15, 39 };
    QTest::newRow("zel") << u"zel"_s << QList<int> { 8, 9, 10, 28, 34, 38, 39 };
    QTest::newRow("zı") << u"zı"_s << QList<int> { 8, 11, 16, 20, 41 };
    QTest::newRow("vav") << u"vav"_s << QList<int> { 9, 22, 24 };
    QTest::newRow("nun") << u"nun"_s << QList<int> { 9, 15, 21, 23, 31, 32, 33, 40 };
    QTest::newRow("lam") << u"lam"_s << QList<int> { 11, 21, 21 };
    QTest::newRow("sad") << u"sad"_s << QList<int> { 12, 17, 18 };
    QTest::newRow("şın") << u"şın"_s << QList<int> { 13, 18, 20, 22, 41 };
    QTest::newRow("mim") << u"mim"_s << QList<int> { 15, 21, 22 };
    QTest::newRow("lamelif") << u"lamelif"_s << QList<int> { 16, 25, 26, 31, 32, 37 };
    QTest::newRow("dad") << u"dad"_s << QList<int> { 17, 18 };
    QTest::newRow("ye") << u"ye"_s << QList<int> { 17, 18, 19, 20, 24, 25, 27 };
    QTest::newRow("he") << u"he"_s << QList<int> { 25 };
}

void tst_QuestionTable::everyNameStandsInItsQuestions()
{
    QFETCH(QString, name);
    QFETCH(QList<int>, questions);
    QList<int> found;
    for (std::size_t i = 0; i < questionTable.size(); ++i) {
        for (QStringView slotName : questionTable[i].names) {
            if (slotName == name)
                found.append(int(i + 1));
        }
    }
    QCOMPARE(found, questions);
}

QTEST_MAIN(tst_QuestionTable)
#include "tst_questiontable.moc"
