// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandcases.h"
#include "content/letters.h"
#include "media/commandlayer.h"
#include "media/loudness.h"
#include "media/soundsystem.h"
#include "ordinaryuser.h"
#include "testsinks.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QtEndian>

#include <gst/gst.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Sends command strings to a CommandLayer and checks the status it returns, while TestSinks stand
// in for the audio output and record what was decoded. A recording goes through open, play and
// close under an alias; the status comes back from sendString, but building, playing and releasing
// are waited for with waitUntilSettled or the QTRY macros. A tone recording, read once in
// initTestCase, is the good file, and damaged files are cut or patched from the same bytes. The
// last tests take the set of built recordings and measure each one.
constexpr auto settleLimit = 10s;
// An upper bound only: the waiting macros return as soon as their condition holds, so a passing
// test does not spend this time.
constexpr int endLimitMs = 10000;

// Gives for example: open "/tmp/tone.wma" alias YeniSes. The path goes in as it is, with any
// quotes it contains, since finding its end is the layer's task.
QString openCommand(const QString &path, const QString &alias = u"YeniSes"_s)
{
    return u"open \""_s + path + u"\" alias "_s + alias;
}

// A missing fixture gives an empty array. initTestCase turns that into a failure, and the data
// functions check the size before they read the header.
QByteArray toneBytes()
{
    QFile file(QStringLiteral(ELIFBA_TONE_FIXTURE));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The seed is fixed, so each run meets the same noise. Only whole 32-bit words are filled: the
// size has to be a multiple of 4, or the last bytes stay uninitialized.
QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(1234);
    generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / qsizetype(sizeof(quint32)));
    return bytes;
}

// An ASF file starts with a 16-byte identifier, followed by the size of the whole header object as
// a little-endian 64-bit number. The array therefore needs at least 24 bytes, which the callers
// check first.
qint64 asfHeaderSize(const QByteArray &recording)
{
    return qFromLittleEndian<qint64>(recording.constData() + 16);
}

struct ManifestEntry
{
    QString name;
    double seconds;
    double loudnessDb;
};

// A line counts only with exactly four fields, which also drops the empty piece after the last
// newline. The length is the second field divided by the third: 11025 over 22050 gives 0.5 s. A
// manifest that cannot be opened gives an empty list, and recordingSetIsComplete then fails.
QList<ManifestEntry> readManifest()
{
    QList<ManifestEntry> entries;
    QFile file(QStringLiteral(ELIFBA_RECORDINGS_MANIFEST));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entries;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 4)
            entries.append(
                { QString::fromUtf8(fields[0]), fields[1].toDouble() / fields[2].toDouble(), fields[3].toDouble() });
    }
    return entries;
}

// Everything that the process writes to its standard error while it lives.
class StandardErrorCapture
{
public:
    // Works on the file descriptor and not on a stream object, so text written by C libraries is
    // caught as well. If the temporary file cannot be opened, nothing is redirected and m_saved
    // stays at -1.
    StandardErrorCapture()
    {
        if (!m_file.open())
            return;
        // Text still buffered from before belongs to the old target and has to leave before the
        // descriptor is switched.
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StandardErrorCapture() { restore(); }
    // The real standard error is put back first, then the file is read from its start, since the
    // writing has left the shared file position at the end.
    QByteArray take()
    {
        restore();
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    // May run twice, from take and again from the destructor: m_saved set to -1 makes the second
    // call do nothing. The flush has to come before dup2, so that buffered text still lands in the
    // file.
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved = -1;
};

} // namespace

// The tests share the temporary folder, the bytes of the tone and the path of its good copy. Each
// test makes its own sinks and its own layer, declared in this order so that the layer is
// destroyed before the sinks it uses.
class tst_CommandLayer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void unknownCommandsDoNothing_data();
    void unknownCommandsDoNothing();
    void commandsForAnAliasNotOpen_data();
    void commandsForAnAliasNotOpen();
    void aliasesMatchWithoutCase_data();
    void aliasesMatchWithoutCase();
    void casesOfEveryPlatform_data();
    void casesOfEveryPlatform();
    void openRefusesFilesThatCannotPlay_data();
    void openRefusesFilesThatCannotPlay();
    void brokenPastTheHeaderStaysQuiet_data();
    void brokenPastTheHeaderStaysQuiet();
    void openAgainUnderTheSameAlias();
    void pathsWithBlanksQuotesAndTurkishLetters_data();
    void pathsWithBlanksQuotesAndTurkishLetters();
    void relativePathInAFolderNamedInNoText();
    void toneDecodesToTheEnd();
    void playAgainStartsFromTheBeginning();
    void closeCutsPlaybackOff();
    void destroyingTheLayerReleasesEveryPipeline();
    void desktopOutputRunsQuietly();
    void recordingSetIsComplete();
    void recordingsDecodeToTheEnd_data();
    void recordingsDecodeToTheEnd();

private:
    QTemporaryDir m_dir;
    QByteArray m_tone;
    QString m_good;
};

