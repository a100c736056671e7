// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows recorder through the waveform input, under Wine: the table of cases that the GStreamer
// recorder answers alike on Linux (tst_voices), from the monitor of the Wine session's null sink, into
// which the drill's own command layer speaks a shipped name; and, run with no sound server, a recorder
// that finds no input, says why, and records nothing.

#include "media/mcicommandlayer.h"
#include "media/shippedloudness.h"
#include "media/waveinvoicerecorder.h"
#include "recordercases.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

QString hostPath(const char *path)
{
    return QDir::toNativeSeparators(QStringLiteral(ELIFBA_TEST_DRIVE) + QString::fromUtf8(path));
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_WaveInRecorder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void casesOfEveryRecorder_data();
    void casesOfEveryRecorder();
    void noInput();

private:
    QTemporaryDir m_dir;
    QString m_spoken; // the shipped name, behind half a second of silence
};

void tst_WaveInRecorder::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Wine's output drops the first moment of a sound: the silence before the name takes that loss.
    std::optional<voice::Take> name = voice::decodeWav(readAll(hostPath(ELIFBA_SPOKEN_FIXTURE)));
    QVERIFY2(name, ELIFBA_SPOKEN_FIXTURE);
    name->samples.insert(name->samples.begin(), std::size_t(name->sampleRate / 2), 0.0f);
    m_spoken = QDir::toNativeSeparators(m_dir.filePath(u"spoken.wav"_s));
    QFile file(m_spoken);
    const QByteArray bytes = voice::encodeWav(*name);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}

void tst_WaveInRecorder::casesOfEveryRecorder_data()
{
    recordercases::addRows();
}

void tst_WaveInRecorder::casesOfEveryRecorder()
{
    if (qEnvironmentVariableIsSet("ELIFBA_NO_SOUND_SERVER"))
        QSKIP("run with no sound server");
    // The layer plays the name to its end ("wait") before it tells the command carried out.
    std::atomic<unsigned> failures = 0;
    MciCommandLayer layer([&failures](const QString &command, unsigned status, const QString &) {
        if (status != 0 && !command.startsWith(u"close "_s))
            ++failures;
    });
    const auto speak = [&] {
        const QStringList commands { u"close Spoken"_s, u"open \""_s + m_spoken + u"\" alias Spoken"_s,
            u"play Spoken wait"_s };
        for (const QString &command : commands)
            layer.sendString(command);
        return layer.waitUntilSettled(30s) && failures == 0;
    };
    const auto make = [](std::chrono::milliseconds longest) { return std::make_unique<WaveInVoiceRecorder>(longest); };
    recordercases::run(make, speak, recordercases::spokenSeconds(hostPath(ELIFBA_RECORDINGS_MANIFEST), u"hemze"_s),
        shippedLoudnessDb());
}

void tst_WaveInRecorder::noInput()
{
    if (!qEnvironmentVariableIsSet("ELIFBA_NO_SOUND_SERVER"))
        QSKIP("run with a sound server");
    WaveInVoiceRecorder recorder;
    QSignalSpy checked(&recorder, &VoiceRecorder::inputChecked);
    QSignalSpy failed(&recorder, &VoiceRecorder::failed);
    recorder.checkInput();
    QVERIFY(checked.wait(30000));
    QVERIFY(!checked.first().first().toString().isEmpty());
    QVERIFY(!recorder.start());
    QCOMPARE(failed.size(), 1);
    QVERIFY(!recorder.isRecording());
    QVERIFY(!recorder.stop());
}

QTEST_GUILESS_MAIN(tst_WaveInRecorder)
#include "tst_waveinrecorder.moc"
