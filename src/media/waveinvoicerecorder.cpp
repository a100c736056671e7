// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "waveinvoicerecorder.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <windows.h>

#include <mmsystem.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

QString translated(const char *text)
{
    return QCoreApplication::translate("Sesler", text);
}

// A buffer is 10 ms, the meter's step; half a second of them is queued, enough for a busy machine.
constexpr int bufferSamples = voice::sampleRate / 100;
constexpr int bufferCount = 50;
// No buffer back for this long once they came: the device is gone. The first may take longer (Wine's
// comes after a second or two).
constexpr DWORD silentDeviceMs = 3000;
constexpr DWORD firstBufferMs = 15000;

WAVEFORMATEX voiceFormat()
{
    WAVEFORMATEX format {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = voice::sampleRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = voice::sampleRate * 2;
    return format;
}

// Empty when the default input records the voice's format; else why not, as the teacher is told.
QString whyNoInput()
{
    if (waveInGetNumDevs() == 0)
        return translated("Ses girişi (mikrofon) bulunamadı.");
    WAVEFORMATEX format = voiceFormat();
    if (waveInOpen(nullptr, WAVE_MAPPER, &format, 0, 0, WAVE_FORMAT_QUERY) != MMSYSERR_NOERROR)
        return translated("Ses girişi bu biçimde kayıt yapamıyor.");
    return {};
}

double decibels(double power)
{
    return 10.0 * std::log10(std::max(power, 1e-20));
}

} // namespace

// The way back from the threads to the recorder, cut when the recorder goes.
struct WaveInVoiceRecorder::Shared
{
    std::mutex mutex;
    WaveInVoiceRecorder *owner = nullptr;

    template <class Call> void tell(Call call)
    {
        std::lock_guard lock(mutex);
        if (owner)
            QMetaObject::invokeMethod(owner, std::move(call), Qt::QueuedConnection);
    }
};

// One take: what its thread gathers, and the event that wakes the thread for a buffer or for the end.
struct WaveInVoiceRecorder::Capture
{
    explicit Capture(std::size_t limit)
        : wake(CreateEventW(nullptr, FALSE, FALSE, nullptr))
        , limit(limit)
    { }
    ~Capture()
    {
        if (wake)
            CloseHandle(wake);
    }
    Capture(const Capture &) = delete;
    Capture &operator=(const Capture &) = delete;

    void run(const std::shared_ptr<Shared> &shared);

    HANDLE wake;
    const std::size_t limit;
    std::mutex mutex;
    std::vector<float> samples;
    bool ending = false;
};

void WaveInVoiceRecorder::Capture::run(const std::shared_ptr<Shared> &shared)
{
    const auto fail = [&shared](const char *reason) {
        shared->tell([shared, text = translated(reason)] { Q_EMIT shared->owner->failed(text); });
    };
    WAVEFORMATEX format = voiceFormat();
    HWAVEIN device = nullptr;
    if (waveInOpen(&device, WAVE_MAPPER, &format, DWORD_PTR(wake), 0, CALLBACK_EVENT) != MMSYSERR_NOERROR) {
        fail("Ses girişi açılamadı.");
        return;
    }
    std::vector<std::vector<short>> buffers(bufferCount, std::vector<short>(bufferSamples));
    std::vector<WAVEHDR> headers(bufferCount);
    bool queued = true;
    for (int i = 0; i < bufferCount && queued; ++i) {
        WAVEHDR &header = headers[std::size_t(i)];
        header = {};
        header.lpData = reinterpret_cast<LPSTR>(buffers[std::size_t(i)].data());
        header.dwBufferLength = DWORD(bufferSamples * sizeof(short));
        queued = waveInPrepareHeader(device, &header, sizeof header) == MMSYSERR_NOERROR
            && waveInAddBuffer(device, &header, sizeof header) == MMSYSERR_NOERROR;
    }
    const bool started = queued && waveInStart(device) == MMSYSERR_NOERROR;
    if (!started) {
        fail("Ses girişi açılamadı.");
    } else {
        std::size_t next = 0;
        bool limitTold = false;
        DWORD lastBuffer = GetTickCount();
        DWORD patience = firstBufferMs;
        for (;;) {
            WaitForSingleObject(wake, 100);
            {
                std::lock_guard lock(mutex);
                if (ending)
                    break;
            }
            bool lost = false;
            // The device gives the buffers back in the order they were queued.
            while (headers[next].dwFlags & WHDR_DONE) {
                WAVEHDR &header = headers[next];
                const auto *recorded = buffers[next].data();
                const std::size_t count = std::min<std::size_t>(header.dwBytesRecorded / sizeof(short), bufferSamples);
                double peak = 0, power = 0;
                bool reachedLimit = false;
                {
                    std::lock_guard lock(mutex);
                    for (std::size_t i = 0; i < count; ++i) {
                        const float sample = float(recorded[i]) / 32768.0f;
                        peak = std::max(peak, double(std::abs(sample)));
                        power += double(sample) * sample;
                        if (samples.size() < limit)
                            samples.push_back(sample);
                    }
                    reachedLimit = samples.size() >= limit && !std::exchange(limitTold, true);
                }
                if (count > 0) {
                    const double peakDb = decibels(peak * peak), rmsDb = decibels(power / double(count));
                    shared->tell([shared, peakDb, rmsDb] { Q_EMIT shared->owner->level(peakDb, rmsDb); });
                }
                if (reachedLimit)
                    shared->tell([shared] { Q_EMIT shared->owner->limitReached(); });
                header.dwFlags &= ~DWORD(WHDR_DONE);
                if (waveInAddBuffer(device, &header, sizeof header) != MMSYSERR_NOERROR)
                    lost = true;
                next = (next + 1) % headers.size();
                lastBuffer = GetTickCount();
                patience = silentDeviceMs;
            }
            if (lost || GetTickCount() - lastBuffer > patience) {
                fail("Ses girişi kayıt sırasında kesildi.");
                break;
            }
        }
    }
    // Every buffer comes back at the reset; only then may they go.
    waveInReset(device);
    for (WAVEHDR &header : headers) {
        if (header.dwFlags & WHDR_PREPARED)
            waveInUnprepareHeader(device, &header, sizeof header);
    }
    waveInClose(device);
}

