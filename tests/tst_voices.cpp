// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A teacher's own recordings: the take made ready (trimmed, levelled, saved whole), the user's folder
// before the program folder, handing the set on, the Sesler window over a recorder of the test's, and
// (under tools/pulseserver.sh) the GStreamer recorder taking a shipped name from a null sink's monitor.

#include "commandcases.h"
#include "content/assetpaths.h"
#include "drillfixture.h"
#include "media/commandlayer.h"
#include "media/gstvoicerecorder.h"
#include "media/loudness.h"
#include "media/shippedloudness.h"
#include "media/uservoices.h"
#include "media/voicetake.h"
#include "recordercases.h"
#include "ui/voiceswindow.h"
#include "writefaults.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Silence, then a tone shaped like a spoken syllable, then silence; with a floor of noise at noiseDb.
voice::Take spokenTone(double leadSeconds, double voiceSeconds, double tailSeconds, double peak, double noiseDb)
{
    voice::Take take;
    const int rate = take.sampleRate;
    const auto lead = std::size_t(leadSeconds * rate), voiced = std::size_t(voiceSeconds * rate);
    take.samples.resize(lead + voiced + std::size_t(tailSeconds * rate));
    const double noise = std::pow(10.0, noiseDb / 20.0);
    quint32 seed = 1;
    for (std::size_t i = 0; i < take.samples.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        double sample = noise * (double(seed >> 8) / double(1u << 24) - 0.5) * 2.0;
        if (i >= lead && i < lead + voiced) {
            const double t = double(i - lead) / double(voiced);
            sample += peak * std::sin(std::numbers::pi * t) * std::sin(2 * std::numbers::pi * 220.0 * double(i) / rate);
        }
        take.samples[i] = float(sample);
    }
    return take;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A recorder the test drives: what it gives at stop, and whether it has an input.
class ScriptedRecorder final : public VoiceRecorder
{
public:
    void checkInput() override { Q_EMIT inputChecked(unavailable); }
    bool start() override
    {
        recording = true;
        return true;
    }
    std::optional<voice::Take> stop() override
    {
        if (!recording)
            return std::nullopt;
        recording = false;
        return next;
    }
    void cancel() override { recording = false; }
    bool isRecording() const override { return recording; }
    QString unavailable;
    voice::Take next;
    bool recording = false;
};

} // namespace

class TestVoices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void preparedTake_data();
    void preparedTake();
    void silenceIsRefused_data();
    void silenceIsRefused();
    void wavRoundTrip();
    void drillLooksInTheUsersFolderFirst();
    void recordingsFromEitherFolder_data();
    void recordingsFromEitherFolder();
    void savedWholeOrNotAtAll();
    void folderThatCannotBeMade();
    void exportThenImport();
    void windowRecordsAndRestores();
    void windowWithoutInput();
    void writeFaultToldOnce_data();
    void writeFaultToldOnce();
    void closedMidTake();
    void recorderCases_data();
    void recorderCases();
    void noSourceAtAll();
};

void TestVoices::preparedTake_data()
{
    QTest::addColumn<double>("lead");
    QTest::addColumn<double>("voiced");
    QTest::addColumn<double>("peak");
    QTest::addColumn<double>("noiseDb");
    QTest::addColumn<bool>("quiet");
    QTest::addRow("clean") << 0.8 << 0.6 << 0.5 << -90.0 << false;
    QTest::addRow("room noise") << 0.4 << 1.2 << 0.3 << -55.0 << false;
    QTest::addRow("far from the microphone") << 1.0 << 0.5 << 0.008 << -75.0 << true;
    QTest::addRow("loud") << 0.2 << 0.9 << 0.98 << -70.0 << false;
}

