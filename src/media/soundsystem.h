// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>

// Starts GStreamer on a background thread and loads the WMA demuxer and decoder there, so that the
// first letter name plays as promptly as every later one. Returns at once; later calls do nothing.
void warmUpSound();

// The process-wide side of the sound: for the command layer's own sound thread, never for the
// user-interface thread, since both calls may wait for the warm-up or for the sound server.
namespace sound {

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