void tst_CommandLayer::initTestCase()
{
    // As the program does at start: the first commands below race the warm-up.
    warmUpSound();
    // The fixture is checked here once; if it is missing, Qt Test skips the tests that depend on
    // it.
    m_tone = toneBytes();
    QVERIFY2(m_tone.size() > 1000, ELIFBA_TONE_FIXTURE);
    QVERIFY(m_dir.isValid());
    m_good = m_dir.filePath(u"tone.wma"_s);
    QVERIFY(writeFile(m_good, m_tone));
}

// The syntax is strict: the verb in lower case with no blank before it, one alias and nothing
// after it, and a quoted path. Several rows name a file that would play, so only the form of the
// command can be the reason for refusal.
void tst_CommandLayer::unknownCommandsDoNothing_data()
{
    QTest::addColumn<QString>("command");
    const QString good = m_dir.filePath(u"tone.wma"_s);
    QTest::addRow("empty") << QString();
    QTest::addRow("verb alone") << u"play"_s;
    QTest::addRow("other verb") << u"stop YeniSes"_s;
    QTest::addRow("verb in capitals") << u"PLAY YeniSes"_s;
    QTest::addRow("leading blank") << u" play YeniSes"_s;
    QTest::addRow("two aliases") << u"close YeniSes Other"_s;
    QTest::addRow("flag after alias") << u"play YeniSes wait"_s;
    QTest::addRow("open without quotes") << u"open "_s + good + u" alias YeniSes"_s;
    QTest::addRow("open without alias") << u"open \""_s + good + u"\""_s;
    QTest::addRow("open with empty alias") << u"open \""_s + good + u"\" alias "_s;
    QTest::addRow("open with a type") << u"open \""_s + good + u"\" type mpegvideo alias YeniSes"_s;
    QTest::addRow("open, quote never closed") << u"open \""_s + good + u" alias YeniSes"_s;
}

void tst_CommandLayer::unknownCommandsDoNothing()
{
    QFETCH(QString, command);
    TestSinks sinks;
    CommandLayer layer(sinks.factory());
    // One recording is opened under another alias first, so the test can see that a refused
    // command neither builds a second sink nor disturbs what is open.
    QCOMPARE(layer.sendString(openCommand(m_good, u"Kept"_s)), 0);

    QCOMPARE(layer.sendString(command), int(CommandLayer::UnknownCommand));
    QVERIFY(layer.waitUntilSettled(settleLimit));
    QCOMPARE(sinks.built(), 1);
    // Several of the refused commands tried to open YeniSes. This answer shows that none of them
    // left the alias behind.
    QCOMPARE(layer.sendString(u"play YeniSes"_s), int(CommandLayer::NoSuchAlias));
    QCOMPARE(layer.sendString(u"close Kept"_s), 0);
}

void tst_CommandLayer::commandsForAnAliasNotOpen_data()
{
    QTest::addColumn<QString>("command");
    QTest::addRow("close before the first open") << u"close Yenises"_s;
    QTest::addRow("play without open") << u"play YeniSes"_s;
}

// The command is sent twice, to show that the first failure did not create the alias; nothing is
// built in either case.
void tst_CommandLayer::commandsForAnAliasNotOpen()
{
    QFETCH(QString, command);
    TestSinks sinks;
    CommandLayer layer(sinks.factory());
    QCOMPARE(layer.sendString(command), int(CommandLayer::NoSuchAlias));
    QCOMPARE(layer.sendString(command), int(CommandLayer::NoSuchAlias));
    QVERIFY(layer.waitUntilSettled(settleLimit));
    QCOMPARE(sinks.built(), 0);
}

