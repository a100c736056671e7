// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mcivoicerecorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <windows.h>

#include <mmsystem.h>

#include <cmath>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// Records one take at a time by sending text commands to a single MCI device under a fixed alias.
// Starting opens the device, sets its format and records; a timer then polls position and level
// and turns them into signals. Stopping saves a WAV file into the scratch folder, closes the
// device and decodes the file back into samples. A recording flag guards start, poll and stop,
// while stop, cancel, a failed start and the destructor all close the device, which frees the
// alias for the next take.
QString translated(const char *text)
{
    return QCoreApplication::translate("Sesler", text);
}

// How often the meter and the limit are looked at while a take records.
constexpr int pollMs = 20;

} // namespace

const QString MciVoiceRecorder::alias = u"ElifbaKayit"_s;

// Order matters: the alias exists only after the open, and the format has to stand before
// recording begins. A 16-bit mono frame is 2 bytes, hence the rate times 2 and the alignment of 2.
// The time format makes poll's positions come back in milliseconds.
QStringList MciVoiceRecorder::startCommands()
{
    // The format is set in one command: the device takes the whole of it or nothing.
    return { u"open new type waveaudio alias "_s + alias,
        u"set "_s + alias + u" time format ms bitspersample 16 channels 1 samplespersec "_s
            + QString::number(voice::sampleRate) + u" bytespersec "_s + QString::number(voice::sampleRate * 2)
            + u" alignment 2"_s,
        u"record "_s + alias };
}

QString MciVoiceRecorder::levelCommand()
{
    return u"status "_s + alias + u" level"_s;
}

QString MciVoiceRecorder::positionCommand()
{
    return u"status "_s + alias + u" position"_s;
}

QStringList MciVoiceRecorder::saveCommands(const QString &path)
{
    return { u"stop "_s + alias, u"save "_s + alias + u" \""_s + path + u"\""_s };
}

QString MciVoiceRecorder::closeCommand()
{
    return u"close "_s + alias;
}

MciVoiceRecorder::MciVoiceRecorder(QObject *parent)
    : VoiceRecorder(parent)
{
    m_poll.setInterval(pollMs);
    connect(&m_poll, &QTimer::timeout, this, &MciVoiceRecorder::poll);
}

MciVoiceRecorder::~MciVoiceRecorder()
{
    close();
}

unsigned MciVoiceRecorder::send(const QString &command, QString *reply)
{
    wchar_t text[128] = {};
    const MCIERROR status
        = mciSendStringW(reinterpret_cast<LPCWSTR>(command.utf16()), text, reply ? UINT(std::size(text)) : 0, nullptr);
    if (reply)
        *reply = QString::fromWCharArray(text);
    return unsigned(status);
}

void MciVoiceRecorder::checkInput()
{
    // Told after the call, as the other platform's background check is.
    const QString reason = waveInGetNumDevs() > 0 ? QString() : translated("Ses girişi (mikrofon) bulunamadı.");
    QMetaObject::invokeMethod(
        this, [this, reason] { Q_EMIT inputChecked(reason); }, Qt::QueuedConnection);
}

bool MciVoiceRecorder::start()
{
    if (m_recording)
        return true;
    for (const QString &command : startCommands()) {
        if (send(command) != 0) {
            // Whichever command failed, the device may already be open, and a second open under
            // the same alias would be refused.
            close();
            Q_EMIT failed(translated("Ses girişi açılamadı."));
            return false;
        }
    }
    m_recording = true;
    m_poll.start();
    return true;
}

void MciVoiceRecorder::poll()
{
    if (!m_recording)
        return;
    QString reply;
    if (send(positionCommand(), &reply) != 0) {
        // The device went away mid-take.
        Q_EMIT failed(translated("Ses girişi kayıt sırasında kesildi."));
        // Timer and flag stay as they are: until the owner cancels, each tick reports the failure
        // again.
        return;
    }
    if (reply.toLongLong() >= std::chrono::milliseconds(voice::longestTake).count()) {
        Q_EMIT limitReached();
        return;
    }
    if (send(levelCommand(), &reply) == 0) {
        // The sample value of a 16-bit device stands in the low word.
        const double level = double(reply.toULong() & 0xffff);
        // A reading of 16384 gives 20 * log10(0.5), about -6 dB; zero has no logarithm and is sent
        // as minus infinity.
        const double peakDb = level > 0 ? 20.0 * std::log10(level / 32768.0) : -HUGE_VAL;
        Q_EMIT this->level(peakDb, peakDb);
    }
}

std::optional<voice::Take> MciVoiceRecorder::stop()
{
    if (!m_recording)
        return std::nullopt;
    m_poll.stop();
    m_recording = false;
    const QString path = QDir::toNativeSeparators(m_scratch.filePath(u"take.wav"_s));
    bool saved = m_scratch.isValid();
    for (const QString &command : saveCommands(path))
        saved = saved && send(command) == 0;
    close();
    std::optional<voice::Take> take;
    QFile file(path);
    if (saved && file.open(QIODevice::ReadOnly))
        take = voice::decodeWav(file.readAll());
    file.remove();
    // A take that could not be saved or read comes back empty; nullopt is kept for no take under
    // way.
    return take ? take : voice::Take {};
}

void MciVoiceRecorder::cancel()
{
    m_poll.stop();
    m_recording = false;
    close();
}

void MciVoiceRecorder::close()
{
    send(closeCommand());
}

std::unique_ptr<VoiceRecorder> makeDesktopVoiceRecorder()
{
    return std::make_unique<MciVoiceRecorder>();
}
