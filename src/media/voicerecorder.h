// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "voicetake.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

// Records from the desktop's default input, one take at a time: GStreamer on Linux, the waveform input
// of the Windows multimedia library on Windows. Everything is called and signalled on the user-interface
// thread; no call waits for the sound server or the device.
class VoiceRecorder : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~VoiceRecorder() override = default;

    // Looks for an input in the background; inputChecked tells the outcome.
    virtual void checkInput() = 0;
    // Starts a take; false (and why, in failed) when the input does not open.
    virtual bool start() = 0;
    // Ends the take under way and gives what was recorded, mono at voice::sampleRate; none when no take
    // was under way.
    virtual std::optional<voice::Take> stop() = 0;
    // Ends the take under way and forgets it.
    virtual void cancel() = 0;
    virtual bool isRecording() const = 0;

Q_SIGNALS:
    // Empty when there is an input to record from; else why not, as the teacher is told.
    void inputChecked(const QString &unavailable);
    // The input's level while recording, in dB of full scale, about every 10 ms.
    void level(double peakDb, double rmsDb);
    // The take reached voice::longestTake: the owner stops it.
    void limitReached();
    // The input went away or failed mid-take: the owner cancels it.
    void failed(const QString &reason);
};

// The platform's recorder, from the desktop's default input.
std::unique_ptr<VoiceRecorder> makeDesktopVoiceRecorder();
