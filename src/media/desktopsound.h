// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "multimedia.h"

#include <memory>

// The platform's own sound layer, playing through the desktop's audio output: GStreamer on Linux, the
// Windows multimedia command interface on Windows. Each platform's build has one definition of these; on
// Linux the program's open the GStreamer module (src/app/soundmodule.cpp), while the tests and benchmarks
// link the GStreamer layer itself (elifba_gstsound), which has no endProcess.
std::unique_ptr<MultimediaCommands> makeDesktopMultimedia();

// Readies the platform's sound in the background, so that the first letter name plays as promptly as
// every later one. Returns at once; later calls do nothing.
void warmUpSound();

// Ends the process with the status once the sound's own threads have let go of the sound libraries,
// waiting for them a moment at most. A thread still inside them by then (loading a plugin, or held up by a
// frozen sound server) could load a library while exit() finalises them, so the process then ends at
// once, without the finalisers; everything the program writes is written before this is called.
[[noreturn]] void endProcess(int status);
