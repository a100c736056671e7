// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the spoken letter names cost: the time the sound handler takes on the user-interface thread with
// a good, a missing and a large broken recording, and how soon after "play" the first decoded buffer
// reaches the sink. Each reports its median and 90th percentile.
//
//   build-sound/bench/bench_sound
//   build-sound/bench/bench_sound --benchmark_filter=playToFirstBuffer --no_warm_up   (a cold first play)
//
// With a real PulseAudio server, the first sample at its null sink after "play", for the first name after
// the hand-over and for later names, the sound device let rest (the sink suspended) before every name:
//
//   tools/pulseserver.sh build/bench/bench_sound --benchmark_filter=firstSampleAtTheSink

#include "drill/form1.h"
#include "media/commandlayer.h"
#include "media/homepage.h"
#include "media/soundsystem.h"
#include "runtime/appfolder.h"
#include "runtime/randomsource.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <gst/gst.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <map>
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

// The sound as the PulseAudio server's null sink takes it, read from the sink's monitor. The first sample
// that stands out of the silence is dated by its place in the capture, so that only the monitor's own
// latency (a few milliseconds) is added to the figure.
constexpr int monitorRate = 44100;
constexpr int audibleSample = 64; // of 32767: -54 dB, above the decoder's faintest noise
constexpr auto suspendLimit = 10s;

class SinkMonitor
{
public:
    explicit SinkMonitor(const QByteArray &sink)
    {
        const QByteArray description = "pulsesrc device=" + sink
            + ".monitor latency-time=5000 buffer-time=40000 ! audio/x-raw,format=S16LE,channels=1,rate="
            + QByteArray::number(monitorRate) + " ! fakesink name=out sync=false signal-handoffs=true";
        m_pipeline = gst_parse_launch(description.constData(), nullptr);
        if (!m_pipeline)
            return;
        GstElement *out = gst_bin_get_by_name(GST_BIN(m_pipeline), "out");
        g_signal_connect(out, "handoff", G_CALLBACK(onBuffer), this);
        gst_object_unref(out);
    }
    SinkMonitor(const SinkMonitor &) = delete;
    SinkMonitor &operator=(const SinkMonitor &) = delete;
    ~SinkMonitor()
    {
        if (m_pipeline) {
            gst_element_set_state(m_pipeline, GST_STATE_NULL);
            gst_object_unref(m_pipeline);
        }
    }
    bool valid() const { return m_pipeline; }

    // Corked, the capture leaves the sink free to suspend; listening, it hears what the sink takes from
    // then on. It corks once the sink has been silent a while, so that what it holds back is silence.
    bool cork()
    {
        if (!waitForQuiet())
            return false;
        gst_element_set_state(m_pipeline, GST_STATE_PAUSED);
        return true;
    }
    void listen()
    {
        {
            std::lock_guard lock(m_mutex);
            m_heard.reset();
        }
        gst_element_set_state(m_pipeline, GST_STATE_PLAYING);
    }
    std::optional<Clock::time_point> wait(Clock::duration limit)
    {
        std::unique_lock lock(m_mutex);
        m_heard_cond.wait_for(lock, limit, [this] { return m_heard.has_value(); });
        return m_heard;
    }

private:
    bool waitForQuiet()
    {
        constexpr auto quiet = 300ms;
        const auto deadline = Clock::now() + suspendLimit;
        for (;;) {
            {
                std::lock_guard lock(m_mutex);
                if (!m_lastLoud || Clock::now() - *m_lastLoud >= quiet)
                    return true;
            }
            if (Clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(20ms);
        }
    }

    static void onBuffer(GstElement *, GstBuffer *buffer, GstPad *, gpointer data)
    {
        const auto now = Clock::now();
        auto *monitor = static_cast<SinkMonitor *>(data);
        GstMapInfo map;
        if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
            return;
        const auto *samples = reinterpret_cast<const qint16 *>(map.data);
        const std::size_t count = map.size / sizeof(qint16);
        const auto isLoud = [](qint16 v) { return std::abs(v) >= audibleSample; };
        const auto loud = std::find_if(samples, samples + count, isLoud);
        const std::size_t after = std::size_t(samples + count - loud);
        const bool loudAtEnd
            = after > 0 && std::any_of(samples + count - std::min<std::size_t>(count, 64), samples + count, isLoud);
        gst_buffer_unmap(buffer, &map);
        if (after == 0)
            return;
        std::lock_guard lock(monitor->m_mutex);
        monitor->m_lastLoud = loudAtEnd ? now
                                        : now
                - std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double>(double(after) / monitorRate));
        if (!monitor->m_heard) {
            monitor->m_heard = now
                - std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double>(double(after) / monitorRate));
            monitor->m_heard_cond.notify_all();
        }
    }

    GstElement *m_pipeline = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_heard_cond;
    std::optional<Clock::time_point> m_heard;
    std::optional<Clock::time_point> m_lastLoud;
};

