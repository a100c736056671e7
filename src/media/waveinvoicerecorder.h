// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "voicerecorder.h"

#include <chrono>
#include <memory>

// Records with the Windows waveform-audio input (waveIn of winmm, the recording side of the multimedia
// library the drill plays through) from the default input, 16-bit mono at voice::sampleRate, handed on
// in buffers of 10 ms; each buffer's level is the meter's. A take runs on a thread of its own, which
// opens the device, gathers the buffers and closes it again, so that neither a slow driver nor a device
// that hangs ever holds up the window.
class WaveInVoiceRecorder final : public VoiceRecorder
{
    Q_OBJECT
public:
    explicit WaveInVoiceRecorder(std::chrono::milliseconds longest = voice::longestTake, QObject *parent = nullptr);
    ~WaveInVoiceRecorder() override;

    void checkInput() override;
    bool start() override;
    std::optional<voice::Take> stop() override;
    void cancel() override;
    bool isRecording() const override { return m_capture != nullptr; }

private:
    struct Shared;
    struct Capture;
    void end();

    std::chrono::milliseconds m_longest;
    std::shared_ptr<Shared> m_shared;
    std::shared_ptr<Capture> m_capture; // the take under way
    bool m_available = false;
};
