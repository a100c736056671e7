// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sound layer around the life of the sound server: an output that was missing is looked for again,
// closing never waits for a sink that is stuck, a recording that has played to its end lets the output
// go, and the desktop's pause requests are kept. Test sinks stand in for the server's.

#include "media/commandlayer.h"
#include "media/soundsystem.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <gst/gst.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr auto settleLimit = 10s;
constexpr int endLimitMs = 10000;
// How long a stuck sink stays stuck unless the test lets it go sooner: long past any wait of the layer's.
constexpr auto stuckLimit = 10s;

// What one test sink saw, and a state change it is to stick in, as a sink waiting on a frozen sound
// server does. Written on GStreamer's threads and the sound thread, read by the test.
class SinkRecord
{
public:
    explicit SinkRecord(std::optional<GstStateChange> stickAt)
        : m_stickAt(stickAt)
    {
        g_weak_ref_init(&m_element, nullptr);
    }
    SinkRecord(const SinkRecord &) = delete;
    SinkRecord &operator=(const SinkRecord &) = delete;
    ~SinkRecord() { g_weak_ref_clear(&m_element); }

    std::atomic<qint64> frames { 0 };
    std::atomic<int> rate { 0 };
    std::atomic<int> ends { 0 };
    std::atomic<int> state { GST_STATE_NULL };
    std::atomic<bool> released { false };

    double seconds() const { return rate ? double(frames) / rate : 0.0; }

    void attach(GstElement *element) { g_weak_ref_set(&m_element, element); }

    // Posts the message that a PulseAudio sink posts when the desktop asks its stream to pause or allows
    // it to play again.
    void requestState(GstState wanted)
    {
        if (auto *element = static_cast<GstElement *>(g_weak_ref_get(&m_element))) {
            gst_element_post_message(element, gst_message_new_request_state(GST_OBJECT(element), wanted));
            gst_object_unref(element);
        }
    }

    // Called in the sink's every state change, before it is made.
    void enter(GstStateChange transition)
    {
        std::unique_lock lock(m_mutex);
        if (transition != m_stickAt)
            return;
        m_stuck = true;
        m_changed.wait_for(lock, stuckLimit, [this] { return m_letGo; });
        m_stuck = false;
    }
    bool stuck()
    {
        std::lock_guard lock(m_mutex);
        return m_stuck;
    }
    void letGo()
    {
        {
            std::lock_guard lock(m_mutex);
            m_letGo = true;
        }
        m_changed.notify_all();
    }

private:
    const std::optional<GstStateChange> m_stickAt;
    GWeakRef m_element;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stuck = false;
    bool m_letGo = false;
};

} // namespace

// A bin that takes 32-bit float samples and counts them, and tells its record of its state changes.
struct TestSink
{
    GstBin parent;
    SinkRecord *record;
};
struct TestSinkClass
{
    GstBinClass parentClass;
};

G_DEFINE_TYPE(TestSink, test_sink, GST_TYPE_BIN)

static GstStateChangeReturn test_sink_change_state(GstElement *element, GstStateChange transition)
{
    SinkRecord *record = reinterpret_cast<TestSink *>(element)->record;
    if (record)
        record->enter(transition);
    const GstStateChangeReturn result = GST_ELEMENT_CLASS(test_sink_parent_class)->change_state(element, transition);
    if (record && result != GST_STATE_CHANGE_FAILURE)
        record->state = GST_STATE_TRANSITION_NEXT(transition);
    return result;
}

static void test_sink_class_init(TestSinkClass *sinkClass)
{
    GST_ELEMENT_CLASS(sinkClass)->change_state = test_sink_change_state;
}

static void test_sink_init(TestSink *sink)
{
    sink->record = nullptr;
}

namespace {

// Makes the test sinks, one for every pipeline the layer builds, and keeps what each of them saw.
class TestSinks
{
public:
    TestSinks() = default;
    TestSinks(const TestSinks &) = delete;
    TestSinks &operator=(const TestSinks &) = delete;
    // A layer that took longer than its shutdown limit has left its sound thread to let the pipelines go
    // later; their sinks write here until then, so the records outlive every pipeline that is let go.
    ~TestSinks()
    {
        if (QTest::qWaitFor([this] { return allReleased(); }, endLimitMs))
            return;
        for (auto &record : m_made)
            (void)record.release(); // a pipeline never let go keeps its sink's record for good
    }

