// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Learning mode's store: what it keeps, files it cannot read, folders it cannot write, two programs at
// once and a program killed while it writes.

#include "learn/learnclock.h"
#include "learn/progressstore.h"
#include "learnfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

struct Store
{
    explicit Store(const QString &folder)
        : store(folder, clock, [this](const QString &message) { notices.append(message); })
    { }
    ManualLearnClock clock;
    QStringList notices;
    ProgressStore store;

    void answer(const QString &letter, bool right, qint64 answerMs = 1500)
    {
        store.record({ { letter, u"tek"_s }, right, answerMs, clock.now().toMSecsSinceEpoch() });
        clock.advanceMs(3000);
    }
};

int askedOf(const ProgressStore &store, const QString &letter)
{
    return store.memory().value({ letter, u"tek"_s }).asked;
}

bool isValidProgressFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    return error.error == QJsonParseError::NoError
        && document.object().value(u"format").toInt() == ProgressStore::format;
}

QStringList asideFiles(const QString &folder)
{
    return QDir(folder).entryList({ u"progress.json.*-*"_s }, QDir::Files);
}

} // namespace

class tst_ProgressStore : public QObject
{
    Q_OBJECT

private slots:
    void keepsWhatWasAnswered();
    void reportHasEveryLetter();
    void resetForgets();
    void resetWithNothingKeptWritesNothing();
    void unreadableFileIsMovedAside_data();
    void unreadableFileIsMovedAside();
    void unwritableFolder_data();
    void unwritableFolder();
    void twoProgramsAtOnce();
    void killedWhileWriting_data();
    void killedWhileWriting();
    void fileOfTheVersionBeforeIsCarriedOver();
    void answersAreLoggedAndResetForgetsThem();
};

void tst_ProgressStore::keepsWhatWasAnswered()
{
    QTemporaryDir dir;
    Store first(dir.path());
    first.store.open();
    first.answer(u"be"_s, true, 1000);
    first.answer(u"be"_s, false, 3000);
    first.answer(u"be"_s, true, 2000);
    first.answer(u"te"_s, false, 5000);
    first.clock.advanceMs(24 * 3600 * 1000);
    first.answer(u"te"_s, true, 1000);
    QVERIFY(first.store.isKept());
    QVERIFY(isValidProgressFile(first.store.filePath()));

    Store second(dir.path());
    second.clock.advanceMs(first.clock.monotonicMs());
    second.store.open();
    QCOMPARE(second.store.memory().size(), 2);
    for (const QString &letter : { u"be"_s, u"te"_s }) {
        const ItemMemory a = first.store.memory().value({ letter, u"tek"_s });
        const ItemMemory b = second.store.memory().value({ letter, u"tek"_s });
        QCOMPARE(b.asked, a.asked);
        QCOMPARE(b.right, a.right);
        QCOMPARE(b.halfLifeSeconds, a.halfLifeSeconds);
        QCOMPARE(b.lastAskedMs, a.lastAskedMs);
        QCOMPARE(b.recentAnswerMs, a.recentAnswerMs);
    }
    const ProgressReport report = second.store.report(classicSetDescription());
    const auto be = std::find_if(
        report.letters.cbegin(), report.letters.cend(), [](const LetterProgress &p) { return p.letter == u"be"; });
    QCOMPARE(be->asked, 3);
    QCOMPARE(be->right, 2);
    QCOMPARE(be->wrong, 1);
    QCOMPARE(be->medianAnswerMs, 2000);
    QVERIFY(be->lastAsked.isValid());
    QVERIFY(be->strength >= 0 && be->strength < 0.5); // a day since it was last asked
    const auto te = std::find_if(
        report.letters.cbegin(), report.letters.cend(), [](const LetterProgress &p) { return p.letter == u"te"; });
    QVERIFY(te->strength > 0.5 && te->strength <= 1); // just answered
    QCOMPARE(report.days.size(), 2);
    QCOMPARE(report.days[0].right + report.days[0].wrong, 4);
    QCOMPARE(report.days[1].right, 1);
    QVERIFY(report.days[0].day < report.days[1].day);
    QVERIFY(second.notices.isEmpty());
}