void tst_CommandLayer::aliasesMatchWithoutCase_data()
{
    QTest::addColumn<QString>("playAlias");
    QTest::addColumn<QString>("closeAlias");
    QTest::addRow("as the drill spells them") << u"YeniSes"_s << u"Yenises"_s;
    QTest::addRow("capitals") << u"YENISES"_s << u"YENISES"_s;
    QTest::addRow("lower case") << u"yenises"_s << u"yeniSES"_s;
}

// Real-time playback keeps the tone running while the alias is closed under another spelling. The
// test waits for the first frames, so that the close meets a recording that really plays.
void tst_CommandLayer::aliasesMatchWithoutCase()
{
    QFETCH(QString, playAlias);
    QFETCH(QString, closeAlias);
    TestSinks sinks;
    CommandLayer layer(sinks.factory(TestSinks::RealTime));
    QCOMPARE(layer.sendString(openCommand(m_good, u"YeniSes"_s)), 0);
    QCOMPARE(layer.sendString(u"play "_s + playAlias), 0);
    QTRY_VERIFY(sinks.last().frames > 0);
    QCOMPARE(layer.sendString(u"close "_s + closeAlias), 0);
    // The release may come after the close has already returned its status, so it is waited for
    // and not read at once.
    QTRY_VERIFY(sinks.last().released);
    // Closed means gone, under every spelling.
    QCOMPARE(layer.sendString(u"close YeniSes"_s), int(CommandLayer::NoSuchAlias));
    QCOMPARE(layer.sendString(u"play "_s + playAlias), int(CommandLayer::NoSuchAlias));
}

void tst_CommandLayer::casesOfEveryPlatform_data()
{
    commandcases::addRows();
}

void tst_CommandLayer::casesOfEveryPlatform()
{
    // The table that the Windows multimedia interface answers alike (tests/windows).
    QTemporaryDir dir;
    TestSinks sinks;
    CommandLayer layer(sinks.factory());
    commandcases::Outcome outcome;
    // The shared table hands over lists of commands. The function given here sends each list in
    // order and returns one status for each command, and the table does the comparing.
    commandcases::run(
        dir.path(), m_tone,
        [&](const QStringList &commands) {
            QList<int> statuses;
            for (const QString &command : commands)
                statuses.append(layer.sendString(command));
            return statuses;
        },
        outcome);
    // A check that fails inside run leaves only that function, so this test has to ask whether it
    // should stop.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(layer.waitUntilSettled(settleLimit));
    if (!outcome.opened)
        QCOMPARE(sinks.built(), 0); // a refused open builds nothing
}

void tst_CommandLayer::openRefusesFilesThatCannotPlay_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("asOrdinaryUser");
    QTest::addColumn<int>("status");
    const QByteArray tone = toneBytes();
    const qint64 header = tone.size() > 24 ? asfHeaderSize(tone) : 0;
    // A null array means that no file is written at all, while the empty but non-null one in the
    // next row makes a file of 0 bytes. The two have to give different statuses.
    QTest::addRow("missing") << u"missing.wma"_s << QByteArray() << false << int(CommandLayer::FileNotFound);
    QTest::addRow("empty") << u"empty.wma"_s << QByteArray("") << false << int(CommandLayer::FileNotPlayable);
    QTest::addRow("text named .wma") << u"text.wma"_s
                                     << QByteArray("elif be te se cim ha\nthis is no recording at all\n") << false
                                     << int(CommandLayer::FileNotPlayable);
    // The size shows whether open can turn down a large file without trouble; the content holds no
    // valid header.
    QTest::addRow("50 MB of random bytes")
        << u"random.wma"_s << randomBytes(50 << 20) << false << int(CommandLayer::FileNotPlayable);
    QTest::addRow("cut inside the header")
        << u"cut.wma"_s << tone.left(header / 2) << false << int(CommandLayer::FileNotPlayable);
    // The header is whole here, but the data object that follows starts with 50 bytes of its own,
    // and only 20 of them are left.
    QTest::addRow("cut before the data") << u"cut.wma"_s << tone.left(header + 20) << false
                                         << int(CommandLayer::FileNotPlayable);
    // The size field at byte 16 is overwritten with twice the file's length: a file of 10000 bytes
    // claims a header of 20000.
    QTest::addRow("header size beyond the file") << u"lying.wma"_s << [&] {
        QByteArray bytes = tone;
        qToLittleEndian<qint64>(qint64(bytes.size()) * 2, bytes.data() + 16);
        return bytes;
    }() << false << int(CommandLayer::FileNotPlayable);
    // The bytes are good and only the permission is missing. The file is there, so the status is
    // that of a file that cannot play, not of one not found.
    QTest::addRow("unreadable") << u"locked.wma"_s << tone << true << int(CommandLayer::FileNotPlayable);
}