    // sync: in real time, as a sound card takes the samples; otherwise as fast as they decode.
    CommandLayer::SinkFactory factory(bool sync, std::optional<GstStateChange> stickAt = {})
    {
        return [this, sync, stickAt] { return make(sync, stickAt); };
    }

    GstElement *make(bool sync, std::optional<GstStateChange> stickAt = {})
    {
        auto *bin = static_cast<GstElement *>(g_object_new(test_sink_get_type(), nullptr));
        GstElement *caps = gst_element_factory_make("capsfilter", nullptr);
        GstElement *out = gst_element_factory_make("fakesink", nullptr);
        GstCaps *format = gst_caps_from_string("audio/x-raw,format=F32LE,layout=interleaved");
        g_object_set(caps, "caps", format, nullptr);
        gst_caps_unref(format);
        g_object_set(out, "sync", gboolean(sync), "signal-handoffs", TRUE, nullptr);
        gst_bin_add_many(GST_BIN(bin), caps, out, nullptr);
        gst_element_link(caps, out);
        GstPad *target = gst_element_get_static_pad(caps, "sink");
        gst_element_add_pad(bin, gst_ghost_pad_new("sink", target));
        gst_object_unref(target);

        std::lock_guard lock(m_mutex);
        m_made.push_back(std::make_unique<SinkRecord>(stickAt));
        SinkRecord *record = m_made.back().get();
        reinterpret_cast<TestSink *>(bin)->record = record;
        record->attach(bin);
        g_signal_connect(out, "handoff", G_CALLBACK(onBuffer), record);
        GstPad *pad = gst_element_get_static_pad(out, "sink");
        gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, onEvent, record, nullptr);
        gst_object_unref(pad);
        g_object_weak_ref(G_OBJECT(bin), onReleased, record);
        return bin;
    }

    int built()
    {
        std::lock_guard lock(m_mutex);
        return int(m_made.size());
    }
    // The latest pipeline's sink; one that saw nothing until the first is built.
    SinkRecord &last()
    {
        std::lock_guard lock(m_mutex);
        return m_made.empty() ? m_none : *m_made.back();
    }
    bool allReleased()
    {
        std::lock_guard lock(m_mutex);
        return std::all_of(m_made.begin(), m_made.end(), [](const auto &record) { return bool(record->released); });
    }

private:
    static void onBuffer(GstElement *, GstBuffer *buffer, GstPad *pad, gpointer data)
    {
        auto *record = static_cast<SinkRecord *>(data);
        int channels = 1;
        if (GstCaps *caps = gst_pad_get_current_caps(pad)) {
            const GstStructure *format = gst_caps_get_structure(caps, 0);
            int rate = 0;
            gst_structure_get_int(format, "rate", &rate);
            gst_structure_get_int(format, "channels", &channels);
            record->rate = rate;
            gst_caps_unref(caps);
        }
        record->frames += qint64(gst_buffer_get_size(buffer) / (sizeof(float) * std::max(channels, 1)));
    }

    static GstPadProbeReturn onEvent(GstPad *, GstPadProbeInfo *info, gpointer data)
    {
        if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_EOS)
            ++static_cast<SinkRecord *>(data)->ends;
        return GST_PAD_PROBE_OK;
    }

    static void onReleased(gpointer data, GObject *) { static_cast<SinkRecord *>(data)->released = true; }

    std::mutex m_mutex;
    SinkRecord m_none { std::nullopt };
    std::vector<std::unique_ptr<SinkRecord>> m_made;
};

// A sound server that the test starts and a clock that it moves, for the output finder.
struct FakeDesktop
{
    std::atomic<bool> serverUp { false };
    std::atomic<int> probes { 0 };
    std::atomic<qint64> nowMs { 0 };
    // How long a probe takes: a frozen server keeps one waiting.
    std::atomic<qint64> probeMs { 0 };
    std::mutex mutex;
    std::vector<std::string> said;

