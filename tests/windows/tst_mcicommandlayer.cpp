// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandcases.h"
#include "content/assetpaths.h"
#include "media/mcicommandlayer.h"
#include "media/voicetake.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Under Wine the first open of a process takes seconds.
constexpr auto settleLimit = 30s;

// One command with what came back for it. Status 0 means success; the reply carries text such as
// the mode or the length.
struct Answer
{
    QString command;
    unsigned status;
    QString reply;
};

// A layer together with what the platform answered it, in the order it answered.
class ObservedLayer
{
public:
    // The callback runs on the layer's own thread, so it appends under the mutex that run() also
    // takes.
    ObservedLayer()
        : m_layer(
            std::make_unique<MciCommandLayer>([this](const QString &command, unsigned status, const QString &reply) {
                std::lock_guard lock(m_mutex);
                m_answers.append({ command, status, reply });
            }))
    { }
    ~ObservedLayer() { m_layer.reset(); } // joins the thread before the answers go

    MciCommandLayer &layer() { return *m_layer; }

    // Sends the commands, each taken at once, and gives the platform's answers once all are carried out.
    QList<Answer> run(const QStringList &commands)
    {
        // An empty result stands for failure: a command was not taken, or the layer did not settle
        // in time. Callers notice it by comparing the number of answers.
        for (const QString &command : commands) {
            if (m_layer->sendString(command) != MciCommandLayer::Taken)
                return {};
        }
        if (!m_layer->waitUntilSettled(settleLimit))
            return {};
        // Locked only after the wait. The callback needs this mutex to store an answer, so waiting
        // with it held would keep the layer from settling.
        std::lock_guard lock(m_mutex);
        // Leaves an empty list behind, so the next run starts without these answers.
        return std::exchange(m_answers, {});
    }
    Answer runOne(const QString &command)
    {
        const QList<Answer> answers = run({ command });
        // The made-up status is non-zero, so a missing answer fails the checks for 0 and "no
        // answer" shows why.
        return answers.size() == 1 ? answers.front() : Answer { command, ~0u, u"no answer"_s };
    }

private:
    std::mutex m_mutex;
    QList<Answer> m_answers;
    // Declared last so that the mutex and the list exist before the layer's thread can call back.
    std::unique_ptr<MciCommandLayer> m_layer;
};

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(QStringLiteral(ELIFBA_TEST_DRIVE) + path);
}

// Gives an empty array if the fixture cannot be opened; initTestCase turns that into a failure
// naming the file.
QByteArray toneBytes()
{
    QFile file(nativePath(QStringLiteral(ELIFBA_TONE_FIXTURE)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The quotes keep a path with blanks together as one argument of the command.
QString openCommand(const QString &path, const QString &alias = u"YeniSes"_s)
{
    return u"open \""_s + path + u"\" alias "_s + alias;
}

} // namespace

// The Windows multimedia command interface as the drill uses it, through the layer that hands it the
// command strings unchanged on a thread of its own.
class tst_MciCommandLayer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void casesOfEveryPlatform_data();
    void casesOfEveryPlatform();
    void recordingOpensPlaysAndCloses();
    void commandsGoOutUnchangedInTheirOrder();
    void pathsWithBlanksAndTurkishLetters_data();
    void pathsWithBlanksAndTurkishLetters();
    void builtRecordingsOpen_data();
    void builtRecordingsOpen();
    void destroyingTheLayerClosesEverything();
    void aCommandThatNeverReturnsDoesNotHoldUpTheEnd();
    void recordingsFromEitherFolder_data();
    void recordingsFromEitherFolder();

private:
    // Shared by the tests of this class, which therefore use different file names in it.
    QTemporaryDir m_dir;
    QByteArray m_tone;
};

// Runs once before the tests. If a check fails here QtTest skips the rest, so they can rely on
// m_tone and m_dir.
void tst_MciCommandLayer::initTestCase()
{
    m_tone = toneBytes();
    QVERIFY2(m_tone.size() > 1000, ELIFBA_TONE_FIXTURE);
    QVERIFY(m_dir.isValid());
}

void tst_MciCommandLayer::casesOfEveryPlatform_data()
{
    commandcases::addRows();
}

void tst_MciCommandLayer::casesOfEveryPlatform()
{
    // The table that the GStreamer layer answers alike on Linux (tst_commandlayer).
    QTemporaryDir dir;
    // Declared after the folder and so destroyed before it: the recordings are closed by the time
    // the folder is removed, as Windows does not delete files that are held open.
    ObservedLayer observed;
    commandcases::Outcome outcome;
    commandcases::run(
        dir.path(), m_tone,
        [&](const QStringList &commands) {
            QList<int> statuses;
            // statuses.size() is the index of the answer at hand, so each answer is matched with
            // the command sent in that place. An answer to another command, or one too many,
            // becomes -1.
            for (const Answer &answer : observed.run(commands))
                statuses.append(answer.command == commands.value(statuses.size()) ? int(answer.status) : -1);
            return statuses;
        },
        outcome);
    // A failed check inside commandcases::run returns only from that helper, so the failure has to
    // be asked for here.
    if (QTest::currentTestFailed())
        return;
    // Whatever the case left open under the alias shows in its status.
    QCOMPARE(observed.runOne(u"status YeniSes mode"_s).status == 0, outcome.leftOpen);
}

void tst_MciCommandLayer::recordingOpensPlaysAndCloses()
{
    const QString path = QDir::toNativeSeparators(m_dir.filePath(u"tone.wma"_s));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(m_tone) == m_tone.size());
    // Closed before the open command so that the whole tone is on disk when the platform reads it.
    file.close();
    ObservedLayer observed;
    QCOMPARE(observed.runOne(openCommand(path)).status, 0u);
    // Without "wait" the command returns while the sound is still running, which lets the next
    // query see "playing".
    QCOMPARE(observed.runOne(u"play YeniSes"_s).status, 0u);
    const Answer playing = observed.runOne(u"status YeniSes mode"_s);
    QCOMPARE(playing.status, 0u);
    QCOMPARE(playing.reply, u"playing"_s);
    // The alias was opened as YeniSes. The platform ignores case in it, so this spelling closes
    // the same recording, as the failing status query afterwards confirms.
    QCOMPARE(observed.runOne(u"close Yenises"_s).status, 0u);
    QVERIFY(observed.runOne(u"status YeniSes mode"_s).status != 0);
}

