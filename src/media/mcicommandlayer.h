// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "multimedia.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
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
    // Carries one command out and writes the reply, if any is asked for (replySize > 0): mciSendStringW,
    // or a stand-in in the tests.
    using Platform = std::function<unsigned(const wchar_t *command, wchar_t *reply, unsigned replySize)>;

    // How long the layer's end waits for a command still being carried out before it leaves it behind.
    static constexpr std::chrono::milliseconds stopLimit { 2000 };

    explicit MciCommandLayer(Observer observer = {}, Platform platform = {});
    MciCommandLayer(const MciCommandLayer &) = delete;
    MciCommandLayer &operator=(const MciCommandLayer &) = delete;
    // Closes every recording the layer opened, so that none plays on after the window is gone; waits for
    // that at most stopLimit.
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
    struct Shared;

    void post(Job job);
    static void run(const std::shared_ptr<Shared> &shared);
    static void carryOut(Shared &shared, const QString &command);

    std::shared_ptr<Shared> m_shared;
    std::thread m_thread; // not joinable when there is none: the layer stays silent
};