    sound::OutputFinder finder(std::chrono::milliseconds retryInterval = 3s)
    {
        return sound::OutputFinder(
            [this] {
                ++probes;
                nowMs += probeMs;
                return serverUp ? QByteArray("pulsesink") : QByteArray();
            },
            retryInterval,
            [this](std::string_view line) {
                std::lock_guard lock(mutex);
                said.emplace_back(line);
            },
            [this] { return sound::OutputFinder::Clock::time_point(std::chrono::milliseconds(nowMs)); });
    }
    std::vector<std::string> lines()
    {
        std::lock_guard lock(mutex);
        return said;
    }
};

bool startsWith(const std::string &line, std::string_view start)
{
    return std::string_view(line).substr(0, start.size()) == start;
}

QString openCommand(const QString &path, const QString &alias = u"YeniSes"_s)
{
    return u"open \""_s + path + u"\" alias "_s + alias;
}

} // namespace

class tst_SoundOutput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void outputFoundAtOnceSaysNothing();
    void missingOutputIsLookedForAgain();
    void recordingPlaysOnceTheOutputIsFound_data();
    void recordingPlaysOnceTheOutputIsFound();
    void closingDoesNotWaitForAStuckSink_data();
    void closingDoesNotWaitForAStuckSink();
    void endOfStreamLetsTheOutputGo();
    void playDuringPlaybackStartsAgain();
    void pauseRequests_data();
    void pauseRequests();

private:
    QString m_tone = QStringLiteral(ELIFBA_TONE_FIXTURE);
};

void tst_SoundOutput::initTestCase()
{
    QVERIFY(sound::initialise());
    QVERIFY2(QFile::exists(m_tone), ELIFBA_TONE_FIXTURE);
}

void tst_SoundOutput::outputFoundAtOnceSaysNothing()
{
    FakeDesktop desktop;
    desktop.serverUp = true;
    sound::OutputFinder finder = desktop.finder();
    QCOMPARE(finder.output(), QByteArray("pulsesink"));
    desktop.nowMs += 60000;
    QCOMPARE(finder.output(), QByteArray("pulsesink"));
    QCOMPARE(desktop.probes.load(), 1);
    QVERIFY(desktop.lines().empty());
}

void tst_SoundOutput::missingOutputIsLookedForAgain()
{
    FakeDesktop desktop;
    sound::OutputFinder finder = desktop.finder(3s);
    QCOMPARE(finder.output(), QByteArray());
    QCOMPARE(desktop.probes.load(), 1);
    QCOMPARE(desktop.lines().size(), std::size_t(1));
    QVERIFY(startsWith(desktop.lines()[0], "no audio output could be opened"));

    // Never more than once every few seconds, however often a recording asks.
    desktop.nowMs = 2900;
    QCOMPARE(finder.output(), QByteArray());
    QCOMPARE(desktop.probes.load(), 1);
    desktop.nowMs = 3000;
    QCOMPARE(finder.output(), QByteArray());
    QCOMPARE(desktop.probes.load(), 2);
    QCOMPARE(desktop.lines().size(), std::size_t(1)); // said once

    // A probe that waits 30 s on a frozen server is not repeated as soon as it returns.
    desktop.probeMs = 30000;
    desktop.nowMs = 6000;
    QCOMPARE(finder.output(), QByteArray());
    QCOMPARE(desktop.probes.load(), 3);
    desktop.probeMs = 0;
    desktop.nowMs = 36000 + 2900;
    QCOMPARE(finder.output(), QByteArray());
    QCOMPARE(desktop.probes.load(), 3);

    // The server comes up: the next probe finds it, and it is kept.
    desktop.serverUp = true;
    desktop.nowMs = 36000 + 3000;
    QCOMPARE(finder.output(), QByteArray("pulsesink"));
    QCOMPARE(desktop.probes.load(), 4);
    desktop.nowMs += 60000;
    QCOMPARE(finder.output(), QByteArray("pulsesink"));
    QCOMPARE(desktop.probes.load(), 4);
    const std::vector<std::string> lines = desktop.lines();
    QCOMPARE(lines.size(), std::size_t(2));
    QVERIFY(startsWith(lines[1], "an audio output was found after all (pulsesink)"));
}

