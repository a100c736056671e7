// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's sound on Linux, from the GStreamer module in the program's folder (media/gstreamermodule.h),
// opened the first time the sound is needed: the warm-up once the splash window is up, or the first hand-over.
// Without the module the drill goes on silent, and says why once on standard error.

#include "media/desktopsound.h"
#include "media/gstreamermodule.h"
#include "media/voicerecorder.h"
#include "runtime/appfolder.h"

#include <QCoreApplication>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

class SoundModule
{
public:
    // The module, opened at the first call; null when it could not be. With warmUp, its warm-up is started
    // under the lock, so that the end of the process sees the warm-up's threads.
    const GstreamerModule *get(bool warmUp = false)
    {
        std::lock_guard lock(m_mutex);
        if (!m_tried && !m_ending) {
            m_tried = true;
            m_module = open();
        }
        if (m_module && warmUp && !m_ending)
            m_module->warmUp();
        return m_module;
    }

    // The module if it was opened (a load under way is waited for); none is opened after this.
    const GstreamerModule *end()
    {
        std::lock_guard lock(m_mutex);
        m_ending = true;
        return m_module;
    }

private:
    // Only from the program's own folder: never a path that the environment or the working folder names.
    static const GstreamerModule *open()
    {
        const QByteArray folder = runtime::programFolderBytes();
        if (folder.isEmpty())
            return silent("the program's folder is unknown");
        const QByteArray path = folder + '/' + ELIFBA_SOUND_MODULE;
        void *library = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return silent(dlerror());
        using Entry = const GstreamerModule *(*)();
        const auto entry = reinterpret_cast<Entry>(dlsym(library, gstreamerModuleEntry));
        if (!entry)
            return silent(dlerror());
        return entry();
    }

    static const GstreamerModule *silent(const char *why)
    {
        std::fprintf(stderr, "elifba: the sound module could not be loaded (%s); the letter names stay silent\n",
            why ? why : "no reason given");
        std::fflush(stderr);
        return nullptr;
    }

    std::mutex m_mutex;
    bool m_tried = false;
    bool m_ending = false;
    const GstreamerModule *m_module = nullptr;
};

// Never destroyed: a warm-up thread may still use it while the process ends.
SoundModule &soundModule()
{
    static SoundModule &module = *new SoundModule;
    return module;
}

QString translated(const char *text)
{
    return QCoreApplication::translate("Sesler", text);
}

// Records nothing: there is no input to record from.
class NoVoiceRecorder final : public VoiceRecorder
{
public:
    void checkInput() override { Q_EMIT inputChecked(translated("Ses girişi denetlenemedi.")); }
    bool start() override
    {
        Q_EMIT failed(translated("Ses girişi denetlenemedi."));
        return false;
    }
    std::optional<voice::Take> stop() override { return std::nullopt; }
    void cancel() override { }
    bool isRecording() const override { return false; }
};

} // namespace

std::unique_ptr<MultimediaCommands> makeDesktopMultimedia()
{
    if (const GstreamerModule *module = soundModule().get())
        return module->makeMultimedia();
    return std::make_unique<SilentMultimedia>();
}

std::unique_ptr<VoiceRecorder> makeDesktopVoiceRecorder()
{
    if (const GstreamerModule *module = soundModule().get())
        return module->makeVoiceRecorder();
    return std::make_unique<NoVoiceRecorder>();
}

// Opens the module on a thread of its own, which then starts the module's warm-up: the user interface
// does not wait for the libraries to load.
void warmUpSound()
{
    try {
        std::thread([] { soundModule().get(true); }).detach();
    } catch (const std::system_error &) {
        // No thread: the first hand-over opens the module.
    }
}

[[noreturn]] void endProcess(int status)
{
    const GstreamerModule *module = soundModule().end();
    if (!module || module->waitUntilIdle())
        std::exit(status);
    std::fflush(nullptr);
    std::_Exit(status);
}
