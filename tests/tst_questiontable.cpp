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

QTEST_MAIN(tst_QuestionTable)
#include "tst_questiontable.moc"
