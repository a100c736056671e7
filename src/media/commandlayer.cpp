// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandlayer.h"

#include "desktopsound.h"
#include "soundsystem.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <gst/gst.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <system_error>

namespace {

using Guid = std::array<unsigned char, 16>;
// An ASF file opens with its header object, and the data object follows right after it.
constexpr Guid asfHeaderGuid { 0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11, 0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE,
    0x6C };
constexpr Guid asfDataGuid { 0x36, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11, 0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE,
    0x6C };
constexpr qint64 asfHeaderObjectMinimum = 30; // GUID, size, count of objects, two reserved bytes
constexpr qint64 asfDataObjectMinimum = 50; // GUID, size, file id, count of packets, two reserved bytes

// playbin's flag for audio alone: no video or subtitle output is made for a recording.
constexpr guint playAudioOnly = 0x2;

bool isGuid(const QByteArray &bytes, const Guid &guid)
{
    return bytes.size() >= qsizetype(guid.size())
        && std::equal(guid.begin(), guid.end(), bytes.begin(), [](unsigned char a, char b) { return a == uchar(b); });
}

// The checks that cost a few microseconds: the file is there, is a regular file with something in it, opens
// for reading, and holds an ASF header object followed by a data object. What a header hides is left to
// the decoder, whose failure only leaves the recording silent.
CommandLayer::Status checkRecording(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return CommandLayer::FileNotFound;
    QFile file(path);
    if (!info.isFile() || info.size() < asfHeaderObjectMinimum + asfDataObjectMinimum
        || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return CommandLayer::FileNotPlayable;
    const QByteArray header = file.read(24);
    if (header.size() < 24 || !isGuid(header, asfHeaderGuid))
        return CommandLayer::FileNotPlayable;
    const auto headerSize = qFromLittleEndian<qint64>(header.constData() + 16);
    if (headerSize < asfHeaderObjectMinimum || headerSize > info.size() - asfDataObjectMinimum)
        return CommandLayer::FileNotPlayable;
    if (!file.seek(headerSize) || !isGuid(file.read(16), asfDataGuid))
        return CommandLayer::FileNotPlayable;
    return CommandLayer::Done;
}

bool isAlias(QStringView alias)
{
    return !alias.isEmpty()
        && std::none_of(alias.begin(), alias.end(), [](QChar c) { return c.isSpace() || c == u'"'; });
}

GstElement *desktopSink()
{
    const QByteArray output = sound::desktopOutput();
    return output.isEmpty() ? nullptr : gst_element_factory_make(output.constData(), nullptr);
}

// Nobody reads the pipelines' messages: a recording that fails stays silent, one that ends stays open.
// A handler that drops a message owns it.
GstBusSyncReply dropMessage(GstBus *, GstMessage *message, gpointer)
{
    gst_message_unref(message);
    return GST_BUS_DROP;
}

} // namespace

struct CommandLayer::Recording
{
    explicit Recording(QByteArray name)
        : fileName(std::move(name))
    { }
    ~Recording() { Q_ASSERT(!pipeline); }