void tst_CommandLayer::openRefusesFilesThatCannotPlay()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, asOrdinaryUser);
    QFETCH(int, status);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    if (!bytes.isNull()) {
        QVERIFY(writeFile(path, bytes));
        if (asOrdinaryUser) {
            // The folder lets everybody through; only the file itself is closed to reading.
            QVERIFY(QFile::setPermissions(
                dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther));
            // The owner keeps write permission only. Root could still read the file, which is why
            // the open below runs as an ordinary user.
            QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        }
    }
    TestSinks sinks;
    CommandLayer layer(sinks.factory());
    {
        // The change of user covers the open command alone and is undone at the end of the block,
        // before the good recording is opened.
        std::optional<OrdinaryUser> user;
        if (asOrdinaryUser)
            user.emplace();
        QCOMPARE(layer.sendString(openCommand(path)), status);
    }
    // A refused open must leave nothing behind: no alias to play and no sink built.
    QCOMPARE(layer.sendString(u"play YeniSes"_s), int(CommandLayer::NoSuchAlias));
    QVERIFY(layer.waitUntilSettled(settleLimit));
    QCOMPARE(sinks.built(), 0);
    // The failed open left the alias free.
    QCOMPARE(layer.sendString(openCommand(m_good)), 0);
}

void tst_CommandLayer::brokenPastTheHeaderStaysQuiet_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray tone = toneBytes();
    const qint64 header = tone.size() > 24 ? asfHeaderSize(tone) : 0;
    // Keeps the header and half of what follows. With a header of 5000 bytes in a file of 15000,
    // the first 10000 remain.
    QTest::addRow("cut in the middle of the data") << tone.left(header + (tone.size() - header) / 2);
    // The 50 bytes after the header are the fixed start of the data object, so the noise begins
    // where the packets would. The larger row below gives the decoder much more of it to get
    // through within the time limit.
    QTest::addRow("noise after the header") << tone.left(header + 50) + randomBytes(64 << 10);
    QTest::addRow("noise after the header, 50 MB") << tone.left(header + 50) + randomBytes(50 << 20);
}

void tst_CommandLayer::brokenPastTheHeaderStaysQuiet()
{
    // Such files pass the checks that open makes; what the decoder finds later must neither stall nor
    // crash anything, and the layer goes on playing the next recording.
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"broken.wma"_s);
    QVERIFY(writeFile(path, bytes));
    TestSinks sinks;
    CommandLayer layer(sinks.factory());
    QCOMPARE(layer.sendString(openCommand(path)), 0);
    QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
    QVERIFY(layer.waitUntilSettled(settleLimit));
    // The alias is still open although its playback went wrong, so the close has to succeed.
    QCOMPARE(layer.sendString(u"close Yenises"_s), 0);
    QTRY_VERIFY(sinks.last().released);

    QCOMPARE(layer.sendString(openCommand(m_good)), 0);
    QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
    QTRY_COMPARE_WITH_TIMEOUT(sinks.last().ends.load(), 1, endLimitMs);
}

