// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The word table: the generator's checks on a table of bad lines, and the built table's words as the
// drill reads them.

#include "content/words.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <set>

namespace {

// A table whose line 3 is the line given, after a comment and a good word.
QString tableWith(const QString &line)
{
    return u"# a comment; with [what] the \"table\" never holds\n"
           u"word\tباب\tbâb\t-\t-\t1\n"
        + line + u'\n';
}

struct Generated
{
    // A crash counts as -1, so it can't pass for the success that goodTable() asks for.
    int exitCode;
    // Runs of white space are reduced to single blanks, so a phrase matches even where cmake
    // wrapped its message over several lines.
    QString errors;
    // Empty as well when the script left no output file, which is what badLine() relies on.
    QString code;
};

// Runs the real generator script in a cmake process of its own. Every call gets a fresh folder, so
// output of an earlier run can't be taken for this one's; the folder goes on return, so the result
// is read into memory first.
Generated generate(const QString &table)
{
    QTemporaryDir dir;
    const QString tablePath = dir.filePath(QStringLiteral("words.tsv"));
    const QString outputPath = dir.filePath(QStringLiteral("words_table.cpp"));
    QFile file(tablePath);
    // A small write may only reach QFile's buffer; the flush makes a failure show here and not as
    // a puzzling message from the generator.
    if (!file.open(QIODevice::WriteOnly) || file.write(table.toUtf8()) < 0 || !file.flush())
        qFatal("cannot write the table");
    file.close();
    QProcess cmake;
    // The definitions have to stand before -P, or cmake's script mode does not set them for the
    // script.
    cmake.start(QStringLiteral(ELIFBA_CMAKE),
        { u"-DLETTERS=" ELIFBA_LETTER_TABLE ""_qs, u"-DTABLE="_qs + tablePath, u"-DOUTPUT="_qs + outputPath, u"-P"_qs,
            QStringLiteral(ELIFBA_WORD_SCRIPT) });
    // Also false when cmake could not be started at all. The limit is in milliseconds.
    if (!cmake.waitForFinished(60000))
        qFatal("cmake did not finish");
    QFile output(outputPath);
    QString code;
    // A file that does not open is no error at this point, since a refused table is expected to
    // leave none.
    if (output.open(QIODevice::ReadOnly))
        code = QString::fromUtf8(output.readAll());
    return { cmake.exitStatus() == QProcess::NormalExit ? cmake.exitCode() : -1,
        QString::fromUtf8(cmake.readAllStandardError()).simplified(), code };
}

} // namespace

class TestWordTable : public QObject
{
    Q_OBJECT
private slots:
    void badLine_data();
    void badLine();
    void goodTable();
    void builtTable();
    void lettersInTheirForms();
};

void TestWordTable::badLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("reason");
    // Code points are told in hexadecimal without leading zeros, so U+064A is expected as U+64A.
    QTest::newRow("Arabic yeh, not the table's ye") << u"word\tبي\tbi\t-\t-\t1"_qs << u"U+64A in بي is no letter"_qs;
    QTest::newRow("presentation form") << u"word\tﻻ\tla\t-\t-\t1"_qs << u"U+FEFB"_qs;
    QTest::newRow("zero width non-joiner") << u"word\tب\u200Cا\tba\t-\t-\t1"_qs << u"U+200C"_qs;
    QTest::newRow("digit") << u"word\tب۱\tbir\t-\t-\t1"_qs << u"U+6F1"_qs;
    QTest::newRow("Latin letter") << u"word\tبa\tba\t-\t-\t1"_qs << u"U+61"_qs;
    // Five fields follow the kind: spelling, reading, other readings, modern form and level. This
    // row has four of them, the next one six.
    QTest::newRow("missing field") << u"word\tبر\tbir\t-\t1"_qs << u"a word line has SPELLING"_qs;
    QTest::newRow("one field too many") << u"word\tبر\tbir\t-\t-\t1\tx"_qs << u"a word line has SPELLING"_qs;
    QTest::newRow("empty field") << u"word\tبر\t\t-\t-\t1"_qs << u"a field is empty"_qs;
    QTest::newRow("blank around a field") << u"word\tبر\tbir \t-\t-\t1"_qs << u"begins or ends with a blank"_qs;
    QTest::newRow("duplicate") << u"word\tباب\tbab\t-\t-\t1"_qs << u"باب stands twice (first on line 2)"_qs;
    // Four letters ask for level 2. In goodTable() words of two or three letters have level 1,
    // those of four level 2, and those of five or seven level 3.
    QTest::newRow("level not by length") << u"word\tكتاب\tkitâb\t-\t-\t1"_qs << u"so its level is 2, not 1"_qs;
    QTest::newRow("blank first") << u"word\t بر\tbir\t-\t-\t1"_qs << u"begins or ends with a blank"_qs;
    QTest::newRow("two blanks") << u"word\tبر  بر\tbir bir\t-\t-\t1"_qs << u"a blank stands only between"_qs;
    QTest::newRow("not a word line") << u"letter\tبر\tbir\t-\t-\t1"_qs << u"a line is a word line"_qs;
    // CMake separates the elements of its lists with semicolons, so one inside a field could split
    // it.
    QTest::newRow("semicolon") << u"word\tبر\tbir;bır\t-\t-\t1"_qs << u"0x3b has no place"_qs;
    QTest::newRow("carriage return") << u"word\tبر\tbir\t-\t-\t1\r"_qs << u"0x0d has no place"_qs;
    QTest::newRow("a path in a reading") << u"word\tبر\t../bir\t-\t-\t1"_qs << u"a reading names a recording file"_qs;
    QTest::newRow("a path in a modern form")
        << u"word\tبر\tbir\t-\tb/ir\t1"_qs << u"a reading names a recording file"_qs;
    QTest::newRow("empty other reading") << u"word\tبر\tbir\tbır,,ber\t-\t1"_qs << u"separated by one comma"_qs;
}

