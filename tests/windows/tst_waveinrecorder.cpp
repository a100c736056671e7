// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows recorder through the waveform input, under Wine: the table of cases that the GStreamer
// recorder answers alike on Linux (tst_voices), from the monitor of the Wine session's null sink, into
// which the build machine's paplay (which Wine starts as it starts a Windows program) speaks a shipped
// name; and, run with no sound server, a recorder that finds no input, says why, and records nothing.

#include "media/shippedloudness.h"
#include "media/waveinvoicerecorder.h"
#include "recordercases.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

QString hostPath(const char *path)
{
    return QDir::toNativeSeparators(QStringLiteral(ELIFBA_TEST_DRIVE) + QString::fromUtf8(path));
}

} // namespace

class tst_WaveInRecorder : public QObject
{
    Q_OBJECT
private slots:
    void casesOfEveryRecorder_data();
    void casesOfEveryRecorder();
    void noInput();
};

void tst_WaveInRecorder::casesOfEveryRecorder_data()
{
    recordercases::addRows();
}

void tst_WaveInRecorder::casesOfEveryRecorder()
{
    if (qEnvironmentVariableIsSet("ELIFBA_NO_SOUND_SERVER"))
        QSKIP("run with no sound server");
    // Played into the session's one sink by a program of the build machine, which a busy machine does not
    // stretch as it may stretch Wine's own playback. Wine does not follow such a program to its end: the
    // cases wait for the name to be heard, and over.
    const auto speak
        = [] { return QProcess::startDetached(hostPath(ELIFBA_PAPLAY), { QString::fromUtf8(ELIFBA_SPOKEN_FIXTURE) }); };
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