// The two recordings differ in length, and the length of what reached the sink tells which of them
// was played.
void tst_CommandLayer::openAgainUnderTheSameAlias()
{
    // The alias names one recording: a second open under it fails and leaves the first one in place.
    QTemporaryDir dir;
    const QString other = dir.filePath(u"short.wma"_s);
    QVERIFY(QFile::copy(QStringLiteral(ELIFBA_RECORDINGS_DIR "/be.wma"), other));
    TestSinks sinks;
    CommandLayer layer(sinks.factory());
    QCOMPARE(layer.sendString(openCommand(m_good, u"YeniSes"_s)), 0);
    // The second alias differs in its capitals only, so it is the same alias and the open is
    // refused, although the file itself is good.
    QCOMPARE(layer.sendString(openCommand(other, u"yenises"_s)), int(CommandLayer::AliasInUse));
    QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
    QTRY_COMPARE_WITH_TIMEOUT(sinks.last().ends.load(), 1, endLimitMs);
    QCOMPARE(sinks.built(), 1);
    QVERIFY2(std::abs(sinks.last().seconds() - ELIFBA_TONE_SECONDS) < 0.2, "the first recording played");

    QCOMPARE(layer.sendString(u"close Yenises"_s), 0);
    QCOMPARE(layer.sendString(openCommand(other, u"yenises"_s)), 0);
    QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
    // The first sink has already counted one end. Only when the second one is built does last()
    // mean the new recording; before that, the check for one end would pass on the old one.
    QVERIFY(layer.waitUntilSettled(settleLimit));
    QCOMPARE(sinks.built(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(sinks.last().ends.load(), 1, endLimitMs);
    QVERIFY(sinks.last().seconds() < 1.0);
}

void tst_CommandLayer::pathsWithBlanksQuotesAndTurkishLetters_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("fileName");
    QTest::addRow("blanks") << u"Program Files/Elifba  2"_s << u"be.wma"_s;
    QTest::addRow("Turkish letters") << u"Öğrenci/Masaüstü/Elifba"_s << u"ğayın.wma"_s;
    QTest::addRow("both, and ş and ı") << u"Şimdi ılık su/yanlış dosya"_s << u"şın ı.wma"_s;
    // In a URI "%" starts an escape, "#" a fragment and "?" a query. A path turned into a URI
    // without escaping would lose its end here or name another file.
    QTest::addRow("characters a URI escapes") << u"100% #1 ?a=b&c"_s << u"[ses];.wma"_s;
    QTest::addRow("trailing blank") << u"Elifba /sesler "_s << u"elif.wma"_s;
    // A Linux name may hold quotes: the path runs to the last quote before the alias.
    QTest::addRow("quotes in a folder name") << u"Elifba \"yeni\""_s << u"tone.wma"_s;
    // The command holds the text for quote and alias twice. Cut at the first, the path would end
    // in "x"; only the last one gives the real file.
    QTest::addRow("quote and alias in a folder name") << u"x\" alias YeniSes"_s << u"tone.wma"_s;
    QTest::addRow("quote at the end of a folder name") << u"Elifba\""_s << u"tone.wma"_s;
    QTest::addRow("quote in the file name") << u"sesler"_s << u"\"elif\".wma"_s;
}

void tst_CommandLayer::pathsWithBlanksQuotesAndTurkishLetters()
{
    QFETCH(QString, folder);
    QFETCH(QString, fileName);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(folder));
    // The path is joined by hand, so the blanks and quotes of the row reach both the file system
    // and the command unchanged.
    const QString path = dir.path() + u'/' + folder + u'/' + fileName;
    QVERIFY(writeFile(path, m_tone));
    TestSinks sinks;
    CommandLayer layer(sinks.factory());
    QCOMPARE(layer.sendString(openCommand(path)), 0);
    QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
    // An end alone could also come from an empty stream, so the frames are checked as well.
    QTRY_COMPARE_WITH_TIMEOUT(sinks.last().ends.load(), 1, endLimitMs);
    QVERIFY(sinks.last().frames > 0);
}

void tst_CommandLayer::relativePathInAFolderNamedInNoText()
{
    // The drill works inside a folder whose name is no UTF-8 ("Alıştırma" in code page 857) and names its
    // recordings relative to it: the path reaches GStreamer with the folder's own bytes.
    QTemporaryDir dir;
    // The bytes 8D and 9F cannot stand in these places in UTF-8. The folder is therefore made and
    // entered with system calls on raw bytes, as a QString could not carry its name.
    const QByteArray folder = QFile::encodeName(dir.path()) + "/Al\x8D\x9Ft\x8Drma";
    QVERIFY(::mkdir(folder.constData(), 0700) == 0);
    QByteArray saved(4096, '\0');
    QVERIFY(::getcwd(saved.data(), saved.size()));
    QVERIFY(::chdir(folder.constData()) == 0);
    // Goes back even when a check fails, so later tests start from the usual folder. Declared
    // after the temporary directory, it runs before that one is removed, and the process no longer
    // stands inside it.
    const auto back = qScopeGuard([&] { QVERIFY(::chdir(saved.constData()) == 0); });
    QVERIFY(writeFile(u"tone.wma"_s, m_tone));
    TestSinks sinks;
    CommandLayer layer(sinks.factory());
    QCOMPARE(layer.sendString(openCommand(u"./tone.wma"_s)), 0);
    QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
    QTRY_COMPARE_WITH_TIMEOUT(sinks.last().ends.load(), 1, endLimitMs);
    QVERIFY(sinks.last().frames > 0);
}

