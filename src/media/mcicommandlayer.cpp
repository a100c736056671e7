// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mcicommandlayer.h"

#include "desktopsound.h"

#include <windows.h>

#include <mmsystem.h>

#include <cstdlib>
#include <iterator>
#include <system_error>

using namespace Qt::StringLiterals;

struct MciCommandLayer::Shared
{
    Shared(Observer observer, Platform platform, HANDLE wake)
        : platform(std::move(platform))
        , wake(wake)
        , observer(std::move(observer))
    { }
    ~Shared() { CloseHandle(wake); }
    Shared(const Shared &) = delete;
    Shared &operator=(const Shared &) = delete;

    const Platform platform;
    const HANDLE wake; // an event that the thread waits on together with its window messages

    std::mutex mutex;
    std::condition_variable changed; // settled, or stopped
    std::deque<Job> jobs;
    bool busy = false;
    bool stopped = false;

    // Held while the observer runs, so that the layer can cut it off between two calls.
    std::mutex observerMutex;
    Observer observer;
};

MciCommandLayer::MciCommandLayer(Observer observer, Platform platform)
{
    if (!platform) {
        platform = [](const wchar_t *command, wchar_t *reply, unsigned replySize) {
            return unsigned(mciSendStringW(command, reply, replySize, nullptr));
        };
    }
    const HANDLE wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!wake)
        return; // no event to wake a thread by: silent, as with no sound card
    m_shared = std::make_shared<Shared>(std::move(observer), std::move(platform), wake);
    try {
        m_thread = std::thread([shared = m_shared] { run(shared); });
    } catch (const std::system_error &) {
        // No thread to be had: the drill goes on without sound.
        m_shared.reset();
    }
}

MciCommandLayer::~MciCommandLayer()
{
    if (!m_thread.joinable())
        return;
    post({ {}, true });
    std::unique_lock lock(m_shared->mutex);
    const bool stopped = m_shared->changed.wait_for(lock, stopLimit, [this] { return m_shared->stopped; });
    lock.unlock();
    if (stopped) {
        m_thread.join();
        return;
    }
    // The platform has not come back from a command: the thread is left to it, with what it owns, and tells
    // nobody any more.
    {
        std::lock_guard observerLock(m_shared->observerMutex);
        m_shared->observer = {};
    }
    m_thread.detach();
    qWarning("The sound system did not finish its last command in %lld ms; the program goes on without it.",
        static_cast<long long>(stopLimit.count()));
}

int MciCommandLayer::sendString(const QString &command)
{
    if (!m_thread.joinable())
        return NotCarriedOut;
    post({ command, false });
    return Taken;
}

void MciCommandLayer::post(Job job)
{
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->jobs.push_back(std::move(job));
    }
    SetEvent(m_shared->wake);
}

bool MciCommandLayer::waitUntilSettled(std::chrono::milliseconds limit)
{
    if (!m_shared)
        return true;
    std::unique_lock lock(m_shared->mutex);
    return m_shared->changed.wait_for(lock, limit, [this] { return m_shared->jobs.empty() && !m_shared->busy; });
}

void MciCommandLayer::run(const std::shared_ptr<Shared> &shared)
{
    for (;;) {
        // While it waits the thread still handles its window messages: the devices it opened may send
        // it some.
        HANDLE wake = shared->wake;
        MsgWaitForMultipleObjects(1, &wake, FALSE, INFINITE, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        for (;;) {
            Job job;
            {
                std::lock_guard lock(shared->mutex);
                if (shared->jobs.empty()) {
                    shared->busy = false;
                    shared->changed.notify_all();
                    break;
                }
                job = std::move(shared->jobs.front());
                shared->jobs.pop_front();
                shared->busy = true;
            }
            if (job.stop) {
                carryOut(*shared, u"close all"_s);
                std::lock_guard lock(shared->mutex);
                shared->stopped = true;
                shared->changed.notify_all();
                return;
            }
            carryOut(*shared, job.command);
        }
    }
}

void MciCommandLayer::carryOut(Shared &shared, const QString &command)
{
    bool replyWanted = false;
    {
        std::lock_guard observerLock(shared.observerMutex);
        replyWanted = bool(shared.observer);
    }
    // The platform writes a reply only when somebody reads it. No lock is held while it works: it may
    // never come back.
    wchar_t reply[128] = {};
    const unsigned status = shared.platform(
        reinterpret_cast<const wchar_t *>(command.utf16()), reply, replyWanted ? unsigned(std::size(reply)) : 0);
    std::lock_guard observerLock(shared.observerMutex);
    if (shared.observer)
        shared.observer(command, status, QString::fromWCharArray(reply));
}

std::unique_ptr<MultimediaCommands> makeDesktopMultimedia()
{
    return std::make_unique<MciCommandLayer>();
}

void warmUpSound()
{
    // The platform loads its multimedia drivers at the first open, on the layer's own thread.
}

void endProcess(int status)
{
    // Windows ends the other threads before it lets the libraries go: no library loads in a finalised one.
    std::exit(status);
}
