// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "voicerecorder.h"

#include <QByteArray>

#include <chrono>
#include <memory>

typedef struct _GstElement GstElement;

// Records with GStreamer from the desktop's default source (the one autoaudiosrc picks: PulseAudio's or
// PipeWire's default source, or ALSA's default device), converted to mono at voice::sampleRate; the level
// element measures the input for the meter. The source is looked for on a thread of its own, and a take
// is torn down on one, so that a sound server that hangs never holds up the window.
class GstVoiceRecorder final : public VoiceRecorder
{
    Q_OBJECT
public:
    // A take stops at longest (limitReached): voice::longestTake but in tests.
    explicit GstVoiceRecorder(std::chrono::milliseconds longest = voice::longestTake, QObject *parent = nullptr);
    ~GstVoiceRecorder() override;

    void checkInput() override;
    bool start() override;
    std::optional<voice::Take> stop() override;
    void cancel() override;
    bool isRecording() const override { return m_pipeline != nullptr; }

    // The factory of the source found, empty while none was: for tests.
    QByteArray sourceFactory() const { return m_source; }

private:
    struct Shared;
    void tearDown();

    std::chrono::milliseconds m_longest;
    std::shared_ptr<Shared> m_shared;
    QByteArray m_source;
    bool m_checked = false;
    GstElement *m_pipeline = nullptr;
};
