// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// What the drill relies on of the multimedia command interface, as one table that each platform's
// command layer runs: GStreamer's on Linux, the Windows multimedia interface under Windows. A teacher's
// own recording is a WAV (ses.wav, a tone saved as the Sesler window saves a take); every other, WMA.
namespace commandcases {

// What the case's recording file holds.
enum class Recording { Good, GoodWav, Missing, Empty, Text, RandomBytes, CutInTheHeader, CutWav };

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
    QString folder = {}; // the folder within the test's own that holds the recording
};

QList<Case> cases();

// Writes the case's recording into its folder within the given one (nothing for a missing one) from a
// good recording, and gives its path in the platform's own form.
QString writeRecording(const QString &folder, const Case &shared, const QByteArray &good);

// A row for each case, by its name, with the case's index in the column "index".
void addRows();

// Rows of the places a name's recording is found in and played from, each platform's layer alike: the
// columns "own" (the user's folder, else the program folder's sesler) and "fileName" (a WAV or a WMA).
void addFolderRows();

// Sends the commands of a case and gives the status (0 on success) of each, in their order, once the
// layer has carried them all out.
using Send = std::function<QList<int>(const QStringList &commands)>;

struct Outcome
{
    bool opened = false; // some open of the case succeeded
    bool leftOpen = false; // and no close came after it
};

// Runs the case of the current row through a layer: writes its recording into the folder, sends its
// commands, checks each status against the table and tells what the case left. A failed check fails the
// test function, which then returns at once: if (QTest::currentTestFailed()) return.
void run(const QString &folder, const QByteArray &good, const Send &send, Outcome &outcome);

} // namespace commandcases
