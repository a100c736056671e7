// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "progressentry.h"

#include "progresswindow.h"

// Opens a ProgressWindow on the heap and returns at once; the window owns the report and both
// callbacks, and deletes itself when it is closed.
void openProgressWindow(
    QWidget *parent, ProgressReport report, std::function<void()> reset, std::function<ProgressReport()> reload)
{
    auto *window = new ProgressWindow(std::move(report), std::move(reset), std::move(reload), parent);
    window->setObjectName(QStringLiteral("ProgressWindow"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}