void TestVoices::preparedTake()
{
    QFETCH(double, lead);
    QFETCH(double, voiced);
    QFETCH(double, peak);
    QFETCH(double, noiseDb);
    QFETCH(bool, quiet);
    const double target = shippedLoudnessDb();
    const voice::Prepared prepared = voice::prepareTake(spokenTone(lead, voiced, 1.0, peak, noiseDb), target);
    QVERIFY(!prepared.silent);
    QCOMPARE(prepared.quiet, quiet);
    // The tone's quiet ends lie below the trim's threshold: what is kept is the voice with its short lead
    // and tail, never more than 100 ms of silence at either end.
    const double kept = prepared.take.seconds();
    QVERIFY2(kept <= voiced + 0.2 && kept >= voiced * 0.6, qPrintable(u"kept %1 s of %2 s"_s.arg(kept).arg(voiced)));
    const double loudness = voicedLoudnessDb(prepared.take.samples, prepared.take.sampleRate);
    QVERIFY2(std::abs(loudness - target) <= 1.0, qPrintable(u"%1 dB, target %2 dB"_s.arg(loudness).arg(target)));
    for (float sample : prepared.take.samples)
        QVERIFY(std::abs(sample) < 1.0f);
}

void TestVoices::silenceIsRefused_data()
{
    QTest::addColumn<double>("noiseDb");
    QTest::addRow("digital silence") << -200.0;
    QTest::addRow("a quiet room") << -60.0;
    QTest::addRow("steady hum") << -30.0;
}

void TestVoices::silenceIsRefused()
{
    QFETCH(double, noiseDb);
    const voice::Prepared prepared = voice::prepareTake(spokenTone(1.0, 0.0, 1.0, 0.0, noiseDb), -18.0);
    QVERIFY(prepared.silent);
    QVERIFY(voice::prepareTake(voice::Take {}, -18.0).silent);
}

void TestVoices::wavRoundTrip()
{
    const voice::Take take = spokenTone(0.1, 0.3, 0.1, 0.5, -90);
    const QByteArray bytes = voice::encodeWav(take);
    const auto decoded = voice::decodeWav(bytes);
    QVERIFY(decoded);
    QCOMPARE(decoded->sampleRate, take.sampleRate);
    QCOMPARE(decoded->samples.size(), take.samples.size());
    for (std::size_t i = 0; i < take.samples.size(); i += 97)
        QVERIFY(std::abs(decoded->samples[i] - take.samples[i]) < 1e-4f);
    QVERIFY(!voice::decodeWav(bytes.first(30)));
    QVERIFY(!voice::decodeWav("RIFF\x10\0\0\0WAVEjunkjunk"_ba));
    QVERIFY(!voice::decodeWav(readAll(QStringLiteral(ELIFBA_RECORDINGS_DIR "/elif.wma"))));
    QVERIFY(voice::looksLikeWma(readAll(QStringLiteral(ELIFBA_RECORDINGS_DIR "/elif.wma"))));
    QVERIFY(!voice::looksLikeWma(bytes));
    // The drill's sound layer opens a saved recording as it opens a shipped one.
    QTemporaryDir folder;
    writeFile(folder.filePath(u"be.wav"_s), bytes);
    writeFile(folder.filePath(u"te.wav"_s), "RIFF\x10\0\0\0WAVEjunk"_ba);
    CommandLayer layer([] { return nullptr; });
    QCOMPARE(layer.sendString(u"open \""_s + folder.filePath(u"be.wav"_s) + u"\" alias A"_s), int(CommandLayer::Done));
    QCOMPARE(layer.sendString(u"open \""_s + folder.filePath(u"te.wav"_s) + u"\" alias B"_s),
        int(CommandLayer::FileNotPlayable));
}

void TestVoices::drillLooksInTheUsersFolderFirst()
{
    QTemporaryDir app, user;
    const QString appFolder = QDir::toNativeSeparators(app.path());
    const QString userFolder = QDir::toNativeSeparators(user.path());
    const QString shipped = assets::letterRecordingPath(appFolder, u"be"_s);
    // With nothing of the user's, the shipped file's path, present or not, as ever.
    QCOMPARE(assets::findLetterRecording(appFolder, userFolder, u"be"_s), shipped);
    writeFile(shipped, "x"_ba);
    QCOMPARE(assets::findLetterRecording(appFolder, userFolder, u"be"_s), shipped);
    const QString handWav = QDir(app.path()).filePath(u"sesler/be.wav"_s);
    writeFile(handWav, "x"_ba);
    QCOMPARE(assets::findLetterRecording(appFolder, userFolder, u"be"_s), QDir::toNativeSeparators(handWav));
    writeFile(user.filePath(u"be.wma"_s), "x"_ba);
    QCOMPARE(assets::findLetterRecording(appFolder, userFolder, u"be"_s),
        QDir::toNativeSeparators(user.filePath(u"be.wma"_s)));
    writeFile(user.filePath(u"be.wav"_s), "x"_ba);
    QCOMPARE(assets::findLetterRecording(appFolder, userFolder, u"be"_s),
        QDir::toNativeSeparators(user.filePath(u"be.wav"_s)));
    // Name by name: another name still comes from the program folder.
    QCOMPARE(
        assets::findLetterRecording(appFolder, userFolder, u"te"_s), assets::letterRecordingPath(appFolder, u"te"_s));
}