void tst_MciCommandLayer::commandsGoOutUnchangedInTheirOrder()
{
    // Each command is taken at once and reaches the platform as it was written, in the order sent.
    QStringList commands;
    // Makes 30 commands. The file is not created, and the statuses are left out of the comparison;
    // what counts is the text and the order.
    for (int turn = 0; turn < 10; ++turn)
        commands << u"close Yenises"_s << openCommand(QDir::toNativeSeparators(m_dir.filePath(u"nowhere.wma"_s)))
                 << u"play YeniSes"_s;
    ObservedLayer observed;
    const QList<Answer> answers = observed.run(commands);
    QCOMPARE(answers.size(), commands.size());
    for (int i = 0; i < commands.size(); ++i)
        QCOMPARE(answers.at(i).command, commands.at(i));
}

void tst_MciCommandLayer::pathsWithBlanksAndTurkishLetters_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("fileName");
    // The two blanks before the 2 are deliberate: a layer that squeezed blanks together would miss
    // the file.
    QTest::addRow("blanks") << u"Program Files/Elifba  2"_s << u"be.wma"_s;
    QTest::addRow("Turkish letters") << u"Öğrenci/Masaüstü/Elifba"_s << u"ğayın.wma"_s;
    QTest::addRow("both, and ş and ı") << u"Şimdi ılık su/yanlış dosya"_s << u"şın ı.wma"_s;
}

void tst_MciCommandLayer::pathsWithBlanksAndTurkishLetters()
{
    // The wide interface takes any Unicode path, beyond what the ANSI code page holds.
    QFETCH(QString, folder);
    QFETCH(QString, fileName);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(folder));
    const QString path = QDir::toNativeSeparators(dir.path() + u'/' + folder + u'/' + fileName);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(m_tone) == m_tone.size());
    file.close();
    ObservedLayer observed;
    const QList<Answer> answers = observed.run({ openCommand(path), u"play YeniSes"_s, u"close Yenises"_s });
    // Checked before the loop, which would pass over an empty list without a complaint.
    QCOMPARE(answers.size(), 3);
    for (const Answer &answer : answers)
        QVERIFY2(answer.status == 0, qPrintable(answer.command + u" gave "_s + QString::number(answer.status)));
}

void tst_MciCommandLayer::builtRecordingsOpen_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : { "elif", "ğayın", "şın", "lamelif" })
        QTest::addRow("%s", name) << QString::fromUtf8(name);
}

