// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gstvoicerecorder.h"

#include "soundsystem.h"

#include <QCoreApplication>
#include <QPointer>

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <cmath>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Finds a working audio source on a background thread, then records it through a GStreamer
// pipeline into a buffer of mono floats. checkInput() has to deliver its result before start() can
// succeed, because start() builds the pipeline from the factory name found there. GStreamer's
// threads append samples and post meter, limit and failure calls through Shared, whose mutex
// guards what they have in common with the recorder. stop() moves the samples out as the take and
// cancel() drops them; both hand the pipeline to a detached thread that shuts it down.
QString translated(const char *text)
{
    return QCoreApplication::translate("Sesler", text);
}

// The meter's step: a bar that follows the voice within a few frames of the screen.
constexpr guint64 levelInterval = 10 * GST_MSECOND;

// What autoaudiosrc falls back to when no real source opens.
bool isStandIn(const QByteArray &factory)
{
    // An empty name counts too, so one test covers both a source not yet looked for and one not
    // found.
    return factory.isEmpty() || factory == "fakesrc" || factory == "audiotestsrc";
}

// autoaudiosrc opens the first source that works; the one it chose is kept, as the output is.
QByteArray probeSource()
{
    if (!sound::initialise())
        return {};
    GstElement *probe = gst_element_factory_make("autoaudiosrc", nullptr);
    if (!probe)
        return {};
    // A new element carries a floating reference; sinking it gives this function one of its own to
    // release at the end.
    gst_object_ref_sink(probe);
    QByteArray chosen;
    // Going to READY is what makes autoaudiosrc try its candidates and add the chosen one as a
    // child; no audio flows yet.
    if (gst_element_set_state(probe, GST_STATE_READY) != GST_STATE_CHANGE_FAILURE) {
        GstIterator *children = gst_bin_iterate_elements(GST_BIN(probe));
        GValue child = G_VALUE_INIT;
        while (gst_iterator_next(children, &child) == GST_ITERATOR_OK) {
            GstElementFactory *factory = gst_element_get_factory(GST_ELEMENT(g_value_get_object(&child)));
            const QByteArray name = factory ? QByteArray(gst_plugin_feature_get_name(factory)) : QByteArray();
            if (!isStandIn(name))
                chosen = name;
            // Drops the reference to this child, so that the same GValue can take the next one.
            g_value_reset(&child);
        }
        g_value_unset(&child);
        gst_iterator_free(children);
    }
    gst_element_set_state(probe, GST_STATE_NULL);
    gst_object_unref(probe);
    return chosen;
}

// The first channel's value of a level message's field, which newer GStreamer gives as a GstValueArray
// and older as a GValueArray.
double firstChannel(const GstStructure *structure, const char *field)
{
    const GValue *value = gst_structure_get_value(structure, field);
    // A missing field reads as minus infinity decibels, which is silence on the meter, and so does
    // an empty array or a value of another type.
    if (!value)
        return -HUGE_VAL;
    const GValue *first = nullptr;
    if (GST_VALUE_HOLDS_ARRAY(value)) {
        if (gst_value_array_get_size(value) > 0)
            first = gst_value_array_get_value(value, 0);
    } else if (G_VALUE_HOLDS_BOXED(value)) {
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        const auto *array = static_cast<const GValueArray *>(g_value_get_boxed(value));
        if (array && array->n_values > 0)
            first = g_value_array_get_nth(const_cast<GValueArray *>(array), 0);
        G_GNUC_END_IGNORE_DEPRECATIONS
    }
    return first && G_VALUE_HOLDS_DOUBLE(first) ? g_value_get_double(first) : -HUGE_VAL;
}

// Takes over the caller's reference, so the caller must not touch the pipeline afterwards. An
// element has to reach the NULL state before its last reference goes.
void tearDownInBackground(GstElement *pipeline)
{
    // A source held up by a frozen server may take long to let go: the window does not wait for it.
    auto end = [pipeline] {
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
    };
    try {
        // The LibraryUse object lives in the thread's closure, so it lasts until the pipeline has
        // been released.
        std::thread([end, use = sound::LibraryUse()] { end(); }).detach();
    } catch (const std::system_error &) {
        // With no thread to be had the caller does the work itself and waits for it; the pipeline
        // is still released exactly once.
        end();
    }
}

} // namespace

// What the pipeline's threads share with the recorder: the samples so far, and the way back to the
// recorder, which is cut when it goes.
struct GstVoiceRecorder::Shared
{
    std::mutex mutex;
    GstVoiceRecorder *owner = nullptr;
    std::vector<float> samples;
    std::size_t limit = 0; // samples
    bool limitTold = false;
    bool failedTold = false;