void TestVoices::recordingsFromEitherFolder_data()
{
    commandcases::addFolderRows();
}

void TestVoices::recordingsFromEitherFolder()
{
    // The file the drill looks up for a name, in the user's folder or the program's, opens, WAV or WMA
    // (as the Windows command layer's test plays it there).
    QFETCH(bool, own);
    QFETCH(QString, fileName);
    QTemporaryDir program, user;
    const QString path = own ? user.filePath(fileName) : program.filePath(u"sesler/"_s + fileName);
    writeFile(path,
        fileName.endsWith(u".wav"_s) ? voice::encodeWav(spokenTone(0.1, 0.3, 0.1, 0.5, -90))
                                     : readAll(QStringLiteral(ELIFBA_RECORDINGS_DIR "/be.wma")));
    QCOMPARE(assets::findLetterRecording(program.path(), user.path(), u"be"_s), path);
    CommandLayer layer([] { return nullptr; });
    QCOMPARE(layer.sendString(u"open \""_s + path + u"\" alias A"_s), int(CommandLayer::Done));
}

void TestVoices::savedWholeOrNotAtAll()
{
    QTemporaryDir home;
    const QString folder = home.filePath(u"sesler"_s);
    const UserVoices voices(folder, &assets::recordingFileNames);
    const voice::Take first = voice::prepareTake(spokenTone(0.2, 0.5, 0.2, 0.5, -90), -18).take;
    QVERIFY(voices.save(u"be"_s, first).isEmpty());
    const QByteArray saved = readAll(QDir(folder).filePath(u"be.wav"_s));
    QCOMPARE(saved, voice::encodeWav(first));
    QCOMPARE(voices.ownFile(u"be"_s), QDir(folder).filePath(u"be.wav"_s));
    // A folder that cannot be written: the save says why and the old recording stays as it was.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFile probe(QDir(folder).filePath(u"probe"_s)); probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QSKIP("the folder stays writable (run as root)");
    }
    const voice::Take second = voice::prepareTake(spokenTone(0.2, 0.9, 0.2, 0.5, -90), -18).take;
    QVERIFY(!voices.save(u"be"_s, second).isEmpty());
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(readAll(QDir(folder).filePath(u"be.wav"_s)), saved);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList { u"be.wav"_s });
    QVERIFY(voices.restore(u"be"_s).isEmpty());
    QVERIFY(!voices.hasOwn(u"be"_s));
}

