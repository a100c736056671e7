// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the spoken letter names cost: the time the sound handler takes on the user-interface thread with
// a good, a missing and a large broken recording, and how soon after "play" the first decoded buffer
// reaches the sink. Each reports its median and 90th percentile.
//
//   build-sound/bench/bench_sound
//   build-sound/bench/bench_sound --benchmark_filter=playToFirstBuffer --no_warm_up   (a cold first play)

#include "media/commandlayer.h"
#include "media/homepage.h"
#include "media/soundsystem.h"
#include "quiz/form1.h"
#include "ui/appfolder.h"
#include "ui/randomsource.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <gst/gst.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto settleLimit = 5s;
constexpr auto firstBufferLimit = 2s;
// The splash window shows for 30 s; a second is plenty for the warm-up to finish.
constexpr auto warmUpTime = 1s;

class NoBrowser final : public Browser
{
public:
    bool open(const QString &) override { return true; }
};

void reportPercentiles(benchmark::State &state, std::vector<double> samples, const char *unit)
{
    if (samples.empty())
        return;
    std::sort(samples.begin(), samples.end());
    state.counters[std::string("median_") + unit] = samples[samples.size() / 2];
    state.counters[std::string("p90_") + unit] = samples[samples.size() * 9 / 10];
}

double microseconds(Clock::duration elapsed)
{
    return std::chrono::duration<double, std::micro>(elapsed).count();
}

// Tells when the first buffer reaches the sink: a real-time fakesink standing in for a sound card (its
// render), or the desktop's own audio output (a buffer at its pad, since its render is the server's).
class FirstBuffer
{
public:
    CommandLayer::SinkFactory factory(bool desktop = false)
    {
        return [this, desktop]() -> GstElement * {
            const QByteArray output = desktop ? sound::desktopOutput() : QByteArray("fakesink");
            GstElement *sink = output.isEmpty() ? nullptr : gst_element_factory_make(output.constData(), nullptr);
            if (!sink)
                return nullptr;
            if (desktop) {
                GstPad *pad = gst_element_get_static_pad(sink, "sink");
                gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, onPadBuffer, this, nullptr);
                gst_object_unref(pad);
            } else {
                g_object_set(sink, "sync", TRUE, "signal-handoffs", TRUE, nullptr);
                g_signal_connect(sink, "handoff", G_CALLBACK(onRendered), this);
            }
            return sink;
        };
    }
    void reset()
    {
        std::lock_guard lock(m_mutex);
        m_arrived.reset();
    }
    std::optional<Clock::time_point> wait(Clock::duration limit)
    {
        std::unique_lock lock(m_mutex);
        m_cond.wait_for(lock, limit, [this] { return m_arrived.has_value(); });
        return m_arrived;
    }

private:
    void arrived()
    {
        const auto now = Clock::now();
        std::lock_guard lock(m_mutex);
        if (!m_arrived) {
            m_arrived = now;
            m_cond.notify_all();
        }
    }
    static void onRendered(GstElement *, GstBuffer *, GstPad *, gpointer data)
    {
        static_cast<FirstBuffer *>(data)->arrived();
    }
    static GstPadProbeReturn onPadBuffer(GstPad *, GstPadProbeInfo *, gpointer data)
    {
        static_cast<FirstBuffer *>(data)->arrived();
        return GST_PAD_PROBE_OK;
    }
    std::mutex m_mutex;
    std::condition_variable m_cond;
    std::optional<Clock::time_point> m_arrived;
};

enum class Recording { Good, Missing, LargeBroken };

