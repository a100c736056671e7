// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What the drill relies on of the multimedia command interface, as one table that each platform's
// command layer runs: GStreamer's on Linux, the Windows multimedia interface under Windows.
namespace commandcases {

// What the case's recording file holds.
enum class Recording { Good, Missing, Empty, Text, RandomBytes, CutInTheHeader };

struct Step
{
    QString command; // "%1" stands for the recording's path
    bool succeeds;

    QString forRecording(const QString &path) const { return QString(command).replace(QStringLiteral("%1"), path); }
};

struct Case
{
    const char *name;
    Recording recording;
    QList<Step> steps;
};

QList<Case> cases();

// Writes the case's recording into the folder (nothing for a missing one) from a good recording, and
// gives its path in the platform's own form.
QString writeRecording(const QString &folder, Recording recording, const QByteArray &good);

} // namespace commandcases
