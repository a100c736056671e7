// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gstreamermodule.h"

#include "desktopsound.h"
#include "soundsystem.h"

// Hands out the address of a static table of function pointers, so a caller may keep it without
// freeing it.
extern "C" const GstreamerModule *elifba_gstreamer_module()
{
    static const GstreamerModule module { &makeDesktopMultimedia, &makeDesktopVoiceRecorder, &warmUpSound,
        &sound::waitUntilIdle };
    return &module;
}
