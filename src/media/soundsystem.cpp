// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soundsystem.h"

#include <gst/gst.h>

#include <condition_variable>
#include <cstdio>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

using namespace std::chrono_literals;

namespace {

// How often a missing audio output is looked for again: often enough that a server that comes up late
// is heard within a few names, seldom enough that a drill without one never waits on the probes.
constexpr auto outputRetryInterval = 3s;

// The elements of a WMA recording's pipeline (and the WAVE parser of a teacher's own). Making one of each loads its
// plugin and sets up its class; the WMA decoder's plugin alone takes about 90 ms to load.
constexpr const char *pipelineElements[] = { "playbin", "uridecodebin", "decodebin", "typefind", "filesrc", "asfdemux",
    "avdec_wmav2", "wavparse", "multiqueue", "queue", "streamsynchronizer", "input-selector", "concat", "identity",
    "audioconvert", "audioresample", "volume", "capsfilter", "fakesink" };

void sayOnStandardError(std::string_view line)
{
    std::fprintf(stderr, "elifba: %.*s\n", int(line.size()), line.data());
    std::fflush(stderr);
}

// How long the end of the process waits for the threads inside the sound libraries: the warm-up loads its
// plugins and finds the output in about this time.
constexpr auto endLimit = 300ms;

// Everything the warm-up thread touches lives in this one object. It is never destroyed, and the thread
// is never joined: a warm-up that waits on a frozen sound server must not keep the process from ending.
class SoundSystem
{
public:
    SoundSystem() = default;
    SoundSystem(const SoundSystem &) = delete;
    SoundSystem &operator=(const SoundSystem &) = delete;

    void startWarmUp()
    {
        try {
            std::call_once(
                m_warmUpStarted, [this] { std::thread([this, use = sound::LibraryUse()] { warmUp(); }).detach(); });
        } catch (const std::system_error &) {
            // No thread for the warm-up: the sound thread initialises GStreamer itself when it needs it.
        }
    }

    void beginUse()
    {
        std::lock_guard lock(m_mutex);
        ++m_users;
    }
    void endUse()
    {
        std::lock_guard lock(m_mutex);
        if (--m_users == 0)
            m_idle.notify_all();
    }
    // True once no thread is inside the sound libraries, false if one still is when the limit is up.
    bool waitUntilIdle(std::chrono::milliseconds limit)
    {
        std::unique_lock lock(m_mutex);
        return m_idle.wait_for(lock, limit, [this] { return m_users == 0; });
    }

    bool initialise()
    {
        // A second caller waits here until the first has finished, so no thread sees half a GStreamer.
        std::call_once(m_initialised, [this] { m_ready = gst_init_check(nullptr, nullptr, nullptr); });
        return m_ready;
    }

    QByteArray desktopOutput() { return m_finder.output(); }

private:
    void warmUp()
    {
        if (initialise())
            loadPlugins();
        // Finding the output loads the sinks' plugins and their sound libraries too.
        desktopOutput();
    }

    void loadPlugins()
    {
        for (const char *name : pipelineElements) {
            if (GstElement *element = gst_element_factory_make(name, nullptr)) {
                gst_object_ref_sink(element);
                gst_object_unref(element);
            }
        }
        // Finding a file's type tries the type finders by rank and loads the plugin of each one it tries.
        GList *typeFinders = gst_type_find_factory_get_list();
        for (GList *finder = typeFinders; finder; finder = finder->next) {
            if (GstPluginFeature *loaded = gst_plugin_feature_load(GST_PLUGIN_FEATURE(finder->data)))
                gst_object_unref(loaded);
        }
        gst_plugin_feature_list_free(typeFinders);
    }

    // autoaudiosink picks the first output that opens and falls back to a fakesink when none does. It
    // probes on every start, connecting to the sound server, so the choice is made here and kept.
    QByteArray probeOutput()
    {
        if (!initialise())
            return {};
        GstElement *probe = gst_element_factory_make("autoaudiosink", nullptr);
        if (!probe)
            return {};
        gst_object_ref_sink(probe);
        QByteArray chosen;
        if (gst_element_set_state(probe, GST_STATE_READY) != GST_STATE_CHANGE_FAILURE) {
            GstIterator *children = gst_bin_iterate_elements(GST_BIN(probe));
            GValue child = G_VALUE_INIT;
            while (gst_iterator_next(children, &child) == GST_ITERATOR_OK) {
                GstElementFactory *factory = gst_element_get_factory(GST_ELEMENT(g_value_get_object(&child)));
                const QByteArray name = factory ? QByteArray(gst_plugin_feature_get_name(factory)) : QByteArray();
                if (!name.isEmpty() && name != "fakesink")
                    chosen = name;
                g_value_reset(&child);
            }
            g_value_unset(&child);
            gst_iterator_free(children);
        }
        gst_element_set_state(probe, GST_STATE_NULL);
        gst_object_unref(probe);
        return chosen;
    }

    std::once_flag m_warmUpStarted;
    std::mutex m_mutex;
    std::condition_variable m_idle;
    int m_users = 0;
    std::once_flag m_initialised;
    bool m_ready = false;
    sound::OutputFinder m_finder { [this] { return probeOutput(); }, outputRetryInterval, &sayOnStandardError };
};

SoundSystem &soundSystem()
{
    static SoundSystem &system = *new SoundSystem;
    // Programs that end by returning from main (the tests, the benchmarks) give the threads a moment too.
    static const struct EndOfProcess
    {
        ~EndOfProcess() { system.waitUntilIdle(endLimit); }
    } endOfProcess;
    return system;
}

} // namespace

// Starts GStreamer on a background thread and loads the WMA demuxer and decoder there.
void warmUpSound()
{
    soundSystem().startWarmUp();
}

namespace sound {

bool waitUntilIdle()
{
    return soundSystem().waitUntilIdle(endLimit);
}

LibraryUse::LibraryUse()
{
    soundSystem().beginUse();
}

LibraryUse::LibraryUse(LibraryUse &&other) noexcept
    : m_held(std::exchange(other.m_held, false))
{ }

LibraryUse::~LibraryUse()
{
    if (m_held)
        soundSystem().endUse();
}

bool initialise()
{
    return soundSystem().initialise();
}

QByteArray desktopOutput()
{
    return soundSystem().desktopOutput();
}

OutputFinder::OutputFinder(Probe probe, Clock::duration retryInterval, Say say, Now now)
    : m_probe(std::move(probe))
    , m_retryInterval(retryInterval)
    , m_say(std::move(say))
    , m_now(std::move(now))
{ }

QByteArray OutputFinder::output()
{
    // A second caller waits for the probe under way rather than start one of its own.
    std::lock_guard lock(m_mutex);
    if (!m_output.isEmpty())
        return m_output;
    const Clock::time_point now = m_now();
    if (m_lastProbe && now - *m_lastProbe < m_retryInterval)
        return {};
    const bool firstProbe = !m_lastProbe;
    m_output = m_probe();
    // Timed from the end of the probe: one that waited long on a frozen server is not repeated at once.
    m_lastProbe = m_now();
    if (firstProbe && m_output.isEmpty())
        m_say("no audio output could be opened; the letter names stay silent until one can be");
    else if (!firstProbe && !m_output.isEmpty())
        m_say("an audio output was found after all (" + m_output.toStdString() + "); the next letter names are heard");
    return m_output;
}

} // namespace sound
