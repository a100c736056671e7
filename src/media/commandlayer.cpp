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
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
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

// A RIFF file of the WAVE form: its tag, its size, its form, then at least a format chunk's header.
constexpr qint64 wavHeaderMinimum = 44;

bool isWav(const QByteArray &header)
{
    return header.startsWith("RIFF") && header.mid(8, 4) == "WAVE";
}

// The checks that cost a few microseconds: the file is there, is a regular file with something in it, opens
// for reading, and is a WAVE file or holds an ASF header object followed by a data object. What a header
// hides is left to the decoder, whose failure only leaves the recording silent.
CommandLayer::Status checkRecording(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return CommandLayer::FileNotFound;
    QFile file(path);
    if (!info.isFile() || info.size() < std::min(wavHeaderMinimum, asfHeaderObjectMinimum + asfDataObjectMinimum)
        || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return CommandLayer::FileNotPlayable;
    const QByteArray header = file.read(24);
    if (header.size() == 24 && isWav(header) && info.size() >= wavHeaderMinimum)
        return CommandLayer::Done;
    if (header.size() < 24 || !isGuid(header, asfHeaderGuid)
        || info.size() < asfHeaderObjectMinimum + asfDataObjectMinimum)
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
    // Counts the starts, so that the end of one playback is never taken for the end of a later one.
    // Written by the sound thread, read where the pipeline tells of its end.
    std::atomic<unsigned> playback { 0 };
    // The sound thread's alone.
    GstElement *pipeline = nullptr;
    bool started = false; // has left its beginning since it was prerolled or rested
    bool wanted = false; // was asked to play and has not reached its end
    bool held = false; // the desktop asked for a pause and has not allowed playing since
    bool resting = false; // played to its end, and its output let go
};

// The sound thread's side of the layer: the queue of work, shared with the thread, which keeps it alive
// for as long as it runs.
class CommandLayer::SoundThread : public std::enable_shared_from_this<SoundThread>
{
public:
    struct Job
    {
        enum Kind {
            Build,
            Play,
            TearDown,
            Rest, // the recording played to its end
            Hold, // the desktop asks for a pause
            Resume, // the desktop allows playing again
            Stop,
        } kind;
        std::shared_ptr<Recording> recording;
        unsigned playback = 0; // for Rest: the start whose end it was
    };

    explicit SoundThread(SinkFactory makeSink)
        : m_makeSink(std::move(makeSink))
    { }

    void post(Job job)
    {
        {
            std::lock_guard lock(m_mutex);
            m_jobs.push_back(std::move(job));
        }
        m_wake.notify_one();
    }

    bool waitUntilSettled(std::chrono::milliseconds limit)
    {
        std::unique_lock lock(m_mutex);
        return m_settled.wait_for(lock, limit, [this] { return m_jobs.empty() && !m_busy; });
    }

    bool waitUntilStopped(std::chrono::milliseconds limit)
    {
        std::unique_lock lock(m_mutex);
        return m_settled.wait_for(lock, limit, [this] { return m_stopped; });
    }

    void run();

private:
    // What a pipeline's bus needs to tell the sound thread of the pipeline's end and of the desktop's
    // requests; either may be gone by the time a message comes.
    struct BusWatch
    {
        std::weak_ptr<SoundThread> sound;
        std::weak_ptr<Recording> recording;
    };
    static GstBusSyncReply onMessage(GstBus *bus, GstMessage *message, gpointer data);

    void carryOut(const Job &job);
    void build(const std::shared_ptr<Recording> &recording);
    void start(Recording &recording);

    const SinkFactory m_makeSink;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    // Signals both a queue that has run empty and a thread that has stopped.
    std::condition_variable m_settled;
    std::deque<Job> m_jobs;
    bool m_busy = false;
    bool m_stopped = false;
};

CommandLayer::CommandLayer()
    : CommandLayer(desktopSink)
{ }

CommandLayer::CommandLayer(SinkFactory makeSink)
    : m_sound(std::make_shared<SoundThread>(std::move(makeSink)))
{
    try {
        m_soundThread = std::thread([sound = m_sound, use = sound::LibraryUse()] { sound->run(); });
    } catch (const std::system_error &) {
        // No thread to be had: the drill goes on without sound, as with no sound card.
        m_sound.reset();
    }
}

CommandLayer::~CommandLayer()
{
    if (!m_sound)
        return;
    for (const std::shared_ptr<Recording> &recording : std::as_const(m_open)) {
        recording->closed = true;
        m_sound->post({ SoundThread::Job::TearDown, recording });
    }
    m_open.clear();
    m_sound->post({ SoundThread::Job::Stop, {} });
    // The user-interface thread never waits on the sound server: a sound thread held up inside the sink
    // (a frozen server answers only after minutes) is left to end with the process, which loses nothing.
    if (m_sound->waitUntilStopped(shutdownLimit))
        m_soundThread.join();
    else
        m_soundThread.detach();
}

int CommandLayer::sendString(const QString &command)
{
    const QStringView text(command);
    if (text.startsWith(u"close "))
        return close(text.mid(6).toString());
    if (text.startsWith(u"play "))
        return play(text.mid(5).toString());
    if (text.startsWith(u"open \"")) {
        // A Linux file name may hold a quote, an alias never does: the path runs to the last quote that
        // the alias follows.
        constexpr QStringView aliasAfterPath = u"\" alias ";
        const QStringView rest = text.mid(6);
        const qsizetype end = rest.lastIndexOf(aliasAfterPath);
        if (end < 0)
            return UnknownCommand;
        return open(rest.first(end).toString(), rest.mid(end + aliasAfterPath.size()).toString());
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
    // GStreamer makes a relative path absolute from the working folder's own name, which a folder whose
    // name is no text needs: its name cannot go through a QString.
    auto recording = std::make_shared<Recording>(QFile::encodeName(path));
    m_open.insert(key, recording);
    if (m_sound)
        m_sound->post({ SoundThread::Job::Build, std::move(recording) });
    return Done;
}

int CommandLayer::play(const QString &alias)
{
    if (!isAlias(alias))
        return UnknownCommand;
    const auto found = m_open.constFind(alias.toCaseFolded());
    if (found == m_open.cend())
        return NoSuchAlias;
    if (m_sound)
        m_sound->post({ SoundThread::Job::Play, *found });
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
    if (m_sound)
        m_sound->post({ SoundThread::Job::TearDown, std::move(recording) });
    return Done;
}

bool CommandLayer::waitUntilSettled(std::chrono::milliseconds limit)
{
    return !m_sound || m_sound->waitUntilSettled(limit);
}

void CommandLayer::SoundThread::run()
{
    // Waits for the warm-up's initialisation if it is under way; the commands queue up meanwhile.
    const bool ready = sound::initialise();
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return !m_jobs.empty(); });
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        if (job.kind == Job::Stop) {
            m_stopped = true;
            m_settled.notify_all();
            return;
        }
        m_busy = true;
        lock.unlock();
        try {
            if (ready)
                carryOut(job);
        } catch (...) {
            // A recording that cannot be built or started (out of memory, a sink factory that throws)
            // stays silent; the thread goes on with the next command.
        }
        job = {};
        lock.lock();
        m_busy = false;
        if (m_jobs.empty())
            m_settled.notify_all();
    }
}

