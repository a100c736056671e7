// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testsinks.h"

#include <QTest>

#include <algorithm>
#include <chrono>

using namespace std::chrono_literals;

namespace {

// How long a stuck sink stays stuck unless the test lets it go sooner: long past any wait of the layer's.
constexpr auto stuckLimit = 10s;
// How long the records wait for a layer's left sound thread to let its pipelines go.
constexpr int releaseLimitMs = 10000;

} // namespace

SinkRecord::SinkRecord(std::optional<GstStateChange> stickAt, bool keepSamples)
    : m_stickAt(stickAt)
    , m_keepSamples(keepSamples)
{
    // The reference starts empty, so a requestState before attach finds no element and does
    // nothing.
    g_weak_ref_init(&m_element, nullptr);
}

SinkRecord::~SinkRecord()
{
    // GObject keeps the address of a set weak reference, so it must be cleared before the record's
    // memory goes.
    g_weak_ref_clear(&m_element);
}

std::vector<float> SinkRecord::samples()
{
    // The copy is made under the lock, since a streaming thread may be appending in take.
    std::lock_guard lock(m_mutex);
    return m_samples;
}

void SinkRecord::requestState(GstState wanted)
{
    // The get yields a strong reference or null, so the element cannot vanish while the message is
    // posted, and a sink already gone is passed over. The reference has to be given back
    // afterwards.
    if (auto *element = static_cast<GstElement *>(g_weak_ref_get(&m_element))) {
        gst_element_post_message(element, gst_message_new_request_state(GST_OBJECT(element), wanted));
        gst_object_unref(element);
    }
}

void SinkRecord::enter(GstStateChange transition)
{
    std::unique_lock lock(m_mutex);
    // An empty m_stickAt differs from every transition, so such a sink never waits.
    if (transition != m_stickAt)
        return;
    m_stuck = true;
    // Waiting releases the mutex, which lets stuck and letGo run meanwhile. The condition also
    // covers a letGo that came before the wait, and since m_letGo is never reset, later
    // transitions pass straight through.
    m_changed.wait_for(lock, stuckLimit, [this] { return m_letGo; });
    m_stuck = false;
}

bool SinkRecord::stuck()
{
    std::lock_guard lock(m_mutex);
    return m_stuck;
}

void SinkRecord::letGo()
{
    {
        // Setting the flag under the lock keeps the change from falling between the waiter's check
        // and its sleep.
        std::lock_guard lock(m_mutex);
        m_letGo = true;
    }
    m_changed.notify_all();
}

void SinkRecord::take(GstBuffer *buffer, int channels)
{
    // A frame is one sample for each channel: 4096 bytes in two channels make 4096 / (4 * 2) = 512
    // frames.
    const auto frames = qint64(gst_buffer_get_size(buffer) / (sizeof(float) * std::max(channels, 1)));
    if (m_keepSamples) {
        GstMapInfo map;
        if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
            return;
        const auto *values = reinterpret_cast<const float *>(map.data);
        std::lock_guard lock(m_mutex);
        // The samples are interleaved, so in stereo this keeps values 0, 2, 4 and so on.
        for (qint64 i = 0; i < frames; ++i)
            m_samples.push_back(values[i * channels]);
        gst_buffer_unmap(buffer, &map);
    }
    // The local variable hides the atomic member of the same name, hence this->.
    this->frames += frames;
}

// A bin around a capsfilter and a fakesink that tells its record of its state changes.
struct TestSink
{
    // The parent must be the first member, so that a pointer to the sink is also a valid pointer
    // to its bin.
    GstBin parent;
    SinkRecord *record;
};
struct TestSinkClass
{
    GstBinClass parentClass;
};

// Defines test_sink_get_type and test_sink_parent_class, and expects the init functions below
// under exactly these names.
G_DEFINE_TYPE(TestSink, test_sink, GST_TYPE_BIN)

static GstStateChangeReturn test_sink_change_state(GstElement *element, GstStateChange transition)
{
    // Null until make sets it. enter comes before the parent's handler, so a stuck sink holds up
    // the real change.
    SinkRecord *record = reinterpret_cast<TestSink *>(element)->record;
    if (record)
        record->enter(transition);
    const GstStateChangeReturn result = GST_ELEMENT_CLASS(test_sink_parent_class)->change_state(element, transition);
    // A change still under way asynchronously counts as made here; only a failed one leaves the
    // state as it was.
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

void onBuffer(GstElement *, GstBuffer *buffer, GstPad *pad, gpointer data)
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
    record->take(buffer, channels);
}

GstPadProbeReturn onEvent(GstPad *, GstPadProbeInfo *info, gpointer data)
{
    if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_EOS)
        ++static_cast<SinkRecord *>(data)->ends;
    // The event is passed on, so the fakesink still handles the end of the stream itself.
    return GST_PAD_PROBE_OK;
}

void onReleased(gpointer data, GObject *)
{
    static_cast<SinkRecord *>(data)->released = true;
}

} // namespace

TestSinks::~TestSinks()
{
    // Keeps handling events while it waits. With no sinks made it returns at once; on a timeout
    // all the records are left allocated, as a live pipeline may still write to one.
    if (QTest::qWaitFor([this] { return allReleased(); }, releaseLimitMs))
        return;
    for (auto &record : m_made)
        (void)record.release(); // a pipeline never let go keeps its sink's record for good
}

CommandLayer::SinkFactory TestSinks::factory(int options, std::optional<GstStateChange> stickAt)
{
    // The factory holds a plain pointer to this object, so it must not be called after the
    // TestSinks is gone.
    return [this, options, stickAt] { return make(options, stickAt); };
}

GstElement *TestSinks::make(int options, std::optional<GstStateChange> stickAt)
{
    auto *bin = static_cast<GstElement *>(g_object_new(test_sink_get_type(), nullptr));
    GstElement *caps = gst_element_factory_make("capsfilter", nullptr);
    GstElement *out = gst_element_factory_make("fakesink", nullptr);
    // take reads the bytes as interleaved floats, so the format is fixed here; rate and channels
    // stay open and are read from the caps in onBuffer.
    GstCaps *format = gst_caps_from_string("audio/x-raw,format=F32LE,layout=interleaved");
    g_object_set(caps, "caps", format, nullptr);
    gst_caps_unref(format);
    // A fakesink emits handoff only with signal-handoffs on, and without it nothing would be
    // counted.
    g_object_set(out, "sync", gboolean((options & RealTime) != 0), "signal-handoffs", TRUE, nullptr);
    gst_bin_add_many(GST_BIN(bin), caps, out, nullptr);
    gst_element_link(caps, out);
    GstPad *target = gst_element_get_static_pad(caps, "sink");
    gst_element_add_pad(bin, gst_ghost_pad_new("sink", target));
    gst_object_unref(target);

    std::lock_guard lock(m_mutex);
    m_made.push_back(std::make_unique<SinkRecord>(stickAt, (options & KeepSamples) != 0));
    // The record lives on the heap, so this pointer stays valid when the vector grows.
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

int TestSinks::built()
{
    std::lock_guard lock(m_mutex);
    return int(m_made.size());
}

SinkRecord &TestSinks::last()
{
    std::lock_guard lock(m_mutex);
    // Records are not removed before the destructor, so the reference outlives the lock.
    return m_made.empty() ? m_none : *m_made.back();
}

bool TestSinks::allReleased()
{
    std::lock_guard lock(m_mutex);
    return std::all_of(m_made.begin(), m_made.end(), [](const auto &record) { return bool(record->released); });
}
