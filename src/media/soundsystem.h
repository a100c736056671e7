// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktopsound.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>

// The process-wide side of the sound: for the command layer's own sound thread, never for the
// user-interface thread, since both calls may wait for the warm-up or for the sound server.
namespace sound {

// Held by each thread of ours that may call into GStreamer, for as long as it may: the warm-up and every
// command layer's sound thread. While one is held the process must not run its exit, which finalises the
// libraries while that thread may still load a plugin (and loading one then sets up GLib's types a second
// time, which aborts); endProcess waits for them. Made on the thread that starts the user's, moved into it.
class LibraryUse
{
public:
    LibraryUse();
    LibraryUse(LibraryUse &&other) noexcept;
    LibraryUse &operator=(LibraryUse &&) = delete;
    ~LibraryUse();

private:
    bool m_held = true;
};

// Waits, a moment at most, until no thread of ours is inside the sound libraries: true once none is,
// false if one still is when the moment is up (then the process must end without its finalisers).
bool waitUntilIdle();

// Initialises GStreamer if the warm-up has not done it yet; false when it cannot be initialised.
bool initialise();

// Factory name of the desktop's audio output; empty while there is none (no sound card, no sound
// server yet): then nothing is played. Looked for again, now and then, while none was found.
QByteArray desktopOutput();

// Finds the audio output and, while none was found, looks again when asked, at most once every
// retryInterval: a sound server that starts after the program (a desktop still logging in, a server
// the user restarts) is used from the next recording on. Says once that no output could be opened,
// and once when one was found after all. Safe to call from any thread but the user interface's: a
// probe may wait for the sound server.
class OutputFinder
{
public:
    using Probe = std::function<QByteArray()>;
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    using Say = std::function<void(std::string_view line)>;

    OutputFinder(Probe probe, Clock::duration retryInterval, Say say, Now now = &Clock::now);

    QByteArray output();

private:
    const Probe m_probe;
    const Clock::duration m_retryInterval;
    const Say m_say;
    const Now m_now;
    std::mutex m_mutex;
    std::optional<Clock::time_point> m_lastProbe;
    QByteArray m_output;
};

} // namespace sound