void CommandLayer::SoundThread::carryOut(const Job &job)
{
    Recording &recording = *job.recording;
    switch (job.kind) {
    case Job::Build:
        if (!recording.closed && !recording.pipeline)
            build(job.recording);
        break;
    case Job::Play:
        if (recording.closed)
            break;
        if (!recording.pipeline)
            build(job.recording); // an audio output that was missing at the open may have come since
        if (!recording.pipeline)
            break;
        recording.wanted = true;
        if (!recording.held)
            start(recording);
        break;
    case Job::Rest:
        // Out of PLAYING and PAUSED the sink closes its stream, and the sound device can suspend; the
        // next play starts from the beginning again.
        if (recording.pipeline && recording.wanted && job.playback == recording.playback) {
            recording.wanted = recording.started = recording.held = false;
            recording.resting = true;
            gst_element_set_state(recording.pipeline, GST_STATE_READY);
        }
        break;
    case Job::Hold:
        // A resting recording has no stream left for the desktop to pause.
        if (recording.pipeline && !recording.held && !recording.resting) {
            recording.held = true;
            if (recording.wanted)
                gst_element_set_state(recording.pipeline, GST_STATE_PAUSED);
        }
        break;
    case Job::Resume:
        if (recording.pipeline && recording.held) {
            recording.held = false;
            // A one-word recording heard from its middle is no word: it starts again from its beginning,
            // on a stream of its own (a PulseAudio stream flushed while it was corked plays no more).
            if (recording.wanted) {
                gst_element_set_state(recording.pipeline, GST_STATE_READY);
                recording.started = false;
                start(recording);
            }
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

void CommandLayer::SoundThread::start(Recording &recording)
{
    if (recording.started)
        gst_element_seek_simple(
            recording.pipeline, GST_FORMAT_TIME, GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT), 0);
    // Counted after the flushing seek, which leaves no end of the earlier start to come, and before
    // PLAYING, from which this start's end may come at once.
    ++recording.playback;
    recording.started = true;
    recording.resting = false;
    gst_element_set_state(recording.pipeline, GST_STATE_PLAYING);
}

GstBusSyncReply CommandLayer::SoundThread::onMessage(GstBus *, GstMessage *message, gpointer data)
{
    // Runs on the pipeline's own threads: it only queues the work for the sound thread. A handler that
    // drops a message owns it.
    const auto *watch = static_cast<const BusWatch *>(data);
    std::optional<Job::Kind> kind;
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
        kind = Job::Rest;
    } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_REQUEST_STATE) {
        GstState state = GST_STATE_VOID_PENDING;
        gst_message_parse_request_state(message, &state);
        kind = state == GST_STATE_PLAYING ? Job::Resume : Job::Hold;
    }
    if (kind) {
        const std::shared_ptr<SoundThread> sound = watch->sound.lock();
        std::shared_ptr<Recording> recording = watch->recording.lock();
        if (sound && recording) {
            const unsigned playback = recording->playback;
            sound->post({ *kind, std::move(recording), playback });
        }
    }
    gst_message_unref(message);
    return GST_BUS_DROP;
}

