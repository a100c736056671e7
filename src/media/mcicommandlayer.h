// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "multimedia.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// The command strings the drill speaks through, handed unchanged to the Windows multimedia command
// interface (mciSendStringW of winmm), which opens, plays and closes the recordings and matches aliases
// without regard to case.
//
// An open can take a quarter of a second, the first one more: the layer's own thread carries the
// commands out in the order they came, and the caller waits for none of them. sendString therefore
// answers only whether the command was taken; what the platform answered goes to the observer.
class MciCommandLayer final : public MultimediaCommands
{
public:
    enum Status : int {
        Taken = 0,
        NotCarriedOut = 1, // the layer has no thread to carry commands out: it stays silent
    };

    // Told of every command once carried out: its text, the platform's status (0 on success) and the
    // platform's reply text. Runs on the layer's thread.
    using Observer = std::function<void(const QString &command, unsigned status, const QString &reply)>;

    explicit MciCommandLayer(Observer observer = {});
    MciCommandLayer(const MciCommandLayer &) = delete;
    MciCommandLayer &operator=(const MciCommandLayer &) = delete;
    // Closes every recording the layer opened, so that none plays on after the window is gone.
    ~MciCommandLayer() override;

    int sendString(const QString &command) override;

    // For tests and benchmarks: waits until the layer's thread has carried out every command sent so far.
    bool waitUntilSettled(std::chrono::milliseconds limit);

private:
    struct Job
    {
        QString command;
        bool stop = false;
    };

    void post(Job job);
    void run();
    void carryOut(const QString &command);

    Observer m_observer;
    void *m_wake = nullptr; // an event that the thread waits on together with its window messages
    std::mutex m_mutex;
    std::condition_variable m_settled;
    std::deque<Job> m_jobs;
    bool m_busy = false;
    std::thread m_thread;
};
