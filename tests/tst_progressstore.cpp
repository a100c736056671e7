// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Learning mode's store: what it keeps, files it cannot read or must not, disks and folders it cannot
// write, values at their bounds, two programs at once and a program killed while it writes.

#include "learn/learnclock.h"
#include "learn/progressstore.h"
#include "learn/scheduler.h"
#include "learnfixture.h"
#include "writefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <limits>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

struct Store
{
    explicit Store(const QString &folder)
        : store(folder, clock, [this, folder](const QString &message) {
            notices.append(message);
            // Another copy of the program must never wait for a notice to be read.
            lockHeldAtNotice = lockHeldAtNotice || QFileInfo::exists(QDir(folder).filePath(u"progress.json.lock"_s));
        })
    { }
    ManualLearnClock clock;
    QStringList notices;
    bool lockHeldAtNotice = false;
    ProgressStore store;

    void answer(const QString &letter, bool right, qint64 answerMs = 1500)
    {
        store.record({ { letter, u"tek"_s }, right, answerMs, clock.now().toMSecsSinceEpoch() });
        // Three seconds pass after each answer, so no two answers in a row carry the same time.
        clock.advanceMs(3000);
    }
};

int askedOf(const ProgressStore &store, const QString &letter)
{
    // A letter with no entry gives a default-made item rather than a failure; resetForgets counts
    // on that reading as 0.
    return store.memory().value({ letter, u"tek"_s }).asked;
}

bool isValidProgressFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // Looks at the format number only, not at the items. A document that is no object, or that has
    // no format, gives 0 from toInt.
    return error.error == QJsonParseError::NoError
        && document.object().value(u"format").toInt() == ProgressStore::format;
}

