// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "multimedia.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

typedef struct _GstElement GstElement;

// The command strings the drill speaks through, played with GStreamer: "open \"PATH\" alias NAME",
// "play NAME" and "close NAME", aliases matched without regard to case, one pipeline per alias.
//
// The calling thread only reads the command and checks the file (there, readable, an ASF header); the
// layer's own sound thread builds, starts and tears down the pipelines in the order of the commands, so
// no command waits for decoding, preroll or the sound server. A recording that fails later, in preroll,
// stays silent.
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
    // builds; a null sink leaves that recording silent.
    using SinkFactory = std::function<GstElement *()>;

    // Plays through the desktop's audio output; silent when there is none.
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
    struct Job
    {
        enum Kind { Build, Play, TearDown, Stop } kind;
        std::shared_ptr<Recording> recording;
    };

    int open(const QString &path, const QString &alias);
    int play(const QString &alias);
    int close(const QString &alias);
    void post(Job job);

    // The sound thread.
    void run();
    void carryOut(const Job &job);
    void build(Recording &recording);

    SinkFactory m_makeSink;
    // By case-folded alias; touched by the calling thread only.
    QHash<QString, std::shared_ptr<Recording>> m_open;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_settled;
    std::deque<Job> m_jobs;
    bool m_busy = false;
    std::thread m_soundThread;
};
