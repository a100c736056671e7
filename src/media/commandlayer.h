// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "multimedia.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

typedef struct _GstElement GstElement;

// The command strings the drill speaks through, played with GStreamer: "open \"PATH\" alias NAME" (a PATH
// may hold quotes of its own), "play NAME" and "close NAME", aliases matched without regard to case, one
// pipeline per alias.
//
// The calling thread only reads the command and checks the file (there, readable, an ASF header); the
// layer's own sound thread builds, starts and tears down the pipelines in the order of the commands, so
// no command waits for decoding, preroll or the sound server. A recording that fails later, in preroll,
// stays silent. One that has played to its end lets the audio output go, so that the sound device can
// rest, and a pause that the desktop asks for is kept until it allows the name again, which then starts
// from its beginning.
class CommandLayer final : public MultimediaCommands
{
public:
    enum Status : int {
        Done = 0,
        UnknownCommand = 1,
        NoSuchAlias = 2,
        AliasInUse = 3,
        FileNotFound = 4,
        FileNotPlayable = 5,
    };

    // Makes the sink of one recording's pipeline. Runs on the sound thread, once for every recording it
    // builds; a null sink leaves that recording silent, and its next play asks for a sink again.
    using SinkFactory = std::function<GstElement *()>;

    // How long the destructor waits for the sound thread to let its pipelines go. A thread that is still
    // held up by the sound server then is left to end with the process.
    static constexpr std::chrono::milliseconds shutdownLimit { 500 };

    // Plays through the desktop's audio output; silent while there is none.
    CommandLayer();
    explicit CommandLayer(SinkFactory makeSink);
    CommandLayer(const CommandLayer &) = delete;
    CommandLayer &operator=(const CommandLayer &) = delete;
    ~CommandLayer() override;

    int sendString(const QString &command) override;

    // For tests and benchmarks: waits until the sound thread has carried out every command sent so far.
    bool waitUntilSettled(std::chrono::milliseconds limit);

private:
    struct Recording;
    class SoundThread;

    int open(const QString &path, const QString &alias);
    int play(const QString &alias);
    int close(const QString &alias);

    // By case-folded alias; touched by the calling thread only.
    QHash<QString, std::shared_ptr<Recording>> m_open;
    // Shared with the sound thread, which may outlive the layer when the sound server holds it up.
    std::shared_ptr<SoundThread> m_sound;
    std::thread m_soundThread;
};
