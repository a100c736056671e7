// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/choicestore.h"
#include "app/commandline.h"
#include "app/form2.h"
#include "content/assetpaths.h"
#include "content/learnset.h"
#include "drill/form1.h"
#include "drill/wordlearning.h"
#include "learn/learnclock.h"
#include "learn/progressstore.h"
#include "media/desktopsound.h"
#include "media/homepage.h"
#include "media/shippedloudness.h"
#include "media/voicerecorder.h"
#include "runtime/appfolder.h"
#include "runtime/failure.h"
#include "runtime/notice.h"
#include "runtime/randomsource.h"
#include "ui/accessiblenames.h"
#include "ui/progressentry.h"
#include "ui/voiceswindow.h"

#include <QApplication>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>

#include <memory>

namespace {

// The drill from its first window to its end; everything it made is gone when this returns.
int runDrill(int argc, char *argv[], const CommandLine &commandLine)
{
    QApplication app(argc, argv);
    // The installed desktop entry's name, so that docks tie the windows to it: the Wayland app_id comes
    // from the desktop file name, the X11 window class from the application name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tolvek.Elifba"));
    QCoreApplication::setApplicationName(QStringLiteral("org.tolvek.Elifba"));
    runtime::enterApplicationFolder();
    ChoiceStore kept(ChoiceStore::userFile());
    const DrillChoice choice = commandLine.forThisRun.over(kept.load());
    // A run told its set or form on the command line writes nothing, not even a choice from its menu.
    const bool keepsChoices = commandLine.forThisRun.isEmpty() && !commandLine.openVoices;
    ChoiceStore choices = keepsChoices ? kept : ChoiceStore(QString());
    ClockSeededRandom random;
    DesktopBrowser browser;
    // The sound layer and the main window are made by the splash window's first hand-over, not before;
    // the sound layer goes after the main window, which speaks through it, and the learner's progress
    // after both. The progress is opened only when learning mode first deals or the learner asks to see it.
    SystemLearnClock learnClock;
    std::unique_ptr<ProgressStore> progress;
    std::unique_ptr<MultimediaCommands> multimedia;
    std::unique_ptr<Form1> form1;
    LearningServices learning;
    learning.clock = &learnClock;
    learning.seed = QRandomGenerator::global()->generate64();
    learning.store = [&]() -> ProgressStore & {
        if (!progress) {
            progress = std::make_unique<ProgressStore>(ProgressStore::defaultFolder(), learnClock,
                [&](const QString &message) { runtime::showNotice(form1 ? &form1->window() : nullptr, message); });
            progress->open();
        }
        return *progress;
    };
    learning.showProgress = [&](ProgressStore &store, const DrillChoice &shown) {
        const auto report = [&store, shown] {
            QStringList glyphs;
            for (const Letter *letter : shown.letterSet->letters)
                glyphs.append(letter->text.toString());
            ProgressReport report = store.report(describeForLearning(*shown.letterSet, shown.forms), glyphs);
            appendWordProgress(report, store);
            return report;
        };
        openProgressWindow(
            &form1->window(), report(), [&store] { store.reset(); }, report);
    };
    // One Sesler window at a time, over the main window; the names of the set shown.
    QPointer<QWidget> voicesWindow;
    const auto openVoices = [&](const DrillChoice &shown) {
        if (voicesWindow) {
            voicesWindow->raise();
            voicesWindow->activateWindow();
            return;
        }
        const QString userFolder = assets::userRecordingFolder();
        VoicesSetup setup {
            .rows = {},
            .multimedia = multimedia.get(),
            .recorder = makeDesktopVoiceRecorder(),
            .voices = UserVoices(userFolder, &assets::recordingFileNames),
            .playedRecording =
                [userFolder](const QString &name) {
                    return assets::findLetterRecording(runtime::applicationFolder(), userFolder, name);
                },
            .targetDb = shippedLoudnessDb(),
            .notice = [](QWidget *window, const QString &message) { runtime::showNotice(window, message); },
        };
        for (const Letter *letter : shown.letterSet->letters)
            setup.rows.push_back({ letter->name.toString(), letter->text.toString() });
        voicesWindow = openVoicesWindow(&form1->window(), std::move(setup))->controls().window;
    };
    Form2 form2(
        [&]() -> FormWindow & {
            multimedia = makeDesktopMultimedia();
            form1 = std::make_unique<Form1>(random, *multimedia, browser, choice);
            form1->setLearningServices(learning);
            form1->onChoiceMade([&](const DrillChoice &made) { choices.keep(&form1->window(), made); });
            exposeAccessibleNames(&form1->window());
            form1->setVoicesOpener(openVoices);
            if (commandLine.openVoices) {
                // Over the main window, once the hand-over has shown it.
                QTimer::singleShot(0, &form1->window(), [&] { runtime::runHandler([&] { form1->showVoices(); }); });
            }
            return form1->window();
        },
        Form2::Credits::Later);
    runtime::runHandler([&] { form2.window().showForm(); });
    if (runtime::hasEnded())
        return runtime::exitStatus();
    // Once the splash is up, so as not to hold up its first show: its credits and icon (the font database),
    // then the sound (on Linux the GStreamer module, opened on a thread of its own, and its plugins).
    QTimer::singleShot(0, &app, [&] { runtime::runHandler([&] { form2.addCredits(); }); });
    QTimer::singleShot(0, &app, &warmUpSound);
    const int status = app.exec();
    // A copy that could not write its last answers says so before it ends: on standard error, since the
    // event loop that would show a box has ended (the learner has been told in a box during the run, once
    // a write failed or another copy held the file across two writes).
    if (progress)
        progress->finish();
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    const CommandLine commandLine = readCommandLine(argc, argv);
    if (commandLine.answered)
        return *commandLine.answered;
    endProcess(runDrill(argc, argv, commandLine));
}