void tst_SoundOutput::recordingPlaysOnceTheOutputIsFound_data()
{
    QTest::addColumn<bool>("sameRecording");
    QTest::addRow("the next recording") << false;
    QTest::addRow("the same recording, played again") << true;
}

void tst_SoundOutput::recordingPlaysOnceTheOutputIsFound()
{
    // The layer asks for a sink for each recording; the desktop's factory asks the finder.
    QFETCH(bool, sameRecording);
    FakeDesktop desktop;
    sound::OutputFinder finder = desktop.finder(3s);
    TestSinks sinks;
    CommandLayer layer([&]() -> GstElement * { return finder.output().isEmpty() ? nullptr : sinks.make(false); });
    QCOMPARE(layer.sendString(openCommand(m_tone)), 0);
    QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
    QVERIFY(layer.waitUntilSettled(settleLimit));
    QCOMPARE(sinks.built(), 0);

    desktop.serverUp = true;
    desktop.nowMs = 3000;
    if (!sameRecording) {
        QCOMPARE(layer.sendString(u"close Yenises"_s), 0);
        QCOMPARE(layer.sendString(openCommand(m_tone)), 0);
    }
    QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
    QTRY_COMPARE_WITH_TIMEOUT(sinks.last().ends.load(), 1, endLimitMs);
    QCOMPARE(sinks.built(), 1);
    QVERIFY2(std::abs(sinks.last().seconds() - ELIFBA_TONE_SECONDS) < 0.2, "the whole recording played");
    QCOMPARE(desktop.lines().size(), std::size_t(2));
}

void tst_SoundOutput::closingDoesNotWaitForAStuckSink_data()
{
    QTest::addColumn<int>("stickAt");
    QTest::addColumn<bool>("playFirst");
    QTest::addRow("stuck while it opens") << int(GST_STATE_CHANGE_NULL_TO_READY) << false;
    QTest::addRow("stuck while it lets go, after playing") << int(GST_STATE_CHANGE_READY_TO_NULL) << true;
}

void tst_SoundOutput::closingDoesNotWaitForAStuckSink()
{
    // As with a frozen sound server: the sink waits inside a state change of the sound thread's.
    QFETCH(int, stickAt);
    QFETCH(bool, playFirst);
    TestSinks sinks;
    {
        CommandLayer layer(sinks.factory(true, GstStateChange(stickAt)));
        QCOMPARE(layer.sendString(openCommand(m_tone)), 0);
        if (playFirst) {
            QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
            QTRY_VERIFY(sinks.last().frames > 0);
        } else {
            QTRY_VERIFY(sinks.last().stuck());
        }
    }
    // The layer is gone while the sink is still stuck: the closing did not wait for it.
    QVERIFY(sinks.last().stuck());
    sinks.last().letGo();
    // The sound thread, left to itself, still lets everything go once the sink answers.
    QTRY_VERIFY_WITH_TIMEOUT(sinks.allReleased(), endLimitMs);
}