// An application folder whose sesler holds "be" and "te" as the case needs them.
class SoundFolder
{
public:
    explicit SoundFolder(Recording kind)
    {
        const QString sesler = m_dir.filePath(u"sesler"_s);
        QDir().mkpath(sesler);
        if (kind == Recording::Good) {
            for (const QString &name : { u"be"_s, u"te"_s })
                QFile::copy(
                    QStringLiteral(ELIFBA_RECORDINGS_DIR) + u'/' + name + u".wma", sesler + u'/' + name + u".wma");
        } else if (kind == Recording::LargeBroken) {
            QByteArray noise(50 << 20, Qt::Uninitialized);
            QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
            for (const QString &name : { u"be"_s, u"te"_s }) {
                QFile file(sesler + u'/' + name + u".wma");
                if (file.open(QIODevice::WriteOnly))
                    file.write(noise);
            }
        }
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// The caption writes that run Label1_Change, timed one by one on this (the user-interface) thread. The
// sound thread finishes each change before the next write, as it has a whole turn to do so in the drill.
void labelChange(benchmark::State &state, Recording kind, bool desktopOutput)
{
    SoundFolder folder(kind);
    runtime::setApplicationFolderForTest(folder.path());
    FirstBuffer sink;
    CommandLayer layer = desktopOutput ? CommandLayer() : CommandLayer(sink.factory());
    ClockSeededRandom random;
    NoBrowser browser;
    Form1 form(random, layer, browser);
    std::vector<double> samples;
    bool be = false;
    for (auto _ : state) {
        be = !be;
        const QString caption = be ? u"be"_s : u"te"_s;
        const auto start = Clock::now();
        form.Label1.setText(caption);
        const auto elapsed = Clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
        samples.push_back(microseconds(elapsed));
        layer.waitUntilSettled(settleLimit);
    }
    reportPercentiles(state, std::move(samples), "us");
    runtime::setApplicationFolderForTest({});
}

void labelChangeGood(benchmark::State &state)
{
    labelChange(state, Recording::Good, false);
}
void labelChangeGoodDesktop(benchmark::State &state)
{
    labelChange(state, Recording::Good, true);
}
void labelChangeMissing(benchmark::State &state)
{
    labelChange(state, Recording::Missing, false);
}
void labelChangeLargeBroken(benchmark::State &state)
{
    labelChange(state, Recording::LargeBroken, false);
}
BENCHMARK(labelChangeGood)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(labelChangeGoodDesktop)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(labelChangeMissing)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(labelChangeLargeBroken)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The drill's three commands, timed from "play" to the first decoded buffer at a real-time sink. The
// previous recording is gone before the next open, as it is a turn later in the drill.
void playToFirstBuffer(benchmark::State &state, bool desktop)
{
    static bool firstOfTheProcess = true;
    if (desktop && sound::desktopOutput().isEmpty()) {
        state.SkipWithError("this machine has no audio output");
        return;
    }
    FirstBuffer sink;
    CommandLayer layer(sink.factory(desktop));
    const QString open = u"open \""_s + QStringLiteral(ELIFBA_RECORDINGS_DIR) + u"/ğayın.wma\" alias YeniSes"_s;
    std::vector<double> samples;
    for (auto _ : state) {
        layer.sendString(u"close Yenises"_s);
        layer.waitUntilSettled(settleLimit);
        sink.reset();
        layer.sendString(open);
        const auto start = Clock::now();
        layer.sendString(u"play YeniSes"_s);
        const auto arrived = sink.wait(firstBufferLimit);
        if (!arrived) {
            state.SkipWithError("no buffer reached the sink");
            break;
        }
        const auto elapsed = *arrived - start;
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
        samples.push_back(microseconds(elapsed) / 1000.0);
        if (std::exchange(firstOfTheProcess, false))
            state.counters["first_ms"] = samples.back();
    }
    reportPercentiles(state, std::move(samples), "ms");
}
BENCHMARK_CAPTURE(playToFirstBuffer, fakesink, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK_CAPTURE(playToFirstBuffer, desktop, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const bool warmUp
        = std::none_of(argv + 1, argv + argc, [](const char *arg) { return !std::strcmp(arg, "--no_warm_up"); });
    if (warmUp) {
        warmUpSound();
        std::this_thread::sleep_for(warmUpTime);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