    // Runs the call on the recorder's thread, if the recorder is still there then.
    template <class Call> void tell(Call call)
    {
        // The lock keeps the destructor from clearing owner between the test and the posting. The
        // mutex is not recursive, so callers must have released it before they call tell().
        std::lock_guard lock(mutex);
        // Qt discards calls still queued for a destroyed object, so a call that does run may use
        // shared->owner without a check.
        if (owner)
            QMetaObject::invokeMethod(owner, std::move(call), Qt::QueuedConnection);
    }
};

GstVoiceRecorder::GstVoiceRecorder(std::chrono::milliseconds longest, QObject *parent)
    : VoiceRecorder(parent)
    , m_longest(longest)
    , m_shared(std::make_shared<Shared>())
{
    m_shared->owner = this;
}

GstVoiceRecorder::~GstVoiceRecorder()
{
    {
        // Cut the way back first: the pipeline's threads and a running probe may go on after the
        // recorder is gone.
        std::lock_guard lock(m_shared->mutex);
        m_shared->owner = nullptr;
    }
    tearDown();
}

void GstVoiceRecorder::checkInput()
{
    auto probe = [shared = m_shared] {
        const QByteArray found = probeSource();
        // The members are written on the recorder's thread, which is why m_source needs no lock.
        // An empty text in inputChecked means that a source was found.
        shared->tell([shared, found] {
            GstVoiceRecorder *owner = shared->owner;
            owner->m_source = found;
            owner->m_checked = true;
            Q_EMIT owner->inputChecked(isStandIn(found) ? translated("Ses girişi (mikrofon) bulunamadı.") : QString());
        });
    };
    try {
        std::thread([probe, use = sound::LibraryUse()] { probe(); }).detach();
    } catch (const std::system_error &) {
        Q_EMIT inputChecked(translated("Ses girişi denetlenemedi."));
    }
}

