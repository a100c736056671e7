// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "failure.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <cstdio>

namespace runtime {
namespace {

FailureSink g_sink;
bool g_ended = false;
int g_exitStatus = 0;

void showMessageBox(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Elifba"), message, QMessageBox::Ok);
    box.exec();
}

} // namespace

void setFailureSink(FailureSink sink)
{
    g_sink = std::move(sink);
}

void reportFailure(const QString &message)
{
    if (g_ended)
        return;
    // Stop the drill before the box opens: its event loop must not deliver ticks to a half-dealt turn.
    g_ended = true;
    g_exitStatus = 1;
    // Also for whoever started the program from a terminal, where a message box leaves no trace.
    std::fprintf(stderr, "elifba: %s\n", QString(message).replace(u'\n', u' ').toUtf8().constData());
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    if (g_sink)
        g_sink(message);
    else
        showMessageBox(message);
    QCoreApplication::exit(g_exitStatus);
}

void endProgram(int status)
{
    if (g_ended)
        return;
    g_ended = true;
    g_exitStatus = status;
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(status);
}

bool hasEnded()
{
    return g_ended;
}

int exitStatus()
{
    return g_exitStatus;
}

void resetForTest()
{
    g_ended = false;
    g_exitStatus = 0;
}

} // namespace runtime