void tst_MciCommandLayer::builtRecordingsOpen()
{
    QFETCH(QString, name);
    const QString path = nativePath(QStringLiteral(ELIFBA_RECORDINGS_DIR) + u'/' + name + u".wma"_s);
    ObservedLayer observed;
    const QList<Answer> answers = observed.run({ openCommand(path), u"status YeniSes length"_s, u"close Yenises"_s });
    QCOMPARE(answers.size(), 3);
    QCOMPARE(answers.at(0).status, 0u);
    QCOMPARE(answers.at(1).status, 0u);
    // toInt() gives 0 for text that is not a number, so this rejects an unreadable reply as well
    // as a zero length.
    QVERIFY2(answers.at(1).reply.toInt() > 0, qPrintable(answers.at(1).reply)); // in milliseconds
    QCOMPARE(answers.at(2).status, 0u);
}

void tst_MciCommandLayer::destroyingTheLayerClosesEverything()
{
    const QString path = QDir::toNativeSeparators(m_dir.filePath(u"kept.wma"_s));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(m_tone) == m_tone.size());
    file.close();
    {
        // This layer ends with the recording open and playing, without a close command. The second
        // layer must then find the alias gone.
        ObservedLayer first;
        QCOMPARE(first.runOne(openCommand(path, u"Kept"_s)).status, 0u);
        QCOMPARE(first.runOne(u"play Kept"_s).status, 0u);
    }
    ObservedLayer second;
    QVERIFY(second.runOne(u"status Kept mode"_s).status != 0);
}

void tst_MciCommandLayer::aCommandThatNeverReturnsDoesNotHoldUpTheEnd()
{
    // A platform whose open stays out until the test lets it go, after the layer has ended.
    auto opened = std::make_shared<std::promise<void>>();
    auto letGo = std::make_shared<std::promise<void>>();
    const std::shared_future<void> letGone = letGo->get_future().share();
    auto told = std::make_shared<std::atomic<int>>(0);
    {
        MciCommandLayer layer([told](const QString &, unsigned, const QString &) { ++*told; },
            [opened, letGone](const wchar_t *command, wchar_t *, unsigned) {
                if (QString::fromWCharArray(command).startsWith(u"open"_s))
                    opened->set_value();
                letGone.wait();
                return 0u;
            });
        QCOMPARE(layer.sendString(openCommand(u"C:\\stuck.wma"_s)), int(MciCommandLayer::Taken));
        QCOMPARE(opened->get_future().wait_for(settleLimit), std::future_status::ready);
    } // the layer's end returns, leaving the thread to the platform
    letGo->set_value();
    // The thread ends once the platform comes back, and lets go of the observer without calling it.
    QTRY_VERIFY_WITH_TIMEOUT(told.use_count() == 1, int(std::chrono::milliseconds(settleLimit).count()));
    QCOMPARE(told->load(), 0);
}

void tst_MciCommandLayer::recordingsFromEitherFolder_data()
{
    commandcases::addFolderRows();
}

void tst_MciCommandLayer::recordingsFromEitherFolder()
{
    // The file the drill looks up for a name, in the user's folder or the program's, plays, WAV or WMA.
    QFETCH(bool, own);
    QFETCH(QString, fileName);
    QTemporaryDir program, user;
    const QString folder = QDir::toNativeSeparators((own ? user : program).path());
    const QString path = folder + u'\\' + (own ? QString() : u"sesler\\"_s) + fileName;
    voice::Take tone;
    tone.samples.resize(std::size_t(tone.sampleRate / 2));
    for (std::size_t i = 0; i < tone.samples.size(); ++i)
        tone.samples[i] = (i / 50) % 2 ? 0.2f : -0.2f;
    const QByteArray bytes = fileName.endsWith(u".wav"_s) ? voice::encodeWav(tone) : m_tone;
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    QCOMPARE(assets::findLetterRecording(
                 QDir::toNativeSeparators(program.path()), QDir::toNativeSeparators(user.path()), u"be"_s),
        path);
    ObservedLayer observed;
    const QList<Answer> answers = observed.run({ openCommand(path), u"play YeniSes"_s, u"close Yenises"_s });
    QCOMPARE(answers.size(), 3);
    for (const Answer &answer : answers)
        QVERIFY2(answer.status == 0, qPrintable(answer.command + u" gave "_s + QString::number(answer.status)));
}

QTEST_GUILESS_MAIN(tst_MciCommandLayer)
#include "tst_mcicommandlayer.moc"