bool GstVoiceRecorder::start()
{
    // A second start leaves the running take and its samples as they are.
    if (m_pipeline)
        return true;
    if (isStandIn(m_source) || !sound::initialise()) {
        Q_EMIT failed(translated("Ses girişi (mikrofon) bulunamadı."));
        return false;
    }
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->samples.clear();
        // The limit counts samples, not time: a longest of 1500 ms gives 1.5 times
        // voice::sampleRate.
        m_shared->limit = std::size_t(std::chrono::duration<double>(m_longest).count() * voice::sampleRate);
        // Room for the longest take at once: the samples are never moved, and only what is written is
        // resident, so memory grows with the take and never holds two copies of it.
        m_shared->samples.reserve(m_shared->limit);
        m_shared->limitTold = m_shared->failedTold = false;
    }
    GstElement *pipeline = gst_pipeline_new("voice");
    GstElement *source = gst_element_factory_make(m_source.constData(), nullptr);
    GstElement *convert = gst_element_factory_make("audioconvert", nullptr);
    GstElement *resample = gst_element_factory_make("audioresample", nullptr);
    GstElement *filter = gst_element_factory_make("capsfilter", nullptr);
    GstElement *meter = gst_element_factory_make("level", nullptr);
    GstElement *sink = gst_element_factory_make("appsink", nullptr);
    if (!pipeline || !source || !convert || !resample || !filter || !meter || !sink) {
        for (GstElement *element : { pipeline, source, convert, resample, filter, meter, sink }) {
            // No bin owns the elements yet, so each one that was made is sunk and released by
            // itself.
            if (element)
                gst_object_unref(gst_object_ref_sink(element));
        }
        Q_EMIT failed(translated("Kayıt için gereken ses parçaları eksik."));
        return false;
    }
    // The sample callback reads the buffers as plain mono floats, so this format must change
    // together with it. The two converters ahead of the filter bring whatever the source delivers
    // into it.
    GstCaps *caps = gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, "F32LE", "layout", G_TYPE_STRING,
        "interleaved", "rate", G_TYPE_INT, voice::sampleRate, "channels", G_TYPE_INT, 1, nullptr);
    g_object_set(filter, "caps", caps, nullptr);
    gst_caps_unref(caps);
    g_object_set(meter, "interval", levelInterval, "post-messages", TRUE, nullptr);
    // Buffers are handed over as they arrive instead of being held for the pipeline's clock.
    g_object_set(sink, "sync", FALSE, nullptr);
    gst_bin_add_many(GST_BIN(pipeline), source, convert, resample, filter, meter, sink, nullptr);
    gst_element_link_many(source, convert, resample, filter, meter, sink, nullptr);

    GstAppSinkCallbacks callbacks {};
    // Runs on a streaming thread of the pipeline, not on the recorder's.
    callbacks.new_sample = [](GstAppSink *appSink, gpointer data) -> GstFlowReturn {
        auto *shared = static_cast<Shared *>(data);
        GstSample *sample = gst_app_sink_pull_sample(appSink);
        if (!sample)
            return GST_FLOW_OK;
        GstMapInfo map;
        GstBuffer *buffer = gst_sample_get_buffer(sample);
        bool reachedLimit = false;
        if (buffer && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
            const auto *floats = reinterpret_cast<const float *>(map.data);
            const std::size_t count = map.size / sizeof(float);
            std::lock_guard lock(shared->mutex);
            const std::size_t limit = shared->limit;
            // The inner min keeps the unsigned subtraction from wrapping. With a limit of 1000 and
            // 900 samples held, room is 100: a buffer of 480 adds its first 100, and later ones
            // add none.
            const std::size_t room = limit - std::min(limit, shared->samples.size());
            shared->samples.insert(shared->samples.end(), floats, floats + std::min(room, count));
            // Filling the room exactly already counts as reaching the limit, and limitTold lets
            // that be reported once per take.
            if (count >= room && !shared->limitTold) {
                shared->limitTold = true;
                reachedLimit = true;
            }
            gst_buffer_unmap(buffer, &map);
        }
        gst_sample_unref(sample);
        // Told only here, after the block above has released the mutex that tell() locks again.
        // The pipeline keeps running until stop() or cancel().
        if (reachedLimit)
            shared->tell([shared] { Q_EMIT shared->owner->limitReached(); });
        return GST_FLOW_OK;
    };
    // This heap copy keeps Shared alive while the pipeline may outlast the recorder. The bus
    // handler's destroy function deletes it; the sink gets a bare pointer and no destroy function,
    // so it is not freed twice.
    auto *keep = new std::shared_ptr<Shared>(m_shared);
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, keep->get(), nullptr);

    GstBus *bus = gst_element_get_bus(pipeline);
    // The handler runs at once on whichever thread posts the message, so no main loop has to read
    // the bus. Since it answers GST_BUS_DROP, it must release the message itself.
    gst_bus_set_sync_handler(
        bus,
        [](GstBus *, GstMessage *message, gpointer data) -> GstBusSyncReply {
            const std::shared_ptr<Shared> shared = *static_cast<std::shared_ptr<Shared> *>(data);
            if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ELEMENT) {
                const GstStructure *structure = gst_message_get_structure(message);
                if (structure && gst_structure_has_name(structure, "level")) {
                    const double peak = firstChannel(structure, "peak");
                    const double rms = firstChannel(structure, "rms");
                    shared->tell([shared, peak, rms] { Q_EMIT shared->owner->level(peak, rms); });
                }
            } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR || GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
                bool first = false;
                {
                    std::lock_guard lock(shared->mutex);
                    // The exchange returns the old flag: false for the first error or end of
                    // stream, true for those after it, so one take reports a single interruption.
                    first = !std::exchange(shared->failedTold, true);
                }
                if (first) {
                    shared->tell(
                        [shared] { Q_EMIT shared->owner->failed(translated("Ses girişi kayıt sırasında kesildi.")); });
                }
            }
            gst_message_unref(message);
            return GST_BUS_DROP;
        },
        keep, [](gpointer data) { delete static_cast<std::shared_ptr<Shared> *>(data); });
    gst_object_unref(bus);

    // Stored before the state change, so that tearDown() can also clear up after a failed start.
    m_pipeline = GST_ELEMENT(gst_object_ref_sink(pipeline));
    // Only an immediate refusal is caught here; a source that fails later is reported through the
    // bus handler.
    if (gst_element_set_state(m_pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        tearDown();
        Q_EMIT failed(translated("Ses girişi açılamadı."));
        return false;
    }
    return true;
}

std::optional<voice::Take> GstVoiceRecorder::stop()
{
    if (!m_pipeline)
        return std::nullopt;
    voice::Take take;
    {
        std::lock_guard lock(m_shared->mutex);
        // The buffer changes hands without being copied, under the lock because the pipeline is
        // still running and may be appending.
        take.samples = std::move(m_shared->samples);
        m_shared->samples = {};
    }
    tearDown();
    return take;
}

// Harmless when nothing is being recorded: there is no pipeline to end and the buffer is simply
// emptied.
void GstVoiceRecorder::cancel()
{
    tearDown();
    std::lock_guard lock(m_shared->mutex);
    m_shared->samples = {};
}

void GstVoiceRecorder::tearDown()
{
    // Clearing the member first makes isRecording() false at once, and a repeated call, such as
    // the destructor's after stop(), does nothing.
    if (GstElement *pipeline = std::exchange(m_pipeline, nullptr))
        tearDownInBackground(pipeline);
}

std::unique_ptr<VoiceRecorder> makeDesktopVoiceRecorder()
{
    return std::make_unique<GstVoiceRecorder>();
}