void tst_ProgressStore::reportHasEveryLetter()
{
    QTemporaryDir dir;
    Store store(dir.path());
    store.store.open();
    store.answer(u"kaf"_s, true);
    const LetterSetDescription set = classicSetDescription();
    const ProgressReport report = store.store.report(set);
    QStringList letters;
    for (const LetterProgress &row : report.letters)
        letters.append(row.letter);
    QCOMPARE(letters, set.names);
    for (const LetterProgress &row : report.letters) {
        QCOMPARE(row.form, u"tek"_s);
        QCOMPARE(row.asked > 0, row.letter == u"kaf");
        QCOMPARE(row.medianAnswerMs >= 0, row.letter == u"kaf");
        QCOMPARE(row.lastAsked.isValid(), row.letter == u"kaf");
    }
}

void tst_ProgressStore::resetForgets()
{
    QTemporaryDir dir;
    Store store(dir.path());
    store.store.open();
    store.answer(u"be"_s, true);
    store.answer(u"te"_s, true);
    store.store.reset();
    QVERIFY(store.store.memory().isEmpty());
    store.answer(u"te"_s, false);
    Store again(dir.path());
    again.store.open();
    QCOMPARE(askedOf(again.store, u"be"_s), 0);
    QCOMPARE(askedOf(again.store, u"te"_s), 1);
    QCOMPARE(again.store.report(classicSetDescription()).days.size(), 1);
}

void tst_ProgressStore::resetWithNothingKeptWritesNothing()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"elifba"_s);
    Store store(folder);
    store.store.reset();
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(store.notices.isEmpty());
}

void tst_ProgressStore::unreadableFileIsMovedAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("asideKind");
    QTest::addRow("not JSON") << QByteArray("\x01\x02 this is no progress") << u"corrupt"_s;
    QTest::addRow("cut short") << QByteArray(R"({"format": 1, "items": [{"letter": "be", "form": "te)") << u"corrupt"_s;
    QTest::addRow("empty") << QByteArray() << u"corrupt"_s;
    QTest::addRow("wrong types") << QByteArray(R"({"format": 1, "items": [{"letter": 3, "form": "tek"}], "days": []})")
                                 << u"corrupt"_s;
    QTest::addRow("no format") << QByteArray(R"({"items": [], "days": []})") << u"corrupt"_s;
    QTest::addRow("a newer format") << QByteArray(R"({"format": 99, "items": "as the newer program keeps them"})")
                                    << u"newer"_s;
}