WaveInVoiceRecorder::WaveInVoiceRecorder(std::chrono::milliseconds longest, QObject *parent)
    : VoiceRecorder(parent)
    , m_longest(longest)
    , m_shared(std::make_shared<Shared>())
{
    m_shared->owner = this;
}

WaveInVoiceRecorder::~WaveInVoiceRecorder()
{
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->owner = nullptr;
    }
    end();
}

void WaveInVoiceRecorder::checkInput()
{
    // The first call into the waveform library loads the drivers, which may take a while.
    auto check = [shared = m_shared] {
        const QString unavailable = whyNoInput();
        shared->tell([shared, unavailable] {
            shared->owner->m_available = unavailable.isEmpty();
            Q_EMIT shared->owner->inputChecked(unavailable);
        });
    };
    try {
        std::thread(check).detach();
    } catch (const std::system_error &) {
        Q_EMIT inputChecked(translated("Ses girişi denetlenemedi."));
    }
}

bool WaveInVoiceRecorder::start()
{
    if (m_capture)
        return true;
    if (!m_available) {
        Q_EMIT failed(translated("Ses girişi (mikrofon) bulunamadı."));
        return false;
    }
    const auto limit = std::size_t(std::chrono::duration<double>(m_longest).count() * voice::sampleRate);
    auto capture = std::make_shared<Capture>(limit);
    if (!capture->wake) {
        Q_EMIT failed(translated("Ses girişi açılamadı."));
        return false;
    }
    // Room for the longest take at once: only what is written is resident, and the samples never move.
    capture->samples.reserve(limit);
    try {
        std::thread([capture, shared = m_shared] { capture->run(shared); }).detach();
    } catch (const std::system_error &) {
        Q_EMIT failed(translated("Ses girişi açılamadı."));
        return false;
    }
    m_capture = std::move(capture);
    return true;
}

std::optional<voice::Take> WaveInVoiceRecorder::stop()
{
    if (!m_capture)
        return std::nullopt;
    voice::Take take;
    {
        // Taken as the thread is told to end: nothing is added after.
        std::lock_guard lock(m_capture->mutex);
        m_capture->ending = true;
        take.samples = std::move(m_capture->samples);
    }
    end();
    return take;
}

void WaveInVoiceRecorder::cancel()
{
    end();
}

void WaveInVoiceRecorder::end()
{
    const std::shared_ptr<Capture> capture = std::exchange(m_capture, nullptr);
    if (!capture)
        return;
    {
        std::lock_guard lock(capture->mutex);
        capture->ending = true;
        capture->samples = {};
    }
    SetEvent(capture->wake); // the thread closes the device and lets go of the take
}

std::unique_ptr<VoiceRecorder> makeDesktopVoiceRecorder()
{
    return std::make_unique<WaveInVoiceRecorder>();
}
