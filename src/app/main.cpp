// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/commandline.h"
#include "app/form2.h"
#include "media/desktopsound.h"
#include "media/homepage.h"
#include "quiz/form1.h"
#include "ui/appfolder.h"
#include "ui/failure.h"
#include "ui/randomsource.h"

#include <QApplication>
#include <QTimer>

#include <memory>

namespace {

// The drill from its first window to its end; everything it made is gone when this returns.
int runDrill(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The installed desktop entry's name, so that docks tie the windows to it: the Wayland app_id comes
    // from the desktop file name, the X11 window class from the application name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tolvek.Elifba"));
    QCoreApplication::setApplicationName(QStringLiteral("org.tolvek.Elifba"));
    runtime::enterApplicationFolder();
    ClockSeededRandom random;
    DesktopBrowser browser;
    // The sound layer and the main window are made by the splash window's first hand-over, not before;
    // the sound layer goes after the main window, which speaks through it.
    std::unique_ptr<MultimediaCommands> multimedia;
    std::unique_ptr<Form1> form1;
    Form2 form2([&]() -> FormWindow & {
        multimedia = makeDesktopMultimedia();
        form1 = std::make_unique<Form1>(random, *multimedia, browser);
        return form1->window();
    });
    runtime::runHandler([&] { form2.window().showForm(); });
    if (runtime::hasEnded())
        return runtime::exitStatus();
    // Once the splash is up: loading the sound plugins at the same time as the window slows its first show.
    QTimer::singleShot(0, &app, &warmUpSound);
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    if (const std::optional<int> answered = answerCommandLine(argc, argv))
        return *answered;
    endProcess(runDrill(argc, argv));
}
