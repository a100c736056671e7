// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "voicerecorder.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

// Records with the Windows multimedia command interface (mciSendStringW of winmm): a new waveaudio
// device recording 16-bit mono at voice::sampleRate, saved at the stop into a scratch folder and read
// back. The meter polls the device's level. The commands are short and answered at once (a waveaudio
// device opens in milliseconds, unlike the recordings the drill plays), so they run on the window's
// thread, which the device needs no messages on: no command asks to be notified.
class MciVoiceRecorder final : public VoiceRecorder
{
    Q_OBJECT
public:
    // The device's alias; the drill's own aliases never meet it.
    static const QString alias;
    // The commands that open the device and start a take, that ask its level and length, and that end a
    // take and save it to a path: one home for the strings, for the recorder and the shared command cases.
    static QStringList startCommands();
    static QString levelCommand();
    static QString positionCommand();
    static QStringList saveCommands(const QString &path);
    static QString closeCommand();

    explicit MciVoiceRecorder(QObject *parent = nullptr);
    ~MciVoiceRecorder() override;

    void checkInput() override;
    bool start() override;
    std::optional<voice::Take> stop() override;
    void cancel() override;
    bool isRecording() const override { return m_recording; }

private:
    unsigned send(const QString &command, QString *reply = nullptr);
    void poll();
    void close();

    QTimer m_poll;
    QTemporaryDir m_scratch;
    bool m_recording = false;
};
