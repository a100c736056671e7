// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "learn/progresscsv.h"
#include "writefaults.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

// The teacher's table: a spreadsheet must read back exactly the fields written, one line per letter and
// form, whatever the names hold.
class tst_ProgressCsv : public QObject
{
    Q_OBJECT
private slots:
    void linesAndColumns();
    void fieldsComeBackWhole_data();
    void fieldsComeBackWhole();
    void emptyReportIsTheHeaderAlone();
    void writesWholeOrNothing();
    void answersTable();
    void writeFaultsKeepTheOldFile_data();
    void writeFaultsKeepTheOldFile();
};

namespace {

constexpr qsizetype columnCount = 10;

// An RFC 4180 reader, as a spreadsheet reads the file: records end with CRLF, quoted fields may hold
// commas, doubled quotes and line breaks.
QList<QStringList> readCsv(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                field += u'"', ++i;
            else if (c == u'"')
                quoted = false;
            else
                field += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            record << field, field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            record << field, field.clear();
            records << record, record.clear();
            ++i;
        } else {
            field += c;
        }
    }
    if (!field.isEmpty() || !record.isEmpty())
        records << (record << field); // a last line without its CRLF: wrong, and the tests see it
    return records;
}

LetterProgress answered(const QString &name, const QString &form)
{
    LetterProgress letter;
    letter.letter = name;
    letter.glyph = u"\u063A"_s;
    letter.form = form;
    letter.asked = 12;
    letter.right = 9;
    letter.wrong = 3;
    letter.medianAnswerMs = 1480;
    letter.lastAsked = QDateTime(QDate(2026, 12, 18), QTime(14, 5, 30));
    letter.strength = 0.726;
    letter.recallInWeek = 0.314;
    return letter;
}

} // namespace

void tst_ProgressCsv::linesAndColumns()
{
    LetterProgress never;
    never.letter = u"nef"_s;
    never.form = u"sonda"_s;
    ProgressReport report;
    report.letters = { answered(u"ğayın"_s, u"tek"_s), answered(u"ğayın"_s, u"basta"_s), never };
    const QByteArray bytes = progressCsv(report);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF")); // the mark that makes Excel read UTF-8
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    const QList<QStringList> records = readCsv(bytes.mid(3));
    QCOMPARE(records.size(), 1 + report.letters.size());
    QCOMPARE(records[0],
        QStringList({ u"harf"_s, u"biçim"_s, u"sorulan"_s, u"doğru"_s, u"yanlış"_s, u"ortanca süre (ms)"_s,
            u"son soruluş"_s, u"güç (%)"_s, u"hatırlama şimdi (%)"_s, u"hatırlama bir hafta sonra (%)"_s }));
    for (const QStringList &record : records)
        QCOMPARE(record.size(), columnCount);
    QCOMPARE(records[1],
        QStringList({ u"ğayın"_s, u"tek"_s, u"12"_s, u"9"_s, u"3"_s, u"1480"_s, u"2026-12-18 14:05"_s, u"73"_s, u"73"_s,
            u"31"_s }));
    QCOMPARE(records[2][1], u"basta"_s);
    // Never answered: no median and no time asked, rather than -1 or a made-up date.
    QCOMPARE(records[3],
        QStringList({ u"nef"_s, u"sonda"_s, u"0"_s, u"0"_s, u"0"_s, QString(), QString(), u"0"_s, u"0"_s, u"0"_s }));
}

void tst_ProgressCsv::fieldsComeBackWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("readBack");
    QTest::addRow("plain Turkish") << u"şın"_s << u"şın"_s;
    QTest::addRow("a comma") << u"kâf-ı Fârisî, gef"_s << u"kâf-ı Fârisî, gef"_s;
    QTest::addRow("quotes") << u"\"sağır\" kef"_s << u"\"sağır\" kef"_s;
    QTest::addRow("a line break") << u"ze-i\r\nFârisî"_s << u"ze-i\r\nFârisî"_s;
    // A spreadsheet would run these as formulas: they are kept as text.
    QTest::addRow("formula") << u"=HYPERLINK(\"x\")"_s << u"'=HYPERLINK(\"x\")"_s;
    QTest::addRow("a leading minus") << u"-1+1"_s << u"'-1+1"_s;
}

void tst_ProgressCsv::fieldsComeBackWhole()
{
    QFETCH(QString, name);
    QFETCH(QString, readBack);
    ProgressReport report;
    report.letters = { answered(name, u"tek"_s) };
    const QList<QStringList> records = readCsv(progressCsv(report).mid(3));
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[1].size(), columnCount);
    QCOMPARE(records[1][0], readBack);
    QCOMPARE(records[1][1], u"tek"_s);
}

void tst_ProgressCsv::emptyReportIsTheHeaderAlone()
{
    const QList<QStringList> records = readCsv(progressCsv({}).mid(3));
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].size(), columnCount);
}

