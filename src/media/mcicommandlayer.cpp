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

MciCommandLayer::MciCommandLayer(Observer observer)
    : m_observer(std::move(observer))
    , m_wake(CreateEventW(nullptr, FALSE, FALSE, nullptr))
{
    if (!m_wake)
        return; // no event to wake a thread by: silent, as with no sound card
    try {
        m_thread = std::thread([this] { run(); });
    } catch (const std::system_error &) {
        // No thread to be had: the drill goes on without sound.
    }
}

MciCommandLayer::~MciCommandLayer()
{
    post({ {}, true });
    if (m_thread.joinable())
        m_thread.join();
    if (m_wake)
        CloseHandle(m_wake);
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
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    SetEvent(m_wake);
}

bool MciCommandLayer::waitUntilSettled(std::chrono::milliseconds limit)
{
    std::unique_lock lock(m_mutex);
    return m_settled.wait_for(lock, limit, [this] { return m_jobs.empty() && !m_busy; });
}

void MciCommandLayer::run()
{
    for (;;) {
        // While it waits the thread still handles its window messages: the devices it opened may send
        // it some.
        HANDLE wake = m_wake;
        MsgWaitForMultipleObjects(1, &wake, FALSE, INFINITE, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        for (;;) {
            Job job;
            {
                std::lock_guard lock(m_mutex);
                if (m_jobs.empty()) {
                    m_busy = false;
                    m_settled.notify_all();
                    break;
                }
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
                m_busy = true;
            }
            if (job.stop) {
                carryOut(u"close all"_s);
                return;
            }
            carryOut(job.command);
        }
    }
}

void MciCommandLayer::carryOut(const QString &command)
{
    // The platform writes a reply only when somebody reads it.
    wchar_t reply[128] = {};
    const MCIERROR status = mciSendStringW(
        reinterpret_cast<LPCWSTR>(command.utf16()), reply, m_observer ? UINT(std::size(reply)) : 0, nullptr);
    if (m_observer)
        m_observer(command, unsigned(status), QString::fromWCharArray(reply));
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