void CommandLayer::SoundThread::build(const std::shared_ptr<Recording> &recording)
{
    GstElement *sink = m_makeSink ? m_makeSink() : nullptr;
    if (!sink)
        return;
    gst_object_ref_sink(sink); // ours whether or not it came floating
    gchar *uri = gst_filename_to_uri(recording->fileName.constData(), nullptr);
    GstElement *playbin = uri ? gst_element_factory_make("playbin", nullptr) : nullptr;
    if (playbin) {
        g_object_set(playbin, "uri", uri, "audio-sink", sink, "flags", playAudioOnly, nullptr);
        GstBus *bus = gst_element_get_bus(playbin);
        gst_bus_set_sync_handler(bus, onMessage, new BusWatch { weak_from_this(), recording },
            [](gpointer watch) { delete static_cast<BusWatch *>(watch); });
        gst_object_unref(bus);
        recording->pipeline = GST_ELEMENT(gst_object_ref_sink(playbin));
        // Preroll runs on the pipeline's own threads; the play command that follows waits for nothing.
        gst_element_set_state(recording->pipeline, GST_STATE_PAUSED);
    }
    g_free(uri);
    gst_object_unref(sink);
}

std::unique_ptr<MultimediaCommands> makeDesktopMultimedia()
{
    return std::make_unique<CommandLayer>();
}