void tst_ProgressCsv::writesWholeOrNothing()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    ProgressReport report;
    report.letters = { answered(u"be"_s, u"tek"_s) };
    const QString path = folder.filePath(u"ilerleme.csv"_s);
    QVERIFY(writeProgressCsv(report, path));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), progressCsv(report));
    // A folder that is not there: refused, with a reason, and nothing left behind.
    const QString nowhere = folder.filePath(u"yok/ilerleme.csv"_s);
    const FileWrite refused = writeProgressCsv(report, nowhere);
    QVERIFY(!refused);
    QVERIFY2(refused.cause.contains(u"klasör yok"_s), qPrintable(refused.cause));
    // No file but a FIFO there (as /dev/full is a device): refused, and left what it is, not replaced by a file.
    const QString fifo = folder.filePath(u"fifo.csv"_s);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    const FileWrite notAFile = writeProgressCsv(report, fifo);
    QVERIFY(!notAFile);
    QVERIFY2(notAFile.cause.contains(u"bir dosya değil"_s), qPrintable(notAFile.cause));
    QVERIFY(!QFileInfo(fifo).isFile() && QFileInfo::exists(fifo));
    QVERIFY(!QFile::exists(nowhere));
}

void tst_ProgressCsv::answersTable()
{
    // The answer log for a teacher: one line per answer, names kept as text, beside the progress table.
    const QList<LoggedAnswer> answers {
        { QDateTime(QDate(2026, 12, 18), QTime(14, 5, 30)), u"be"_s, u"tek"_s, { u"te"_s, u"se"_s, u"elif"_s }, true,
            1480 },
        { QDateTime(QDate(2026, 12, 18), QTime(14, 5, 34)), u"=be"_s, u"basta"_s, { u"te"_s, u"se"_s, u"nun"_s }, false,
            3200 },
    };
    const QList<QStringList> records = readCsv(answersCsv(answers).mid(3));
    QCOMPARE(records.size(), 3);
    QCOMPARE(records[0],
        QStringList({ u"zaman"_s, u"harf"_s, u"biçim"_s, u"öteki resimler"_s, u"doğru"_s, u"süre (ms)"_s }));
    QCOMPARE(
        records[1], QStringList({ u"2026-12-18 14:05:30"_s, u"be"_s, u"tek"_s, u"te se elif"_s, u"1"_s, u"1480"_s }));
    QCOMPARE(records[2][1], u"'=be"_s);
    QCOMPARE(records[2][4], u"0"_s);
    QCOMPARE(answersCsvPath(u"/home/öğretmen/ilerleme.csv"_s), u"/home/öğretmen/ilerleme-cevaplar.csv"_s);
    QCOMPARE(answersCsvPath(u"/tmp/sınıf"_s), u"/tmp/sınıf-cevaplar"_s);
}

void tst_ProgressCsv::writeFaultsKeepTheOldFile_data()
{
    addWriteFaults(true);
}

void tst_ProgressCsv::writeFaultsKeepTheOldFile()
{
    QFETCH(WriteFault, fault);
    QFETCH(QString, cause);
    FaultyFolder place(fault);
    if (!place.skipped().isEmpty())
        QSKIP(qPrintable(place.skipped()));
    const QString path = place.filePath(u"ilerleme.csv"_s);
    ProgressReport first;
    first.letters = { answered(u"be"_s, u"tek"_s) };
    QVERIFY(writeProgressCsv(first, path));
    QFile oldFile(path);
    QVERIFY(oldFile.open(QIODevice::ReadOnly));
    const QByteArray old = oldFile.readAll();
    oldFile.close();
    // A class's table, larger than the one page a nearly full disk has left.
    ProgressReport report;
    for (const QString &form : { u"tek"_s, u"basta"_s, u"ortada"_s, u"sonda"_s }) {
        for (int i = 0; i < 35; ++i)
            report.letters.append(answered(u"harf %1"_s.arg(i), form));
    }
    QVERIFY(progressCsv(report).size() > 4096);
    QVERIFY(place.apply(u"ilerleme.csv"_s));
    const FileWrite written = writeProgressCsv(report, path);
    place.lift();
    // Refused with the cause and the place, the old file as it was, and no temporary file beside it.
    QVERIFY(!written);
    QVERIFY2(written.cause.contains(cause) && written.cause.contains(QDir::toNativeSeparators(place.folder())),
        qPrintable(written.cause));
    if (fault == WriteFault::FolderInTheWay) {
        QVERIFY(QFileInfo(path).isDir());
        QVERIFY(QDir(path).isEmpty());
        QVERIFY(QDir().rmdir(path));
    } else {
        QVERIFY(oldFile.open(QIODevice::ReadOnly));
        QCOMPARE(oldFile.readAll(), old);
        oldFile.close();
    }
    QCOMPARE(place.othersThan({ u"ilerleme.csv"_s }), QStringList());
    // Written whole once the fault is gone.
    QVERIFY(writeProgressCsv(report, path));
    QVERIFY(oldFile.open(QIODevice::ReadOnly));
    QCOMPARE(oldFile.readAll(), progressCsv(report));
}

QTEST_GUILESS_MAIN(tst_ProgressCsv)
#include "tst_progresscsv.moc"