// Compares the decoded length with the known length of the tone, which would show audio lost at
// the start or the end of decoding.
void tst_CommandLayer::toneDecodesToTheEnd()
{
    // The tone was encoded by the recordings tool, exactly as the letter names are.
    TestSinks sinks;
    CommandLayer layer(sinks.factory());
    QCOMPARE(layer.sendString(openCommand(m_good)), 0);
    QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
    QTRY_COMPARE_WITH_TIMEOUT(sinks.last().ends.load(), 1, endLimitMs);
    const double seconds = sinks.last().seconds();
    // WMA fills its last frame of 2048 samples: up to 93 ms more at 22050 Hz, never less.
    QVERIFY2(seconds >= ELIFBA_TONE_SECONDS - 0.001 && seconds < ELIFBA_TONE_SECONDS + 0.1,
        qPrintable(QString::number(seconds)));
}

void tst_CommandLayer::playAgainStartsFromTheBeginning()
{
    TestSinks sinks;
    CommandLayer layer(sinks.factory());
    QCOMPARE(layer.sendString(openCommand(m_good)), 0);
    QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
    QTRY_COMPARE_WITH_TIMEOUT(sinks.last().ends.load(), 1, endLimitMs);
    // The frames of one whole playback are the measure for the second. The sink adds up over both,
    // so about twice this number is expected.
    const qint64 once = sinks.last().frames;
    // A finished recording stays open, and plays again whole.
    QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
    QTRY_COMPARE_WITH_TIMEOUT(sinks.last().ends.load(), 2, endLimitMs);
    QCOMPARE(sinks.built(), 1);
    // Allows 5 percent of one playback: with 22050 frames, the sum may differ from 44100 by less
    // than 1102.
    QVERIFY2(std::abs(sinks.last().frames - 2 * once) < once / 20, qPrintable(QString::number(sinks.last().frames)));
}

void tst_CommandLayer::closeCutsPlaybackOff()
{
    TestSinks sinks;
    // At full speed the whole tone could be decoded before the close arrives; in real time there
    // is something left to cut off.
    CommandLayer layer(sinks.factory(TestSinks::RealTime));
    QCOMPARE(layer.sendString(openCommand(m_good)), 0);
    QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
    QTRY_VERIFY(sinks.last().frames > 0);
    QCOMPARE(layer.sendString(u"close Yenises"_s), 0);
    QTRY_VERIFY(sinks.last().released);
    // No end may have been reported: a recording that is closed stops, and does not run out first.
    // Less than half of the tone may have come through.
    QCOMPARE(sinks.last().ends.load(), 0);
    QVERIFY2(sinks.last().seconds() < ELIFBA_TONE_SECONDS / 2, qPrintable(QString::number(sinks.last().seconds())));
}

// Three recordings are playing and a fourth is only open when the layer goes out of scope. No
// close is sent, so the layer's destructor has to release all four.
void tst_CommandLayer::destroyingTheLayerReleasesEveryPipeline()
{
    TestSinks sinks;
    {
        CommandLayer layer(sinks.factory(TestSinks::RealTime));
        for (const QString &alias : { u"Bir"_s, u"Iki"_s, u"Uc"_s }) {
            QCOMPARE(layer.sendString(openCommand(m_good, alias)), 0);
            QCOMPARE(layer.sendString(u"play "_s + alias), 0);
        }
        QCOMPARE(layer.sendString(openCommand(m_good, u"NeverPlayed"_s)), 0);
        // Waits until the work for all four is done, so that the count of sinks below is final
        // before the layer is destroyed.
        QVERIFY(layer.waitUntilSettled(settleLimit));
    }
    QCOMPARE(sinks.built(), 4);
    // GStreamer's own streaming threads may hold the last reference a moment after the layer is gone.
    QTRY_VERIFY_WITH_TIMEOUT(sinks.allReleased(), 2000);
}

