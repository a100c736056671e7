// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/form2.h"
#include "media/desktopsound.h"
#include "media/homepage.h"
#include "quiz/form1.h"
#include "ui/failure.h"
#include "ui/randomsource.h"

#include <QApplication>
#include <QTimer>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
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