    const QByteArray fileName;
    // Set at close, so that the sound thread skips the work for a recording that is closed already.
    std::atomic<bool> closed { false };
    // The sound thread's alone.
    GstElement *pipeline = nullptr;
    bool started = false;
};

CommandLayer::CommandLayer()
    : CommandLayer(desktopSink)
{ }

CommandLayer::CommandLayer(SinkFactory makeSink)
    : m_makeSink(std::move(makeSink))
{
    try {
        m_soundThread = std::thread([this] { run(); });
    } catch (const std::system_error &) {
        // No thread to be had: the drill goes on without sound, as with no sound card.
    }
}

CommandLayer::~CommandLayer()
{
    {
        std::lock_guard lock(m_mutex);
        for (const std::shared_ptr<Recording> &recording : std::as_const(m_open)) {
            recording->closed = true;
            m_jobs.push_back({ Job::TearDown, recording });
        }
        m_jobs.push_back({ Job::Stop, {} });
    }
    m_open.clear();
    m_wake.notify_one();
    if (m_soundThread.joinable())
        m_soundThread.join();
}

int CommandLayer::sendString(const QString &command)
{
    const QStringView text(command);
    if (text.startsWith(u"close "))
        return close(text.mid(6).toString());
    if (text.startsWith(u"play "))
        return play(text.mid(5).toString());
    if (text.startsWith(u"open \"")) {
        // The path runs to the next quote and the alias must follow it: a path that holds a quote of its
        // own leaves a tail that is no alias, and the command fails.
        const QStringView rest = text.mid(6);
        const qsizetype quote = rest.indexOf(u'"');
        if (quote < 0)
            return UnknownCommand;
        const QStringView tail = rest.mid(quote + 1);
        if (!tail.startsWith(u" alias "))
            return UnknownCommand;
        return open(rest.first(quote).toString(), tail.mid(7).toString());
    }
    return UnknownCommand;
}

int CommandLayer::open(const QString &path, const QString &alias)
{
    if (!isAlias(alias))
        return UnknownCommand;
    const QString key = alias.toCaseFolded();
    if (m_open.contains(key))
        return AliasInUse;
    if (const Status status = checkRecording(path); status != Done)
        return status;
    auto recording = std::make_shared<Recording>(QFile::encodeName(QFileInfo(path).absoluteFilePath()));
    m_open.insert(key, recording);
    post({ Job::Build, std::move(recording) });
    return Done;
}

int CommandLayer::play(const QString &alias)
{
    if (!isAlias(alias))
        return UnknownCommand;
    const auto found = m_open.constFind(alias.toCaseFolded());
    if (found == m_open.cend())
        return NoSuchAlias;
    post({ Job::Play, *found });
    return Done;
}

int CommandLayer::close(const QString &alias)
{
    if (!isAlias(alias))
        return UnknownCommand;
    std::shared_ptr<Recording> recording = m_open.take(alias.toCaseFolded());
    if (!recording)
        return NoSuchAlias;
    recording->closed = true;
    post({ Job::TearDown, std::move(recording) });
    return Done;
}

void CommandLayer::post(Job job)
{
    if (!m_soundThread.joinable())
        return; // silent: nothing would ever carry the job out
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

bool CommandLayer::waitUntilSettled(std::chrono::milliseconds limit)
{
    std::unique_lock lock(m_mutex);
    return m_settled.wait_for(lock, limit, [this] { return m_jobs.empty() && !m_busy; });
}

void CommandLayer::run()
{
    // Waits for the warm-up's initialisation if it is under way; the commands queue up meanwhile.
    const bool ready = sound::initialise();
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return !m_jobs.empty(); });
        const Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        if (job.kind == Job::Stop)
            return;
        m_busy = true;
        lock.unlock();
        try {
            if (ready)
                carryOut(job);
        } catch (...) {
            // A recording that cannot be built or started (out of memory, a sink factory that throws)
            // stays silent; the thread goes on with the next command.
        }
        lock.lock();
        m_busy = false;
        if (m_jobs.empty())
            m_settled.notify_all();
    }
}

void CommandLayer::carryOut(const Job &job)
{
    Recording &recording = *job.recording;
    switch (job.kind) {
    case Job::Build:
        if (!recording.closed)
            build(recording);
        break;
    case Job::Play:
        if (recording.pipeline && !recording.closed) {
            // A second play starts from the beginning again, as the first one does.
            if (recording.started)
                gst_element_seek_simple(
                    recording.pipeline, GST_FORMAT_TIME, GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT), 0);
            gst_element_set_state(recording.pipeline, GST_STATE_PLAYING);
            recording.started = true;
        }
        break;
    case Job::TearDown:
        if (recording.pipeline) {
            gst_element_set_state(recording.pipeline, GST_STATE_NULL);
            gst_object_unref(recording.pipeline);
            recording.pipeline = nullptr;
        }
        break;
    case Job::Stop:
        break;
    }
}

void CommandLayer::build(Recording &recording)
{
    GstElement *sink = m_makeSink ? m_makeSink() : nullptr;
    if (!sink)
        return;
    gst_object_ref_sink(sink); // ours whether or not it came floating
    gchar *uri = gst_filename_to_uri(recording.fileName.constData(), nullptr);
    GstElement *playbin = uri ? gst_element_factory_make("playbin", nullptr) : nullptr;
    if (playbin) {
        g_object_set(playbin, "uri", uri, "audio-sink", sink, "flags", playAudioOnly, nullptr);
        GstBus *bus = gst_element_get_bus(playbin);
        gst_bus_set_sync_handler(bus, dropMessage, nullptr, nullptr);
        gst_object_unref(bus);
        recording.pipeline = GST_ELEMENT(gst_object_ref_sink(playbin));
        // Preroll runs on the pipeline's own threads; the play command that follows waits for nothing.
        gst_element_set_state(recording.pipeline, GST_STATE_PAUSED);
    }
    g_free(uri);
    gst_object_unref(sink);
}

std::unique_ptr<MultimediaCommands> makeDesktopMultimedia()
{
    return std::make_unique<CommandLayer>();
}
