// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktopsound.h"

#include <QByteArray>

// The process-wide side of the sound: for the command layer's own sound thread, never for the
// user-interface thread, since both calls may wait for the warm-up.
namespace sound {

// Initialises GStreamer if the warm-up has not done it yet; false when it cannot be initialised.
bool initialise();

// Factory name of the desktop's audio output, probed once; empty when there is none (no sound card,
// no sound server): then nothing is played at all.
QByteArray desktopOutput();

} // namespace sound