void TestVoices::folderThatCannotBeMade()
{
    // Where the data folder should be stands a file (or a drive that is full, or read-only): the save
    // says why, and nothing is left behind.
    QTemporaryDir home;
    writeFile(home.filePath(u"sesler"_s), "not a folder"_ba);
    const UserVoices voices(home.filePath(u"sesler"_s), &assets::recordingFileNames);
    const voice::Take take = voice::prepareTake(spokenTone(0.2, 0.5, 0.2, 0.5, -90), -18).take;
    QVERIFY(!voices.save(u"be"_s, take).isEmpty());
    QCOMPARE(readAll(home.filePath(u"sesler"_s)), "not a folder"_ba);
    QCOMPARE(QDir(home.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList { u"sesler"_s });
}

void TestVoices::exportThenImport()
{
    QTemporaryDir teacher, handed, learner;
    const UserVoices mine(teacher.filePath(u"sesler"_s), &assets::recordingFileNames);
    const QStringList names = letterNames();
    QVERIFY(mine.save(u"elif"_s, voice::prepareTake(spokenTone(0.2, 0.5, 0.2, 0.5, -90), -18).take).isEmpty());
    QVERIFY(mine.save(u"be"_s, voice::prepareTake(spokenTone(0.1, 0.7, 0.2, 0.3, -90), -18).take).isEmpty());
    writeFile(teacher.filePath(u"sesler/te.wma"_s), readAll(QStringLiteral(ELIFBA_RECORDINGS_DIR "/te.wma")));
    const UserVoices::Transfer out = mine.exportTo(handed.path(), names);
    QVERIFY(out.error.isEmpty());
    QCOMPARE(out.taken, (QStringList { u"elif"_s, u"be"_s, u"te"_s }));
    // What a teacher's folder may hold besides: another file, a broken one, one that is no sound at all.
    writeFile(handed.filePath(u"sesler/notlar.txt"_s), "not a name"_ba);
    writeFile(handed.filePath(u"sesler/se.wav"_s), "RIFF"_ba);
    writeFile(handed.filePath(u"sesler/cim.wma"_s), "a picture, really"_ba);

    const UserVoices theirs(learner.filePath(u"sesler"_s), &assets::recordingFileNames);
    const UserVoices::Transfer in = theirs.importFrom(handed.path(), names); // the folder above sesler is taken too
    QVERIFY(in.error.isEmpty());
    QCOMPARE(in.taken, (QStringList { u"be"_s, u"elif"_s, u"te"_s }));
    QCOMPARE(in.left.size(), 3);
    QVERIFY(in.left.join(u'\n').contains(u"notlar.txt"_s));
    QVERIFY(in.left.join(u'\n').contains(u"se.wav"_s));
    QVERIFY(in.left.join(u'\n').contains(u"cim.wma"_s));
    for (const QString &file : { u"elif.wav"_s, u"be.wav"_s, u"te.wma"_s })
        QCOMPARE(readAll(learner.filePath(u"sesler/"_s + file)), readAll(teacher.filePath(u"sesler/"_s + file)));
    QCOMPARE(QDir(learner.filePath(u"sesler"_s)).entryList(QDir::Files).size(), 3);
}

void TestVoices::windowRecordsAndRestores()
{
    QTemporaryDir home;
    auto recorder = std::make_unique<ScriptedRecorder>();
    ScriptedRecorder *scripted = recorder.get();
    RecordingMultimedia sound;
    const QString folder = home.filePath(u"sesler"_s);
    QStringList notices;
    QWidget window;
    VoicesWindow voices(&window,
        VoicesSetup {
            .rows = { { u"elif"_s, u"ا"_s }, { u"be"_s, u"ب"_s } },
            .multimedia = &sound,
            .recorder = std::move(recorder),
            .voices = UserVoices(folder, &assets::recordingFileNames),
            .playedRecording
            = [&](const QString &name) { return assets::findLetterRecording(u"/app"_s, folder, name); },
            .targetDb = -18.0,
            .notice = [&](QWidget *, const QString &message) { notices.append(message); },
        });
    const VoicesControls &controls = voices.controls();
    QVERIFY(controls.rows[1].record->isEnabled());
    QVERIFY(!controls.rows[1].original->isEnabled());
    QCOMPARE(voices.voiceText(1), u"Asıl ses"_s);

    // Space on the selected row starts, a second Space stops: the take is saved and the row is the user's.
    controls.table->setCurrentCell(1, VoicesControls::Name);
    scripted->next = spokenTone(0.5, 0.6, 0.5, 0.4, -80);
    QTest::keyClick(controls.table, Qt::Key_Space);
    QVERIFY(scripted->recording);
    QCOMPARE(controls.rows[1].record->text(), u"Durdur"_s);
    QVERIFY(!controls.rows[0].record->isEnabled());
    QTest::keyClick(controls.table, Qt::Key_Return);
    QVERIFY(!scripted->recording);
    QVERIFY(QFileInfo::exists(QDir(folder).filePath(u"be.wav"_s)));
    QCOMPARE(voices.voiceText(1), u"Sizin sesiniz"_s);
    QVERIFY(controls.rows[1].original->isEnabled());
    const QByteArray saved = readAll(QDir(folder).filePath(u"be.wav"_s));

    // Dinle plays what the drill plays now: the user's file.
    controls.rows[1].listen->click();
    QCOMPARE(sound.commands.value(1), u"open \""_s + QDir(folder).filePath(u"be.wav"_s) + u"\" alias SesDinle"_s);

    // A silent take is refused; the old recording stays.
    scripted->next = spokenTone(1.0, 0.0, 1.0, 0.0, -200);
    controls.rows[1].record->click();
    controls.rows[1].record->click();
    QCOMPARE(readAll(QDir(folder).filePath(u"be.wav"_s)), saved);
    QVERIFY(voices.stateText(1).contains(u"duyulmadı"_s));

    // The device goes away mid-take: the take is dropped, the old recording stays.
    controls.rows[1].record->click();
    Q_EMIT scripted->failed(u"Ses girişi kayıt sırasında kesildi."_s);
    QVERIFY(!scripted->recording);
    QVERIFY(controls.rows[0].record->isEnabled());
    QCOMPARE(readAll(QDir(folder).filePath(u"be.wav"_s)), saved);

    // At the limit the take is stopped and kept.
    controls.rows[0].record->click();
    scripted->next = spokenTone(0.2, 0.6, 0.2, 0.4, -80);
    Q_EMIT scripted->limitReached();
    QVERIFY(!scripted->recording);
    QVERIFY(QFileInfo::exists(QDir(folder).filePath(u"elif.wav"_s)));
    QVERIFY(voices.stateText(0).contains(u"dakika"_s));

    // Asıl ses: the shipped recording again.
    controls.rows[1].original->click();
    QVERIFY(!QFileInfo::exists(QDir(folder).filePath(u"be.wav"_s)));
    QCOMPARE(voices.voiceText(1), u"Asıl ses"_s);
    QVERIFY(notices.isEmpty());
}

void TestVoices::windowWithoutInput()
{
    QTemporaryDir home;
    auto recorder = std::make_unique<ScriptedRecorder>();
    recorder->unavailable = u"Ses girişi (mikrofon) bulunamadı."_s;
    ScriptedRecorder *scripted = recorder.get();
    RecordingMultimedia sound;
    QWidget window;
    VoicesWindow voices(&window,
        VoicesSetup {
            .rows = { { u"elif"_s, u"ا"_s } },
            .multimedia = &sound,
            .recorder = std::move(recorder),
            .voices = UserVoices(home.filePath(u"sesler"_s), &assets::recordingFileNames),
            .playedRecording = [](const QString &name) { return name; },
            .targetDb = -18.0,
            .notice = {},
        });
    const VoicesControls &controls = voices.controls();
    QVERIFY(!controls.rows[0].record->isEnabled());
    QCOMPARE(controls.rows[0].record->toolTip(), scripted->unavailable);
    QTest::keyClick(controls.table, Qt::Key_Space);
    QVERIFY(!scripted->recording);
    controls.rows[0].listen->click();
    QCOMPARE(sound.commands.size(), 3);
}

// A window over a recorder of the test's, saving into the folder; notices are gathered.
struct ScriptedWindow
{
    explicit ScriptedWindow(const QString &folder)
    {
        auto owned = std::make_unique<ScriptedRecorder>();
        recorder = owned.get();
        voices = std::make_unique<VoicesWindow>(&window,
            VoicesSetup {
                .rows = { { u"elif"_s, u"ا"_s }, { u"be"_s, u"ب"_s } },
                .multimedia = &sound,
                .recorder = std::move(owned),
                .voices = UserVoices(folder, &assets::recordingFileNames),
                .playedRecording
                = [folder](const QString &name) { return assets::findLetterRecording(u"/app"_s, folder, name); },
                .targetDb = -18.0,
                .notice = [this](QWidget *, const QString &message) { notices.append(message); },
            });
    }
    // Kaydet twice on the row, with a voiced take between.
    void take(int row)
    {
        recorder->next = spokenTone(0.3, 0.6, 0.3, 0.4, -80);
        voices->controls().rows[std::size_t(row)].record->click();
        voices->controls().rows[std::size_t(row)].record->click();
    }

    QWidget window;
    RecordingMultimedia sound;
    ScriptedRecorder *recorder = nullptr;
    QStringList notices;
    std::unique_ptr<VoicesWindow> voices;
};

void TestVoices::writeFaultToldOnce_data()
{
    addWriteFaults(true);
}

void TestVoices::writeFaultToldOnce()
{
    QFETCH(WriteFault, fault);
    QFETCH(QString, cause);
    FaultyFolder place(fault);
    if (!place.skipped().isEmpty())
        QSKIP(qPrintable(place.skipped()));
    ScriptedWindow window(place.folder());
    window.take(1);
    const QByteArray saved = readAll(place.filePath(u"be.wav"_s));
    QVERIFY(!saved.isEmpty());
    QVERIFY(place.apply(u"be.wav"_s));
    // Take after take is refused, and says so on its row (on every row where the whole folder fails);
    // the teacher is told the cause and the place once.
    window.take(1);
    window.take(1);
    QVERIFY(window.voices->stateText(1).contains(u"Kaydedilemedi"_s));
    if (fault != WriteFault::FolderInTheWay) {
        window.take(0);
        QVERIFY(window.voices->stateText(0).contains(u"Kaydedilemedi"_s));
    }
    QCOMPARE(window.notices.size(), 1);
    QVERIFY2(window.notices.first().contains(cause)
            && window.notices.first().contains(QDir::toNativeSeparators(place.folder())),
        qPrintable(window.notices.first()));
    place.lift();
    // Nothing lost: the old recording as it was (where the fault did not take its place itself), and no
    // temporary file beside it.
    if (fault != WriteFault::FolderInTheWay)
        QCOMPARE(readAll(place.filePath(u"be.wav"_s)), saved);
    QCOMPARE(place.othersThan({ u"be.wav"_s }), QStringList());
}

void TestVoices::closedMidTake()
{
    QTemporaryDir home;
    const QString folder = home.filePath(u"sesler"_s);
    ScriptedWindow window(folder);
    const VoicesControls &controls = window.voices->controls();
    window.window.show();
    controls.rows[1].record->click();
    QVERIFY(window.recorder->recording);
    // Closed mid-take: the take is dropped, nothing is written, and the window is as before on opening.
    window.window.close();
    QVERIFY(!window.recorder->recording);
    QVERIFY(!QFileInfo::exists(folder));
    QCOMPARE(controls.rows[1].record->text(), u"Kaydet"_s);
    QVERIFY(controls.rows[0].record->isEnabled());
    QCOMPARE(controls.meter->value(), controls.meter->minimum());
}

void TestVoices::recorderCases_data()
{
    recordercases::addRows();
}

void TestVoices::recorderCases()
{
    if (qEnvironmentVariableIsEmpty("ELIFBA_NULL_SINK"))
        QSKIP("needs a private sound server: run under tools/pulseserver.sh");
    // A shipped name played into the null sink, whose monitor is the default source: decoded at build
    // time and played by paplay, so that only the recorder's GStreamer runs in this process.
    const auto speak = [] {
        QProcess player;
        player.start(u"paplay"_s,
            { u"--device="_s + qEnvironmentVariable("ELIFBA_NULL_SINK"), QStringLiteral(ELIFBA_SPOKEN_FIXTURE) });
        return player.waitForStarted(10000) && player.waitForFinished(15000) && player.exitCode() == 0;
    };
    const auto make = [](std::chrono::milliseconds longest) { return std::make_unique<GstVoiceRecorder>(longest); };
    recordercases::run(make, speak,
        recordercases::spokenSeconds(QStringLiteral(ELIFBA_RECORDINGS_MANIFEST), u"hemze"_s), shippedLoudnessDb());
}

void TestVoices::noSourceAtAll()
{
    if (!qEnvironmentVariableIsEmpty("ELIFBA_NULL_SINK"))
        QSKIP("a sound server is running");
    if (qgetenv("PULSE_SERVER") != "unix:/nonexistent/elifba-no-server")
        QSKIP("run with PULSE_SERVER=unix:/nonexistent/elifba-no-server");
    GstVoiceRecorder recorder;
    QSignalSpy checked(&recorder, &VoiceRecorder::inputChecked);
    recorder.checkInput();
    QVERIFY(checked.wait(20000));
    if (checked.first().first().toString().isEmpty())
        QSKIP(qPrintable(u"this machine has an input of its own: "_s + QString::fromLatin1(recorder.sourceFactory())));
    QSignalSpy failed(&recorder, &VoiceRecorder::failed);
    QVERIFY(!recorder.start());
    QCOMPARE(failed.size(), 1);
    QVERIFY(!recorder.stop());
}

QTEST_MAIN(TestVoices)
#include "tst_voices.moc"