QStringList asideFiles(const QString &folder)
{
    return QDir(folder).entryList({ u"progress.json.*-*"_s }, QDir::Files | QDir::System | QDir::Dirs);
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeTo(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// A progress file of one letter, be alone, with the fields given laid over a valid entry.
QByteArray progressWith(const QJsonObject &fields, const QJsonObject &day = {}, const QJsonObject &root = {})
{
    QJsonObject item { { u"letter"_s, u"be"_s }, { u"form"_s, u"tek"_s }, { u"asked"_s, 3 }, { u"right"_s, 2 },
        { u"wrong"_s, 1 }, { u"halfLife"_s, 120.0 }, { u"lastAsked"_s, 1767600000000.0 },
        { u"answerMs"_s, QJsonArray { 1000, 1200, 900 } } };
    for (auto it = fields.begin(); it != fields.end(); ++it)
        item.insert(it.key(), it.value());
    QJsonObject dayEntry { { u"day"_s, u"2026-01-05"_s }, { u"right"_s, 2 }, { u"wrong"_s, 1 } };
    for (auto it = day.begin(); it != day.end(); ++it)
        dayEntry.insert(it.key(), it.value());
    QJsonObject top { { u"format"_s, 1 }, { u"items"_s, QJsonArray { item } }, { u"days"_s, QJsonArray { dayEntry } } };
    for (auto it = root.begin(); it != root.end(); ++it)
        top.insert(it.key(), it.value());
    return QJsonDocument(top).toJson();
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
    void writeFaultsKeepTheOldFile_data();
    void writeFaultsKeepTheOldFile();
    void lostAnswersAreToldAtTheEnd_data();
    void lostAnswersAreToldAtTheEnd();
    void noRegularFileIsRead_data();
    void noRegularFileIsRead();
    void unreadableForItsPermissions();
    void valuesAtTheirBounds_data();
    void valuesAtTheirBounds();
    void badEntryKeepsTheRest_data();
    void badEntryKeepsTheRest();
    void unknownKeysAreKept();
    void killedWritesAreClearedAway();
    void twoProgramsAtOnce();
    void killedWhileWriting_data();
    void killedWhileWriting();
    void fileOfTheVersionBeforeIsCarriedOver();
    void answersAreLoggedAndResetForgetsThem();
    void dueTodayEndsAtMidnight_data();
    void dueTodayEndsAtMidnight();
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
    // One day is 86,400,000 ms, which still fits an int. It puts the last answer on another day
    // than the first four.
    first.clock.advanceMs(24 * 3600 * 1000);
    first.answer(u"te"_s, true, 1000);
    QVERIFY(first.store.isKept());
    QVERIFY(isValidProgressFile(first.store.filePath()));

    Store second(dir.path());
    // The second store has a clock of its own, so it is moved on by all the first one has counted:
    // five answers of 3 s and the day. Strengths depend on the time since a letter was last asked,
    // so without this they would be worked out for the wrong moment.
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
    // Sorted, the three answer times are 1000, 2000 and 3000 ms; the middle one is 2000.
    QCOMPARE(be->medianAnswerMs, 2000);
    QVERIFY(be->lastAsked.isValid());
    QVERIFY(be->strength >= 0 && be->strength < 0.5); // a day since it was last asked
    const auto te = std::find_if(
        report.letters.cbegin(), report.letters.cend(), [](const LetterProgress &p) { return p.letter == u"te"; });
    QVERIFY(te->strength > 0.5 && te->strength <= 1); // just answered
    QCOMPARE(report.days.size(), 2);
    // Three answers on "be" and the first on "te"; the second day holds only the last "te".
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
    // Comparing whole lists checks the order too, and that no letter is missing or comes twice.
    QCOMPARE(letters, set.names);
    for (const LetterProgress &row : report.letters) {
        QCOMPARE(row.form, u"tek"_s);
        // Comparing two truths checks both ways: "kaf" must have been asked and every other letter
        // must not. The next two lines do the same for the median, negative when there is none,
        // and for the date.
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
    // One and not two: the answer given before the reset is gone from the disk as well as from
    // memory.
    QCOMPARE(askedOf(again.store, u"te"_s), 1);
    QCOMPARE(again.store.report(classicSetDescription()).days.size(), 1);
}

void tst_ProgressStore::resetWithNothingKeptWritesNothing()
{
    QTemporaryDir dir;
    // QTemporaryDir makes its own folder, so the store gets one below it that does not exist yet.
    // Only then can the test tell whether reset creates anything.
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
    QTest::addRow("wrong types") << QByteArray(R"({"format": 1, "items": {"letter": "be"}, "days": []})")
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
    QVERIFY(!store.lockHeldAtNotice);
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
        // Opening creates a plain file where a parent folder would have to be, so no folder can be
        // made below it, whatever the user's rights.
        QFile blocker(dir.filePath(u"file"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        folder = dir.filePath(u"file/data"_s);
    } else {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        QFile probe(QDir(folder).filePath(u"probe"_s));
        if (probe.open(QIODevice::WriteOnly)) {
            // The superuser writes through permissions; an immutable folder stops it too.
            probe.remove();
            // execute gives a negative number if chattr cannot be started or crashes, so only a
            // true success counts as 0. The folder is then tried once more before it is relied on.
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
    // Answers 0, 2 and 4 are right, 1 and 3 wrong. With no days in the report, value(0) gives an
    // empty count and the check fails instead of crashing.
    QCOMPARE(store.store.report(classicSetDescription()).days.value(0).right, 3);
    // The flag has to go first, since an immutable folder refuses a change of permissions too.
    // Both must be undone for the temporary folder to be removed.
    if (immutable)
        QProcess::execute(u"chattr"_s, { u"-i"_s, folder });
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void tst_ProgressStore::twoProgramsAtOnce()
{
    QTemporaryDir dir;
    // Keep this even: each writer splits its answers between two letters, 75 and 75. "be" gets 75
    // from both, 150 in all, while "te" and "se" get 75 each.
    const int count = 150;
    QProcess a;
    QProcess b;
    // Both on one letter, each also on one of its own.
    a.start(QStringLiteral(ELIFBA_PROGRESS_WRITER), { dir.path(), QString::number(count), u"be"_s, u"te"_s });
    b.start(QStringLiteral(ELIFBA_PROGRESS_WRITER), { dir.path(), QString::number(count), u"be"_s, u"se"_s });
    // Waiting starts only after both programs have been started, so that their writes can overlap.
    QVERIFY(a.waitForFinished(60000));
    QVERIFY(b.waitForFinished(60000));
    QCOMPARE(a.exitCode(), 0);
    QCOMPARE(b.exitCode(), 0);
    QVERIFY2(a.readAllStandardError().isEmpty() && b.readAllStandardError().isEmpty(), "no notice");
    QVERIFY(isValidProgressFile(QDir(dir.path()).filePath(u"progress.json"_s)));
    Store store(dir.path());
    store.store.open();
    // If one program overwrote what the other had just saved, this would fall short of 150.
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
    // Far more answers than can be reached before the kill, so the writer does not finish by
    // itself.
    writer.start(QStringLiteral(ELIFBA_PROGRESS_WRITER), { dir.path(), u"100000"_s, u"be"_s });
    QVERIFY(writer.waitForStarted());
    int written = 0;
    while (written < killAfter) {
        // waitForReadyRead reports only new data and may fail although a whole line is already
        // buffered, hence the second condition.
        QVERIFY(writer.waitForReadyRead(10000) || writer.canReadLine());
        // Reads all buffered lines, so that the number after the first space in the latest one
        // stands, such as 37.
        while (writer.canReadLine())
            written = QString::fromLatin1(writer.readLine()).section(u' ', 1).trimmed().toInt();
    }
    // Mid-stream: the writer goes on writing as fast as it can.
    ::kill(pid_t(writer.processId()), SIGKILL);
    QVERIFY(writer.waitForFinished(10000));
    while (writer.canReadLine() || writer.bytesAvailable() > 0) {
        const QString line = QString::fromLatin1(writer.readLine());
        // A line the kill cut short has no line end and is skipped, as its number may have lost
        // digits: 21 for 211. It is still read, or the loop would not end.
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
    // Each try records another answer until the store can write again. The count goes up in the
    // same expression, so it matches the answers given however often the macro evaluates it.
    QTRY_VERIFY_WITH_TIMEOUT((++more, store.answer(u"be"_s, true), store.store.isKept()), 10000);
    Store again(dir.path());
    again.store.open();
    // Answers given while the lock still stood were held in memory and must be in the file too,
    // not just the last one.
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

void tst_ProgressStore::dueTodayEndsAtMidnight_data()
{
    // One item whose recall falls to the scheduler's target at a time given against the coming midnight
    // (the clock's first day), the clock moved on by whole days before the count.
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("form");
    QTest::addColumn<qint64>("dueFromMidnightMs");
    QTest::addColumn<int>("daysLater");
    QTest::addColumn<int>("due");
    const qint64 minute = 60'000, hour = 60 * minute;
    QTest::addRow("due this morning, already past") << u"be"_s << u"tek"_s << -16 * hour << 0 << 1;
    QTest::addRow("due a minute before midnight") << u"be"_s << u"tek"_s << -minute << 0 << 1;
    QTest::addRow("due a minute after midnight") << u"be"_s << u"tek"_s << minute << 0 << 0;
    QTest::addRow("due a minute after midnight, counted the next day") << u"be"_s << u"tek"_s << minute << 1 << 1;
    QTest::addRow("due the day after tomorrow, counted the next day") << u"be"_s << u"tek"_s << 25 * hour << 1 << 0;
    QTest::addRow("overdue for a week") << u"be"_s << u"tek"_s << -8 * 24 * hour << 0 << 1;
    QTest::addRow("a form the set does not drill") << u"be"_s << u"basta"_s << -16 * hour << 0 << 0;
    QTest::addRow("a letter the set lacks") << u"nosuchletter"_s << u"tek"_s << -16 * hour << 0 << 0;
}

void tst_ProgressStore::dueTodayEndsAtMidnight()
{
    QFETCH(QString, letter);
    QFETCH(QString, form);
    QFETCH(qint64, dueFromMidnightMs);
    QFETCH(int, daysLater);
    QFETCH(int, due);
    QTemporaryDir folder;
    Store store(folder.path());
    const QDateTime midnight(store.clock.now().date().addDays(1), QTime(0, 0));
    // A half-life of twenty days: answered well before the clock's first morning, whatever the row.
    ItemMemory memory;
    memory.asked = memory.right = 1;
    memory.halfLifeSeconds = 20 * 86400.0;
    memory.lastAskedMs = 0;
    const qint64 lastAsked = midnight.toMSecsSinceEpoch() + dueFromMidnightMs
        - learner::recallFallsToAt(memory, LearnScheduler::targetRecall);
    writeTo(QDir(folder.path()).filePath(u"progress.json"_s),
        progressWith({ { u"letter"_s, letter }, { u"form"_s, form }, { u"asked"_s, 1 }, { u"right"_s, 1 },
            { u"wrong"_s, 0 }, { u"halfLife"_s, memory.halfLifeSeconds }, { u"lastAsked"_s, double(lastAsked) } }));
    store.store.open();
    QVERIFY(store.notices.isEmpty());
    QCOMPARE(store.store.memory().size(), 1);
    store.clock.advanceMs(daysLater * 24LL * 3600 * 1000);
    QCOMPARE(store.store.dueToday(classicSetDescription()), due);
    QCOMPARE(store.store.report(classicSetDescription()).dueToday, due);
}

void tst_ProgressStore::writeFaultsKeepTheOldFile_data()
{
    addWriteFaults(false); // a folder in the way of the store: noRegularFileIsRead
}

void tst_ProgressStore::writeFaultsKeepTheOldFile()
{
    QFETCH(WriteFault, fault);
    QFETCH(QString, cause);
    FaultyFolder place(fault);
    if (!place.skipped().isEmpty())
        QSKIP(qPrintable(place.skipped()));
    const QString file = place.filePath(u"progress.json"_s);
    {
        Store before(place.folder());
        before.store.open();
        before.answer(u"be"_s, true);
        before.answer(u"te"_s, false);
        QVERIFY(before.store.isKept());
    }
    const QByteArray old = contentOf(file);
    QVERIFY(!old.isEmpty());
    QVERIFY(place.apply(u"progress.json"_s));
    Store store(place.folder());
    store.store.open();
    for (int i = 0; i < 3; ++i)
        store.answer(u"be"_s, true);
    // The drill goes on with the answers in memory; the learner is told once, with the cause and the place.
    QCOMPARE(askedOf(store.store, u"be"_s), 4);
    QVERIFY(!store.store.isKept());
    QCOMPARE(store.notices.size(), 1);
    QVERIFY2(store.notices[0].contains(cause) && store.notices[0].contains(QDir::toNativeSeparators(place.folder())),
        qPrintable(store.notices[0]));
    QVERIFY(!store.lockHeldAtNotice);
    place.lift();
    // The old file exactly as it was, and nothing left beside it.
    QCOMPARE(contentOf(file), old);
    QCOMPARE(place.othersThan({ u"progress.json"_s, u"progress.json.lock"_s }), QStringList());
    // The next answer, once the disk can be written again, writes them all.
    store.answer(u"be"_s, false);
    QVERIFY(store.store.isKept());
    QCOMPARE(store.notices.size(), 1);
    // The same fault once more, after the answers were written: told again, and written once it is gone.
    QVERIFY(place.apply(u"progress.json"_s));
    store.answer(u"te"_s, true);
    store.answer(u"te"_s, true);
    QVERIFY(!store.store.isKept());
    QCOMPARE(store.notices.size(), 2);
    QVERIFY2(store.notices[1].contains(cause), qPrintable(store.notices[1]));
    place.lift();
    store.answer(u"te"_s, false);
    QVERIFY(store.store.isKept());
    QCOMPARE(store.notices.size(), 2);
    QVERIFY(!store.lockHeldAtNotice);
    Store again(place.folder());
    again.store.open();
    QCOMPARE(askedOf(again.store, u"be"_s), 5);
    QCOMPARE(askedOf(again.store, u"te"_s), 4);
    QVERIFY(again.notices.isEmpty());
}

void tst_ProgressStore::lostAnswersAreToldAtTheEnd_data()
{
    QTest::addColumn<int>("answers");
    QTest::addColumn<int>("toldInTheRun"); // notices before the end
    // One answer waiting may be written at the next; two mean the other copy has held it across writes.
    QTest::addRow("one answer: no word until the end") << 1 << 0;
    QTest::addRow("two answers: told once in the run") << 2 << 1;
}

void tst_ProgressStore::lostAnswersAreToldAtTheEnd()
{
    // Another copy of the program holds the lock for the whole run: no write; the learner is told once an
    // answer has waited across two writes, and at the end what is lost and why.
    QFETCH(int, answers);
    QFETCH(int, toldInTheRun);
    QTemporaryDir dir;
    const QString lockPath = QDir(dir.path()).filePath(u"progress.json.lock"_s);
    QLockFile other(lockPath);
    QVERIFY(other.tryLock(0));
    const auto keepFresh = [&] { // never stale while the other copy is alive
        QFile lockFile(lockPath);
        QVERIFY(lockFile.open(QIODevice::ReadWrite));
        QVERIFY(lockFile.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime));
    };
    Store store(dir.path());
    store.store.open();
    for (int i = 0; i < answers; ++i) {
        keepFresh();
        store.answer(u"be"_s, true);
    }
    QVERIFY(!store.store.isKept());
    QCOMPARE(store.notices.size(), toldInTheRun);
    const QString cause = u"başka bir kopyası"_s;
    if (toldInTheRun > 0)
        QVERIFY2(
            store.notices[0].contains(cause) && store.notices[0].contains(u"bellekte"_s), qPrintable(store.notices[0]));
    keepFresh();
    QVERIFY(!store.store.finish());
    QCOMPARE(store.notices.size(), toldInTheRun + 1);
    const QString last = store.notices.constLast();
    QVERIFY2(last.contains(u"%1 cevabı kaydedilemedi"_s.arg(answers)) && last.contains(cause), qPrintable(last));
    other.unlock();
    QVERIFY(!QFileInfo::exists(store.store.filePath()));
}

void tst_ProgressStore::noRegularFileIsRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("movable");
    QTest::addColumn<QString>("cause");
    QTest::addRow("a FIFO") << u"fifo"_s << true << u"bir dosya değil"_s;
    QTest::addRow("a link to /dev/zero") << u"zero"_s << true << u"bir dosya değil"_s;
    QTest::addRow("a folder") << u"folder"_s << true << u"bir dosya değil"_s;
    QTest::addRow("too large") << u"large"_s << true << u"çok büyük"_s;
    QTest::addRow("a FIFO that cannot be moved") << u"fifo"_s << false << u"bir dosya değil"_s;
}

void tst_ProgressStore::noRegularFileIsRead()
{
    QFETCH(QString, kind);
    QFETCH(bool, movable);
    QFETCH(QString, cause);
    QTemporaryDir dir;
    QFile::setPermissions(dir.path(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::ExeOther);
    const QString file = QDir(dir.path()).filePath(u"progress.json"_s);
    if (kind == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0666), 0);
    else if (kind == u"zero")
        QVERIFY(QFile::link(u"/dev/zero"_s, file));
    else if (kind == u"folder")
        QVERIFY(QDir().mkpath(file));
    else // a valid file, but one that would take the drill's thread seconds to read for every answer
        writeTo(file, progressWith({}).leftJustified(ProgressStore::maxFileBytes + 1, ' '));
    std::optional<OrdinaryUser> user;
    if (!movable) {
        QFile::setPermissions(dir.path(),
            QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                | QFile::ExeOther);
        user.emplace();
    }
    // Neither blocks nor reads on: the test's time-out would stop a store that waits on the FIFO.
    Store store(dir.path());
    store.store.open();
    store.answer(u"be"_s, true);
    QVERIFY(store.store.memory().size() == 1);
    QCOMPARE(store.notices.size(), 1);
    QVERIFY2(store.notices[0].contains(cause), qPrintable(store.notices[0]));
    QVERIFY(!store.lockHeldAtNotice);
    user.reset();
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QFileInfo aside(QDir(dir.path()).filePath(asideFiles(dir.path()).value(0)));
    if (!movable) {
        // Left alone where it is, and not written over.
        QVERIFY(asideFiles(dir.path()).isEmpty());
        QVERIFY(!QFileInfo(file).isFile());
        QVERIFY(!store.store.isKept());
        return;
    }
    // Moved aside as what it is, and learning goes on in a new file.
    QCOMPARE(asideFiles(dir.path()).size(), 1);
    QVERIFY2(aside.fileName().startsWith(u"progress.json.unusable-"_s), qPrintable(aside.fileName()));
    if (kind == u"zero")
        QCOMPARE(aside.symLinkTarget(), u"/dev/zero"_s);
    else if (kind == u"large")
        QCOMPARE(aside.size(), ProgressStore::maxFileBytes + 1);
    else
        QVERIFY(!aside.isFile());
    QVERIFY(store.store.isKept());
    QVERIFY(isValidProgressFile(file));
}

void tst_ProgressStore::unreadableForItsPermissions()
{
    QTemporaryDir dir;
    QFile::setPermissions(dir.path(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
            | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
    const QString file = QDir(dir.path()).filePath(u"progress.json"_s);
    const QByteArray content = progressWith({});
    writeTo(file, content);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    std::optional<OrdinaryUser> user;
    user.emplace();
    Store store(dir.path());
    store.store.open();
    store.answer(u"be"_s, true);
    // Someone else's file, not a corrupt one: told so, left where it is and never written over.
    QCOMPARE(store.notices.size(), 1);
    QVERIFY2(store.notices[0].contains(u"okuma izni yok"_s) && !store.notices[0].contains(u"bozuk"_s),
        qPrintable(store.notices[0]));
    QVERIFY(asideFiles(dir.path()).isEmpty());
    QVERIFY(!store.store.isKept());
    user.reset();
    QCOMPARE(contentOf(file), content);
}

void tst_ProgressStore::valuesAtTheirBounds_data()
{
    constexpr int most = std::numeric_limits<int>::max();
    const double longest = learner::longestHalfLifeSeconds;
    QTest::addColumn<QJsonObject>("item");
    QTest::addColumn<QJsonObject>("day");
    QTest::addColumn<int>("askedAfter");
    QTest::addColumn<double>("halfLifeAfter");
    QTest::addRow("a half-life near the bound")
        << QJsonObject { { u"halfLife"_s, longest * 0.99 } } << QJsonObject() << 4 << longest;
    QTest::addRow("a half-life past the bound")
        << QJsonObject { { u"halfLife"_s, 1e308 } } << QJsonObject() << 4 << longest;
    QTest::addRow("counts at their largest")
        << QJsonObject { { u"asked"_s, most }, { u"right"_s, most }, { u"wrong"_s, most } }
        << QJsonObject { { u"right"_s, most } } << most << -1.0;
    QTest::addRow("counts past their largest") << QJsonObject { { u"asked"_s, 1e15 }, { u"right"_s, 1e300 } }
                                               << QJsonObject { { u"right"_s, 3e9 } } << most << -1.0;
    QTest::addRow("answer times past a day")
        << QJsonObject { { u"answerMs"_s, QJsonArray { 1e12, 5e9 } } } << QJsonObject() << 4 << -1.0;
}

void tst_ProgressStore::valuesAtTheirBounds()
{
    QFETCH(QJsonObject, item);
    QFETCH(QJsonObject, day);
    QFETCH(int, askedAfter);
    QFETCH(double, halfLifeAfter);
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(u"progress.json"_s);
    writeTo(file, progressWith(item, day));
    Store store(dir.path());
    store.clock.advanceMs(24 * 3600 * 1000); // a day after the file's last answer, for a long gap's growth
    store.store.open();
    // Read as values of their range, and a right answer on them (the sanitizer build sees any overflow)
    // written as what the next start reads back whole, with nothing moved aside and nothing said.
    store.answer(u"be"_s, true);
    QVERIFY(store.store.isKept());
    Store again(dir.path());
    again.store.open();
    QVERIFY(again.notices.isEmpty() && store.notices.isEmpty());
    QVERIFY(asideFiles(dir.path()).isEmpty());
    const ItemMemory be = again.store.memory().value({ u"be"_s, u"tek"_s });
    QCOMPARE(be.asked, askedAfter);
    QVERIFY(be.right <= be.asked || be.asked == std::numeric_limits<int>::max());
    QVERIFY(be.halfLifeSeconds > 0 && be.halfLifeSeconds <= learner::longestHalfLifeSeconds);
    if (halfLifeAfter > 0)
        QCOMPARE(be.halfLifeSeconds, halfLifeAfter);
    for (int ms : be.recentAnswerMs)
        QVERIFY(ms >= 0 && ms <= learner::longestAnswerMs);
    for (const DayCount &count : again.store.report(classicSetDescription()).days)
        QVERIFY(count.right >= 0 && count.wrong >= 0);
}

void tst_ProgressStore::badEntryKeepsTheRest_data()
{
    QTest::addColumn<QJsonObject>("bad");
    QTest::addColumn<QString>("told");
    QTest::addRow("a half-life written as null")
        << QJsonObject { { u"halfLife"_s, QJsonValue::Null } } << u"halfLife"_s;
    QTest::addRow("a negative half-life") << QJsonObject { { u"halfLife"_s, -5 } } << u"halfLife"_s;
    QTest::addRow("a last time asked of 1e300") << QJsonObject { { u"lastAsked"_s, 1e300 } } << u"lastAsked"_s;
    QTest::addRow("a negative count") << QJsonObject { { u"asked"_s, -1 } } << u"asked"_s;
    QTest::addRow("a letter that is a number") << QJsonObject { { u"letter"_s, 3 } } << u"letter"_s;
    QTest::addRow("an answer time that is text")
        << QJsonObject { { u"answerMs"_s, QJsonArray { u"x"_s } } } << u"answerMs"_s;
    // Of two entries for one letter and form, the one answered last is taken.
    QTest::addRow("be twice") << QJsonObject { { u"letter"_s, u"be"_s }, { u"lastAsked"_s, 1767000000000.0 } }
                              << u"iki kez"_s;
}

void tst_ProgressStore::badEntryKeepsTheRest()
{
    QFETCH(QJsonObject, bad);
    QFETCH(QString, told);
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(u"progress.json"_s);
    // be as progressWith makes it, te and the bad entry beside it.
    QJsonObject root = QJsonDocument::fromJson(progressWith({})).object();
    QJsonArray items = root.value(u"items").toArray();
    QJsonObject te = items[0].toObject();
    te.insert(u"letter"_s, u"te"_s);
    QJsonObject broken = items[0].toObject();
    broken.insert(u"letter"_s, u"se"_s);
    for (auto it = bad.begin(); it != bad.end(); ++it)
        broken.insert(it.key(), it.value());
    items << te << broken;
    root.insert(u"items"_s, items);
    const QByteArray content = QJsonDocument(root).toJson();
    writeTo(file, content);

    Store store(dir.path());
    store.store.open();
    QCOMPARE(askedOf(store.store, u"be"_s), 3);
    QCOMPARE(askedOf(store.store, u"te"_s), 3);
    QCOMPARE(askedOf(store.store, u"se"_s), 0);
    QCOMPARE(store.store.memory().value({ u"be"_s, u"tek"_s }).lastAskedMs, 1767600000000);
    // Told once what was left out, and where the whole file is kept as it was.
    QCOMPARE(store.notices.size(), 1);
    QVERIFY2(store.notices[0].contains(told), qPrintable(store.notices[0]));
    QVERIFY(!store.lockHeldAtNotice);
    QCOMPARE(asideFiles(dir.path()).size(), 1);
    QCOMPARE(contentOf(QDir(dir.path()).filePath(asideFiles(dir.path())[0])), content);
    QVERIFY(store.notices[0].contains(asideFiles(dir.path())[0]));
    store.answer(u"be"_s, true);
    store.answer(u"se"_s, true);
    // The store never writes what it rejected: the next start reads every entry.
    Store again(dir.path());
    again.store.open();
    QVERIFY(again.notices.isEmpty());
    QCOMPARE(asideFiles(dir.path()).size(), 1);
    QCOMPARE(askedOf(again.store, u"be"_s), 4);
    QCOMPARE(askedOf(again.store, u"te"_s), 3);
    QCOMPARE(askedOf(again.store, u"se"_s), 1);
}

void tst_ProgressStore::unknownKeysAreKept()
{
    // A later program of the same format may keep more: this one writes it back as it found it.
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(u"progress.json"_s);
    const QJsonObject note { { u"by"_s, u"teacher"_s }, { u"text"_s, u"bakınız"_s } };
    writeTo(file, progressWith({ { u"note"_s, note } }, { { u"minutes"_s, 12 } }, { { u"learner"_s, u"Ayşe"_s } }));
    Store store(dir.path());
    store.store.open();
    store.answer(u"be"_s, true);
    store.answer(u"te"_s, true);
    QVERIFY(store.store.isKept());
    const QJsonObject root = QJsonDocument::fromJson(contentOf(file)).object();
    QCOMPARE(root.value(u"learner"_s).toString(), u"Ayşe"_s);
    const QJsonArray items = root.value(u"items"_s).toArray();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0].toObject().value(u"letter"_s).toString(), u"be"_s);
    QCOMPARE(items[0].toObject().value(u"note"_s).toObject(), note);
    QCOMPARE(items[0].toObject().value(u"asked"_s).toInt(), 4);
    QVERIFY(!items[1].toObject().contains(u"note"_s));
    QCOMPARE(root.value(u"days"_s).toArray()[0].toObject().value(u"minutes"_s).toInt(), 12);
}

void tst_ProgressStore::killedWritesAreClearedAway()
{
    // What a write killed between its two steps leaves: its temporary file under the file's name and six
    // letters or digits, of the progress file and of the answer log when it rewrote itself. Other files
    // beside them stay.
    QTemporaryDir dir;
    const QDir folder(dir.path());
    Store store(dir.path());
    const QString log = QFileInfo(store.store.answerLog().filePath()).fileName();
    writeTo(folder.filePath(u"progress.json"_s), progressWith({}));
    for (const QString &name : QStringList { u"progress.json.tMeqlU"_s, u"progress.json.a1B2c3"_s, log + u".Zq9xW2"_s })
        writeTo(folder.filePath(name), "{\"format\": 1");
    const QStringList kept { u"progress.json.corrupt-20260105-090000"_s, u"progress.json.notes"_s,
        u"progress.json.abcdefg"_s, log, log + u".old"_s };
    for (const QString &name : kept)
        writeTo(folder.filePath(name), "kept");
    store.store.open();
    QVERIFY(store.notices.isEmpty());
    QCOMPARE(askedOf(store.store, u"be"_s), 3);
    QStringList left = folder.entryList(QDir::Files);
    left.sort();
    QStringList expected = kept + QStringList { u"progress.json"_s };
    expected.sort();
    QCOMPARE(left, expected);
}

QTEST_GUILESS_MAIN(tst_ProgressStore)
#include "tst_progressstore.moc"