void TestWordTable::badLine()
{
    QFETCH(QString, line);
    QFETCH(QString, reason);
    const Generated result = generate(tableWith(line));
    QVERIFY2(result.exitCode != 0, qPrintable(line));
    // The number is the line's place in tableWith(), so a message blaming another line fails.
    QVERIFY2(result.errors.contains(u"words.tsv:3:"), qPrintable(result.errors));
    QVERIFY2(result.errors.contains(reason), qPrintable(result.errors));
    QVERIFY(result.code.isEmpty());
}

void TestWordTable::goodTable()
{
    // Every special shape the letter table names, nef, lamelif's two letters and a compound's blank.
    const Generated result = generate(tableWith(u"word\tآب\tâb\tab\t-\t1\n"
                                                u"word\tمؤلف\tmüellif\t-\t-\t2\n"
                                                u"word\tعائله\tâile\t-\taile\t3\n"
                                                u"word\tأب\teb\t-\t-\t1\n"
                                                u"word\tدڭز\tdeniz\tdeñiz\tdeniz\t1\n"
                                                u"word\tسلام\tselâm\t-\t-\t2\n"
                                                u"\n"
                                                u"word\tباب عالی\tbâb-ı âlî\t-\t-\t3"_qs));
    QVERIFY2(result.exitCode == 0, qPrintable(result.errors));
    // Seven words here and the one from tableWith(); the empty line adds no entry.
    QCOMPARE(result.code.count(u"{ u\""), 8);
    QVERIFY(result.code.contains(u"{ u\"دڭز\", u\"deniz\", u\"deñiz\", u\"deniz\", 1 }"));
    // A "-" in the table comes out as an empty string.
    QVERIFY(result.code.contains(u"{ u\"باب\", u\"bâb\", u\"\", u\"\", 1 }"));
}

void TestWordTable::builtTable()
{
    const auto words = allWords();
    QVERIFY(words.size() >= 300);
    std::set<QString> spellings;
    std::array<int, 3> perLevel {};
    for (const Word &word : words) {
        QVERIFY2(spellings.insert(word.spelling.toString()).second, qPrintable(word.spelling.toString()));
        QVERIFY(word.level >= 1 && word.level <= 3);
        // The check above returns from the test on a bad level, so the index stays within 0 to 2.
        ++perLevel[static_cast<std::size_t>(word.level - 1)];
        QVERIFY(!word.reading.isEmpty());
        QVERIFY(acceptsReading(word, word.reading));
        QVERIFY(!spokenForm(word).isEmpty());
        // Two letters at least: one-letter entries are no words to read.
        QVERIFY2(wordLetters(word).size() >= 2, qPrintable(word.spelling.toString()));
    }
    QVERIFY(std::ranges::all_of(perLevel, [](int count) { return count > 0; }));
}

void TestWordTable::lettersInTheirForms()
{
    // Writes each letter as name/form, so a whole word compares as one string and a failure shows
    // every letter.
    const auto spelled = [](const Word &word) {
        QStringList letters;
        for (const WordLetter &each : wordLetters(word))
            letters.append(each.letter->name.toString() + u'/' + QString::number(static_cast<int>(each.form)));
        return letters.join(u' ');
    };
    // 0 alone, 1 at the start, 2 in the middle, 3 at the end.
    QCOMPARE(spelled({ u"كتاب", u"kitâb", u"", u"", 2 }), u"kef/1 te/2 elif/3 be/0"_qs);
    // Lam and elif become one lamelif, which joins to the sin before it but not to the mim after
    // it, leaving mim alone.
    QCOMPARE(spelled({ u"سلام", u"selâm", u"", u"", 2 }), u"sin/1 lamelif/3 mim/0"_qs);
    QCOMPARE(spelled({ u"آب", u"âb", u"", u"", 1 }), u"elif/0 be/0"_qs);
    // The hemze takes a starting form because elif does not join to what follows it.
    QCOMPARE(spelled({ u"عائله", u"âile", u"", u"", 3 }), u"ayın/1 elif/3 hemze/1 lam/2 he/3"_qs);
    QCOMPARE(spelled({ u"مؤلف", u"müellif", u"", u"", 2 }), u"mim/1 hemze/3 lam/1 fe/3"_qs);
    // The blank gives no letter of its own but breaks the joining: without it the second be would
    // join to ayın and be be/1.
    QCOMPARE(spelled({ u"باب عالی", u"bâb-ı âlî", u"", u"", 3 }), u"be/1 elif/3 be/0 ayın/1 elif/3 lam/1 ye/3"_qs);
}

QTEST_GUILESS_MAIN(TestWordTable)
#include "tst_wordtable.moc"