void tst_ProgressStore::unreadableFileIsMovedAside()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, asideKind);
    QTemporaryDir dir;
    {
        QFile file(QDir(dir.path()).filePath(u"progress.json"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    Store store(dir.path());
    store.store.open();
    // Moved aside whole, under a name that says why, and the learner told once.
    const QStringList aside = asideFiles(dir.path());
    QCOMPARE(aside.size(), 1);
    QVERIFY2(aside.first().startsWith(u"progress.json." + asideKind + u'-'), qPrintable(aside.first()));
    QFile kept(QDir(dir.path()).filePath(aside.first()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), content);
    QCOMPARE(store.notices.size(), 1);
    QVERIFY(store.notices.first().contains(aside.first()));
    // Learning starts afresh and is kept.
    QVERIFY(store.store.memory().isEmpty());
    store.answer(u"be"_s, true);
    store.answer(u"be"_s, false);
    QVERIFY(store.store.isKept());
    QCOMPARE(store.notices.size(), 1);
    QVERIFY(isValidProgressFile(store.store.filePath()));
    Store again(dir.path());
    again.store.open();
    QCOMPARE(askedOf(again.store, u"be"_s), 2);
    QVERIFY(again.notices.isEmpty());
    QCOMPARE(asideFiles(dir.path()).size(), 1);
}

void tst_ProgressStore::unwritableFolder_data()
{
    QTest::addColumn<bool>("belowAFile");
    QTest::addRow("a folder that cannot be written") << false;
    QTest::addRow("a folder below a file") << true;
}

void tst_ProgressStore::unwritableFolder()
{
    QFETCH(bool, belowAFile);
    QTemporaryDir dir;
    QString folder = dir.filePath(u"data"_s);
    QDir().mkpath(folder);
    bool immutable = false;
    if (belowAFile) {
        QFile blocker(dir.filePath(u"file"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        folder = dir.filePath(u"file/data"_s);
    } else {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        QFile probe(QDir(folder).filePath(u"probe"_s));
        if (probe.open(QIODevice::WriteOnly)) {
            // The superuser writes through permissions; an immutable folder stops it too.
            probe.remove();
            immutable = QProcess::execute(u"chattr"_s, { u"+i"_s, folder }) == 0;
            if (!immutable || QFile(QDir(folder).filePath(u"probe"_s)).open(QIODevice::WriteOnly))
                QSKIP("this user writes into read-only folders, and the file system has no immutable folders");
        }
    }
    Store store(folder);
    store.store.open();
    for (int i = 0; i < 5; ++i)
        store.answer(u"cim"_s, i % 2 == 0);
    // The drill goes on with what it has in memory, and the learner is told once.
    QCOMPARE(askedOf(store.store, u"cim"_s), 5);
    QVERIFY(!store.store.isKept());
    QCOMPARE(store.notices.size(), 1);
    QCOMPARE(store.store.report(classicSetDescription()).days.value(0).right, 3);
    if (immutable)
        QProcess::execute(u"chattr"_s, { u"-i"_s, folder });
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void tst_ProgressStore::twoProgramsAtOnce()
{
    QTemporaryDir dir;
    const int count = 150;
    QProcess a;
    QProcess b;
    // Both on one letter, each also on one of its own.
    a.start(QStringLiteral(ELIFBA_PROGRESS_WRITER), { dir.path(), QString::number(count), u"be"_s, u"te"_s });
    b.start(QStringLiteral(ELIFBA_PROGRESS_WRITER), { dir.path(), QString::number(count), u"be"_s, u"se"_s });
    QVERIFY(a.waitForFinished(60000));
    QVERIFY(b.waitForFinished(60000));
    QCOMPARE(a.exitCode(), 0);
    QCOMPARE(b.exitCode(), 0);
    QVERIFY2(a.readAllStandardError().isEmpty() && b.readAllStandardError().isEmpty(), "no notice");
    QVERIFY(isValidProgressFile(QDir(dir.path()).filePath(u"progress.json"_s)));
    Store store(dir.path());
    store.store.open();
    QCOMPARE(askedOf(store.store, u"be"_s), count);
    QCOMPARE(askedOf(store.store, u"te"_s), count / 2);
    QCOMPARE(askedOf(store.store, u"se"_s), count / 2);
    int answers = 0;
    for (const DayCount &day : store.store.report(classicSetDescription()).days)
        answers += day.right + day.wrong;
    QCOMPARE(answers, 2 * count);
}

void tst_ProgressStore::killedWhileWriting_data()
{
    QTest::addColumn<int>("killAfter");
    QTest::addRow("after 1 answer") << 1;
    QTest::addRow("after 37 answers") << 37;
    QTest::addRow("after 211 answers") << 211;
}

void tst_ProgressStore::killedWhileWriting()
{
    QFETCH(int, killAfter);
    QTemporaryDir dir;
    QProcess writer;
    writer.start(QStringLiteral(ELIFBA_PROGRESS_WRITER), { dir.path(), u"100000"_s, u"be"_s });
    QVERIFY(writer.waitForStarted());
    int written = 0;
    while (written < killAfter) {
        QVERIFY(writer.waitForReadyRead(10000) || writer.canReadLine());
        while (writer.canReadLine())
            written = QString::fromLatin1(writer.readLine()).section(u' ', 1).trimmed().toInt();
    }
    // Mid-stream: the writer goes on writing as fast as it can.
    ::kill(pid_t(writer.processId()), SIGKILL);
    QVERIFY(writer.waitForFinished(10000));
    while (writer.canReadLine() || writer.bytesAvailable() > 0) {
        const QString line = QString::fromLatin1(writer.readLine());
        if (line.endsWith(u'\n'))
            written = line.section(u' ', 1).trimmed().toInt();
    }
    QVERIFY(isValidProgressFile(QDir(dir.path()).filePath(u"progress.json"_s)));
    Store store(dir.path());
    store.store.open();
    QVERIFY(store.notices.isEmpty());
    const int kept = askedOf(store.store, u"be"_s);
    // Every answer said to be written is there; at most the one being written when the kill came is lost.
    QVERIFY2(kept >= written && kept <= written + 1, qPrintable(u"%1 written, %2 kept"_s.arg(written).arg(kept)));
    // A lock the killed writer left behind, perhaps before it could write its name into it, grows stale
    // and the next answers are written then, all of them.
    int more = 0;
    QTRY_VERIFY_WITH_TIMEOUT((++more, store.answer(u"be"_s, true), store.store.isKept()), 10000);
    Store again(dir.path());
    again.store.open();
    QCOMPARE(askedOf(again.store, u"be"_s), kept + more);
}

void tst_ProgressStore::fileOfTheVersionBeforeIsCarriedOver()
{
    // A file as the version before the spacing model wrote it: every field is read, carried into the new
    // model unchanged, and written back as it was beside the new answer.
    QTemporaryDir folder;
    const QByteArray before = R"({
    "days": [ { "day": "2026-01-04", "right": 40, "wrong": 6 } ],
    "format": 1,
    "items": [
        { "answerMs": [ 1200, 1800, 950 ], "asked": 31, "form": "tek", "halfLife": 25920000,
          "lastAsked": 1767513600000, "letter": "be", "right": 29, "wrong": 2 },
        { "answerMs": [ 4000 ], "asked": 3, "form": "basta", "halfLife": 12.5,
          "lastAsked": 1767513000000, "letter": "te", "right": 1, "wrong": 2 }
    ]
})";
    QFile file(QDir(folder.path()).filePath(u"progress.json"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(before);
    file.close();
    const auto items = [](const QByteArray &json) {
        QHash<QString, QJsonObject> byItem;
        for (const QJsonValue &item : QJsonDocument::fromJson(json).object().value(u"items").toArray())
            byItem.insert(item[u"letter"].toString() + u'/' + item[u"form"].toString(), item.toObject());
        return byItem;
    };
    Store store(folder.path());
    store.store.open();
    QVERIFY(store.notices.isEmpty());
    const ItemMemory be = store.store.memory().value({ u"be"_s, u"tek"_s });
    QCOMPARE(be.asked, 31);
    QCOMPARE(be.halfLifeSeconds, 25920000.0);
    QCOMPARE(be.lastAskedMs, 1767513600000);
    QCOMPARE(be.recentAnswerMs, (QList<int> { 1200, 1800, 950 }));
    QCOMPARE(store.store.memory().value({ u"te"_s, u"basta"_s }).wrong, 2);
    // The half-life means what it meant: recall one half-life after the last answer is one half.
    QVERIFY(qAbs(learner::recall(be, be.lastAskedMs + 25920000LL * 1000) - 0.5) < 1e-9);

    store.answer(u"se"_s, true);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    const QHash<QString, QJsonObject> was = items(before), is = items(after);
    QCOMPARE(is.value(u"be/tek"_s), was.value(u"be/tek"_s));
    QCOMPARE(is.value(u"te/basta"_s), was.value(u"te/basta"_s));
    QCOMPARE(is.value(u"se/tek"_s).value(u"asked").toInt(), 1);
    const QJsonArray days = QJsonDocument::fromJson(after).object().value(u"days").toArray();
    QCOMPARE(
        days.first().toObject(), QJsonDocument::fromJson(before).object().value(u"days").toArray().first().toObject());
}

void tst_ProgressStore::answersAreLoggedAndResetForgetsThem()
{
    QTemporaryDir folder;
    Store store(folder.path());
    store.store.open();
    store.answer(u"be"_s, true);
    store.store.answerLog().append(
        { store.clock.now(), u"be"_s, u"tek"_s, { u"te"_s, u"se"_s, u"elif"_s }, true, 900 });
    const ProgressReport report = store.store.report(classicSetDescription());
    QCOMPARE(report.answers.size(), 1);
    QCOMPARE(report.answers.front().others, (QStringList { u"te"_s, u"se"_s, u"elif"_s }));
    // Answered a moment ago, be is not due now but is by the end of today; recall falls within a week.
    const LetterProgress &be = report.letters[classicSetDescription().indexOf(u"be"_s)];
    QVERIFY(be.strength > be.recallInWeek);
    QVERIFY(be.dueAt.isValid());
    store.store.reset();
    QVERIFY(!QFile::exists(store.store.answerLog().filePath()));
    QVERIFY(store.store.report(classicSetDescription()).answers.isEmpty());
}

QTEST_GUILESS_MAIN(tst_ProgressStore)
#include "tst_progressstore.moc"