void tst_CommandLayer::desktopOutputRunsQuietly()
{
    // Whatever this machine has, a sound server or nothing at all (CI), the desktop layer answers the
    // same, stalls nothing and writes nothing on the standard error but the one line that tells of a
    // missing audio output, if the warm-up has not written it already.
    StandardErrorCapture capture;
    {
        CommandLayer layer;
        QCOMPARE(layer.sendString(u"close Yenises"_s), int(CommandLayer::NoSuchAlias));
        QCOMPARE(layer.sendString(openCommand(QStringLiteral(ELIFBA_RECORDINGS_DIR "/ğayın.wma"))), 0);
        QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
        QVERIFY(layer.waitUntilSettled(settleLimit));
        QCOMPARE(layer.sendString(u"close Yenises"_s), 0);
        QCOMPARE(layer.sendString(openCommand(m_dir.filePath(u"missing.wma"_s))), int(CommandLayer::FileNotFound));
        QCOMPARE(layer.sendString(u"play YeniSes"_s), int(CommandLayer::NoSuchAlias));
        QVERIFY(layer.waitUntilSettled(settleLimit));
    }
    // Read after the block, so that anything written while the layer is being destroyed is
    // included. The one line allowed is then cut out, and nothing may remain.
    QByteArray written = capture.take();
    written.replace("elifba: no audio output could be opened; the letter names stay silent until one can be\n", "");
    QCOMPARE(written, QByteArray());
}

// Compares sorted lists of the letter names, the files in the folder and the manifest. A missing,
// an extra or a doubled entry makes the lists differ, and sorting takes away the differences in
// order between the sources.
void tst_CommandLayer::recordingSetIsComplete()
{
    QStringList expected;
    for (const QString &name : letterNames())
        expected.append(name + u".wma");
    expected.sort();
    // The names' set: the words' recordings have a folder of their own.
    QStringList found = QDir(QStringLiteral(ELIFBA_RECORDINGS_DIR)).entryList(QDir::Files);
    found.sort();
    QCOMPARE(found, expected);
    QStringList listed;
    for (const ManifestEntry &entry : readManifest())
        listed.append(entry.name + u".wma");
    listed.sort();
    QCOMPARE(listed, expected);
}

// Makes one row for each manifest entry, so a failure names the recording. The expected length and
// loudness come from the manifest and are not measured here.
void tst_CommandLayer::recordingsDecodeToTheEnd_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("loudnessDb");
    for (const ManifestEntry &entry : readManifest())
        QTest::addRow("%s", qPrintable(entry.name)) << entry.name << entry.seconds << entry.loudnessDb;
}

void tst_CommandLayer::recordingsDecodeToTheEnd()
{
    // Every built recording plays through the layer to its end, as long as the tool made it and as loud
    // as the rest of the set.
    QFETCH(QString, name);
    QFETCH(double, seconds);
    QFETCH(double, loudnessDb);
    TestSinks sinks;
    // The samples themselves are kept, since the loudness is worked out from them after playback.
    CommandLayer layer(sinks.factory(TestSinks::KeepSamples));
    QCOMPARE(layer.sendString(openCommand(QStringLiteral(ELIFBA_RECORDINGS_DIR) + u'/' + name + u".wma")), 0);
    QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
    QTRY_COMPARE_WITH_TIMEOUT(sinks.last().ends.load(), 1, endLimitMs);
    SinkRecord &playback = sinks.last();
    // The lower margin of 1 ms covers rounding, and the upper one of 0.1 s the padding of the last
    // WMA frame.
    QVERIFY2(playback.seconds() >= seconds - 0.001 && playback.seconds() < seconds + 0.1,
        qPrintable(u"%1 s decoded of %2 s"_s.arg(playback.seconds()).arg(seconds)));
    // Measured as the recordings tool measures the set.
    const double decodedDb = voicedLoudnessDb(playback.samples(), playback.rate);
    // The loudness may differ by less than 1 dB from the manifest's value, as WMA does not give
    // back the exact samples that were encoded.
    QVERIFY2(
        std::abs(decodedDb - loudnessDb) < 1.0, qPrintable(u"%1 dB, the set %2 dB"_s.arg(decodedDb).arg(loudnessDb)));
}

// No widget is used here, so the tests run without a GUI application and need no display.
QTEST_GUILESS_MAIN(tst_CommandLayer)
#include "tst_commandlayer.moc"