void tst_SoundOutput::endOfStreamLetsTheOutputGo()
{
    TestSinks sinks;
    CommandLayer layer(sinks.factory(false));
    QCOMPARE(layer.sendString(openCommand(m_tone)), 0);
    QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
    QTRY_COMPARE_WITH_TIMEOUT(sinks.last().ends.load(), 1, endLimitMs);
    // Out of PAUSED a sink has closed its stream (the pipeline leaves it in NULL): the sound device may rest.
    QTRY_VERIFY_WITH_TIMEOUT(sinks.last().state <= GST_STATE_READY, endLimitMs);
    const qint64 once = sinks.last().frames;

    // The recording stays open, and a new play starts it from the beginning.
    QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
    QTRY_COMPARE_WITH_TIMEOUT(sinks.last().ends.load(), 2, endLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(sinks.last().state <= GST_STATE_READY, endLimitMs);
    QCOMPARE(sinks.built(), 1);
    QVERIFY2(std::abs(sinks.last().frames - 2 * once) < once / 20, qPrintable(QString::number(sinks.last().frames)));

    // A close still lets the recording go for good.
    QCOMPARE(layer.sendString(u"close Yenises"_s), 0);
    QTRY_VERIFY(sinks.last().released);
}

void tst_SoundOutput::playDuringPlaybackStartsAgain()
{
    TestSinks sinks;
    CommandLayer layer(sinks.factory(true));
    QCOMPARE(layer.sendString(openCommand(m_tone)), 0);
    QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
    QTRY_VERIFY(sinks.last().seconds() > 0.3);
    const double before = sinks.last().seconds();
    QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
    QTRY_COMPARE_WITH_TIMEOUT(sinks.last().ends.load(), 1, endLimitMs);
    // What played before, then the whole recording once more; never its rest alone.
    const double seconds = sinks.last().seconds();
    QVERIFY2(seconds > before + ELIFBA_TONE_SECONDS - 0.15, qPrintable(u"%1 s after %2 s"_s.arg(seconds).arg(before)));
    QTRY_VERIFY_WITH_TIMEOUT(sinks.last().state <= GST_STATE_READY, endLimitMs);
}

void tst_SoundOutput::pauseRequests_data()
{
    QTest::addColumn<bool>("pauseWhilePlaying");
    QTest::addColumn<bool>("requestPause");
    QTest::addRow("pause asked while the name plays") << true << true;
    QTest::addRow("pause asked before the play") << false << true;
    QTest::addRow("playing allowed, never paused") << false << false;
}

void tst_SoundOutput::pauseRequests()
{
    // The desktop asks a stream to pause (a call coming in) and allows it to play again later. The name
    // is held meanwhile and then heard whole, from its beginning; an allowance without a pause starts
    // nothing.
    QFETCH(bool, pauseWhilePlaying);
    QFETCH(bool, requestPause);
    TestSinks sinks;
    CommandLayer layer(sinks.factory(true));
    QCOMPARE(layer.sendString(openCommand(m_tone)), 0);
    QTRY_COMPARE(sinks.last().state.load(), int(GST_STATE_PAUSED));
    SinkRecord &sink = sinks.last();
    double before = 0;
    if (pauseWhilePlaying) {
        QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
        QTRY_VERIFY(sink.seconds() > 0.3);
        sink.requestState(GST_STATE_PAUSED);
        QVERIFY(layer.waitUntilSettled(settleLimit));
        QCOMPARE(sink.state.load(), int(GST_STATE_PAUSED));
        before = sink.seconds();
    } else if (requestPause) {
        sink.requestState(GST_STATE_PAUSED);
        QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
        QVERIFY(layer.waitUntilSettled(settleLimit));
    } else {
        sink.requestState(GST_STATE_PLAYING);
        QVERIFY(layer.waitUntilSettled(settleLimit));
    }
    // Held (or never started): nothing more reaches the sink.
    QTest::qWait(300);
    QVERIFY2(sink.seconds() - before < 0.05, qPrintable(u"%1 s after %2 s"_s.arg(sink.seconds()).arg(before)));
    QCOMPARE(sink.ends.load(), 0);

    if (requestPause)
        sink.requestState(GST_STATE_PLAYING);
    else
        QCOMPARE(layer.sendString(u"play YeniSes"_s), 0);
    QTRY_COMPARE_WITH_TIMEOUT(sink.ends.load(), 1, endLimitMs);
    const double seconds = sink.seconds();
    QVERIFY2(seconds > before + ELIFBA_TONE_SECONDS - 0.15 && seconds < before + ELIFBA_TONE_SECONDS + 0.15,
        qPrintable(u"%1 s after %2 s"_s.arg(seconds).arg(before)));
    QTRY_VERIFY_WITH_TIMEOUT(sink.state <= GST_STATE_READY, endLimitMs);
}

QTEST_GUILESS_MAIN(tst_SoundOutput)
#include "tst_soundoutput.moc"
