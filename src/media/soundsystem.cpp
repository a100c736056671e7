// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soundsystem.h"

#include <gst/gst.h>

#include <mutex>
#include <system_error>
#include <thread>

namespace {

// The elements of a WMA recording's pipeline. Making one of each loads its plugin and sets up its class;
// the WMA decoder's plugin alone takes about 90 ms to load.
constexpr const char *pipelineElements[] = { "playbin", "uridecodebin", "decodebin", "typefind", "filesrc", "asfdemux",
    "avdec_wmav2", "multiqueue", "queue", "streamsynchronizer", "input-selector", "concat", "identity", "audioconvert",
    "audioresample", "volume", "capsfilter", "fakesink" };

// Everything the warm-up thread touches lives in this one object, which joins the thread before any of
// its members goes.
class SoundSystem
{
public:
    SoundSystem() = default;
    SoundSystem(const SoundSystem &) = delete;
    SoundSystem &operator=(const SoundSystem &) = delete;
    ~SoundSystem()
    {
        if (m_warmUp.joinable())
            m_warmUp.join();
    }

    void startWarmUp()
    {
        try {
            std::call_once(m_warmUpStarted, [this] { m_warmUp = std::thread([this] { warmUp(); }); });
        } catch (const std::system_error &) {
            // No thread for the warm-up: the sound thread initialises GStreamer itself when it needs it.
        }
    }

    bool initialise()
    {
        // A second caller waits here until the first has finished, so no thread sees half a GStreamer.
        std::call_once(m_initialised, [this] { m_ready = gst_init_check(nullptr, nullptr, nullptr); });
        return m_ready;
    }

    QByteArray desktopOutput()
    {
        std::call_once(m_probed, [this] { m_output = probeOutput(); });
        return m_output;
    }

private:
    void warmUp()
    {
        if (!initialise())
            return;
        desktopOutput();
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
    // probes on every start, connecting to the sound server, so the choice is made here once.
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
    std::once_flag m_initialised;
    std::once_flag m_probed;
    bool m_ready = false;
    QByteArray m_output;
    std::thread m_warmUp;
};

SoundSystem &soundSystem()
{
    static SoundSystem system;
    return system;
}

} // namespace

// Starts GStreamer on a background thread and loads the WMA demuxer and decoder there.
void warmUpSound()
{
    soundSystem().startWarmUp();
}

namespace sound {

bool initialise()
{
    return soundSystem().initialise();
}

QByteArray desktopOutput()
{
    return soundSystem().desktopOutput();
}

} // namespace sound
