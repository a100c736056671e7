// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "multimedia.h"
#include "voicerecorder.h"

#include <memory>

// The GStreamer sound layer and recorder as the program loads them on Linux: a module of their own
// (elifba_gstreamer), beside the program file, opened once the splash window is up, so that the GStreamer
// libraries are not loaded before the first window. The module holds its own copy of the media code it
// uses and exports this one function alone, by this name: the table of what the program calls.
struct GstreamerModule
{
    // makeDesktopMultimedia, makeDesktopVoiceRecorder and warmUpSound of the GStreamer layer.
    std::unique_ptr<MultimediaCommands> (*makeMultimedia)();
    std::unique_ptr<VoiceRecorder> (*makeVoiceRecorder)();
    void (*warmUp)();
    // sound::waitUntilIdle.
    bool (*waitUntilIdle)();
};

inline constexpr char gstreamerModuleEntry[] = "elifba_gstreamer_module";
extern "C" const GstreamerModule *elifba_gstreamer_module();