// How far into a recording its first audible sample lies, decoded as the sink would take it.
double leadInMs(const QString &path)
{
    gchar *uri = gst_filename_to_uri(QFile::encodeName(path).constData(), nullptr);
    const QByteArray description = "uridecodebin uri=" + QByteArray(uri)
        + " ! audioconvert ! audioresample ! audio/x-raw,format=S16LE,channels=1,rate="
        + QByteArray::number(monitorRate) + " ! fakesink name=out sync=false signal-handoffs=true";
    g_free(uri);
    GstElement *pipeline = gst_parse_launch(description.constData(), nullptr);
    if (!pipeline)
        return 0;
    struct Count
    {
        qint64 before = 0;
        bool found = false;
    } count;
    GstElement *out = gst_bin_get_by_name(GST_BIN(pipeline), "out");
    g_signal_connect(out, "handoff", G_CALLBACK(+[](GstElement *, GstBuffer *buffer, GstPad *, gpointer data) {
        auto *count = static_cast<Count *>(data);
        GstMapInfo map;
        if (count->found || !gst_buffer_map(buffer, &map, GST_MAP_READ))
            return;
        const auto *samples = reinterpret_cast<const qint16 *>(map.data);
        const std::size_t total = map.size / sizeof(qint16);
        const auto loud = std::find_if(samples, samples + total, [](qint16 v) { return std::abs(v) >= audibleSample; });
        count->before += loud - samples;
        count->found = loud != samples + total;
        gst_buffer_unmap(buffer, &map);
    }),
        &count);
    gst_object_unref(out);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus *bus = gst_element_get_bus(pipeline);
    if (GstMessage *end
        = gst_bus_timed_pop_filtered(bus, 10 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR)))
        gst_message_unref(end);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return 1000.0 * double(count.before) / monitorRate;
}

QByteArray sinkState(const QByteArray &sink)
{
    QProcess pactl;
    pactl.start(u"pactl"_s, { u"list"_s, u"short"_s, u"sinks"_s });
    if (!pactl.waitForFinished(5000))
        return {};
    for (const QByteArray &line : pactl.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() > 2 && fields[1] == sink)
            return fields.last().trimmed();
    }
    return {};
}

bool sinkSuspends(const QByteArray &sink)
{
    const auto deadline = Clock::now() + suspendLimit;
    while (Clock::now() < deadline) {
        if (sinkState(sink) == "SUSPENDED")
            return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

// Each iteration is one hand-over: a new desktop sound layer and its first name, then later names. Before
// every name the previous one has played to its end and the sink has suspended.
void firstSampleAtTheSink(benchmark::State &state)
{
    constexpr int laterNames = 4;
    const QByteArray sink = qgetenv("ELIFBA_NULL_SINK");
    if (sink.isEmpty() || sound::desktopOutput() != "pulsesink") {
        state.SkipWithError("needs a PulseAudio null sink: run under tools/pulseserver.sh");
        return;
    }
    SinkMonitor monitor(sink);
    if (!monitor.valid()) {
        state.SkipWithError("the sink's monitor cannot be recorded");
        return;
    }
    const QStringList names { u"ğayın"_s, u"be"_s, u"elif"_s, u"şın"_s, u"lamelif"_s, u"te"_s, u"mim"_s };
    std::map<QString, double> leadIn;
    for (const QString &name : names)
        leadIn[name] = leadInMs(QStringLiteral(ELIFBA_RECORDINGS_DIR) + u'/' + name + u".wma");
    std::vector<double> first;
    std::vector<double> later;
    int turn = 0;
    for (auto _ : state) {
        std::optional<CommandLayer> layer;
        double spent = 0;
        for (int i = 0; i <= laterNames; ++i) {
            if (!monitor.cork() || !sinkSuspends(sink)) {
                state.SkipWithError("the sink does not suspend between names");
                return;
            }
            const QString name = names[turn++ % names.size()];
            if (!layer)
                layer.emplace(); // the hand-over makes the sound layer, and the first turn speaks at once
            layer->sendString(u"close Yenises"_s);
            layer->sendString(
                u"open \""_s + QStringLiteral(ELIFBA_RECORDINGS_DIR) + u'/' + name + u".wma\" alias YeniSes"_s);
            const auto start = Clock::now();
            layer->sendString(u"play YeniSes"_s);
            monitor.listen();
            const auto heard = monitor.wait(firstBufferLimit);
            if (!heard) {
                state.SkipWithError("no sound reached the sink");
                return;
            }
            const double ms = microseconds(*heard - start) / 1000.0 - leadIn[name];
            (i == 0 ? first : later).push_back(ms);
            spent += ms / 1000.0;
        }
        state.SetIterationTime(spent);
    }
    reportPercentiles(state, first, "first_ms");
    reportPercentiles(state, later, "later_ms");
}
BENCHMARK(firstSampleAtTheSink)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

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
