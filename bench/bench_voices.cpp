// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What recording a name costs, under a private PulseAudio server whose default source is its null sink's
// monitor (a shipped name is played into the sink while the recorder records):
//   - from Kaydet's second click to the recording ready to play: the take taken from the recorder,
//     trimmed, levelled and saved whole (what VoicesWindow does then), for a take of about 2 s;
//   - the meter's latency: from "play" of a loud name to the first level signal above -30 dBFS on the
//     window's thread (an upper bound: it holds the output's latency as well as the input's);
//   - the memory: the peak resident size while a 10 s take records, against the drill's sound alone
//     (a name played first, so that GStreamer and its plugins are loaded before).
// Each time is given as median and 90th percentile of the runs.
//
//   tools/pulseserver.sh build/bench/bench_voices [RUNS]

#include "media/commandlayer.h"
#include "media/gstvoicerecorder.h"
#include "media/shippedloudness.h"
#include "media/uservoices.h"
#include "media/voicetake.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Runs the event loop until the condition holds or the limit passes; false then.
bool waitFor(const std::function<bool()> &condition, int limitMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

long statusKb(const char *field)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').first().toLong();
    }
    return -1;
}

void resetPeakMemory()
{
    QFile clear(u"/proc/self/clear_refs"_s);
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void report(const char *what, std::vector<double> values, const char *unit)
{
    std::sort(values.begin(), values.end());
    if (values.empty())
        return;
    const double median = values[values.size() / 2];
    const double p90 = values[std::min(values.size() - 1, std::size_t(std::ceil(values.size() * 0.9)) - 1)];
    std::printf("%-44s median %8.2f %s   p90 %8.2f %s   (%zu runs)\n", what, median, unit, p90, unit, values.size());
}

QString recording(const QString &name)
{
    return QStringLiteral(ELIFBA_RECORDINGS_DIR) + u'/' + name + u".wma"_s;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    if (qEnvironmentVariableIsEmpty("ELIFBA_NULL_SINK")) {
        std::fprintf(stderr, "bench_voices: run under tools/pulseserver.sh\n");
        return 2;
    }
    CommandLayer player;
    GstVoiceRecorder recorder;
    QString unavailable = u"?"_s;
    QObject::connect(&recorder, &VoiceRecorder::inputChecked, [&](const QString &reason) { unavailable = reason; });
    recorder.checkInput();
    if (!waitFor([&] { return unavailable != u"?"_s; }, 20000) || !unavailable.isEmpty()) {
        std::fprintf(stderr, "bench_voices: no input: %s\n", qPrintable(unavailable));
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    qint64 playedAt = 0;
    std::vector<double> meterLatencies;
    bool waitingForLoud = false;
    int levels = 0;
    QObject::connect(&recorder, &VoiceRecorder::level, [&](double peakDb, double) {
        ++levels;
        if (waitingForLoud && peakDb > -30) {
            waitingForLoud = false;
            meterLatencies.push_back(double(clock.nsecsElapsed() - playedAt) / 1e6);
        }
    });
    auto speak = [&](const QString &name) {
        player.sendString(u"close YeniSes"_s);
        player.sendString(u"open \""_s + recording(name) + u"\" alias YeniSes"_s);
        player.waitUntilSettled(std::chrono::seconds(5));
        playedAt = clock.nsecsElapsed();
        waitingForLoud = true;
        player.sendString(u"play YeniSes"_s);
    };

    // The drill's sound alone: one name played, and heard to its end.
    speak(u"elif"_s);
    waitFor([] { return false; }, 1500);
    const long drillKb = statusKb("VmRSS:");

    QTemporaryDir home;
    const UserVoices voices(home.filePath(u"sesler"_s), [](const QString &name) {
        return QStringList { name + u".wav"_s, name + u".wma"_s };
    });
    std::vector<double> readyMs;
    std::vector<double> takeSeconds;
    for (int run = 0; run < runs; ++run) {
        levels = 0;
        if (!recorder.start() || !waitFor([&] { return levels > 2; }, 10000)) {
            std::fprintf(stderr, "bench_voices: the take did not start\n");
            return 1;
        }
        speak(u"lamelif"_s);
        waitFor([] { return false; }, 2000); // a take of about 2 s with the name in it
        QElapsedTimer ready;
        ready.start();
        const auto take = recorder.stop();
        const voice::Prepared prepared = voice::prepareTake(take.value_or(voice::Take {}), shippedLoudnessDb());
        const QString error = prepared.silent ? u"silent"_s : voices.save(u"lamelif"_s, prepared.take);
        readyMs.push_back(double(ready.nsecsElapsed()) / 1e6);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "bench_voices: %s\n", qPrintable(error));
            return 1;
        }
        takeSeconds.push_back(take ? take->seconds() : 0);
    }
    report("Kaydet's second click to ready (trim, level, save)", readyMs, "ms");
    report("  the takes' length", takeSeconds, "s ");
    report("meter: play to the first loud level signal", meterLatencies, "ms");

    // Memory: a 10 s take, against the drill's sound alone.
    resetPeakMemory();
    levels = 0;
    recorder.start();
    waitFor([] { return false; }, 10000);
    const long peakKb = statusKb("VmHWM:");
    recorder.stop();
    std::printf("%-44s %ld kB, peak while a 10 s take records %ld kB: %+ld kB\n",
        "resident size, the drill's sound alone", drillKb, peakKb, peakKb - drillKb);
    return 0;
}
