// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "media/voicerecorder.h"

#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

// What the Sesler window relies on of a recorder, as one table that each platform's recorder runs from
// the desktop's default input: GStreamer's on Linux, the waveform input under Windows. The input is the
// monitor of a null sink into which a shipped name is spoken.
namespace recordercases {

enum class Act {
    Start, // a take starts, and the meter moves
    Speak, // the name is played into the input, and heard, and the input is silent again
    Stop,
    Cancel,
    WaitForLimit, // limitReached comes
};

enum class Expect {
    Nothing, // what an act other than Stop is expected to do
    NoTake, // stop gives nothing: no take was under way
    Silence, // a take that a prepared take refuses as silent
    Spoken, // the name: as long as the spoken part within 150 ms, as loud as the set within 1 dB
    AtTheLimit, // as long as the case's longest take
};

struct Step
{
    Act act;
    Expect expect = Expect::Nothing;
};

struct Case
{
    const char *name;
    QList<Step> steps;
    std::chrono::milliseconds longest = voice::longestTake;
};

QList<Case> cases();

// A row for each case, by its name, with the case's index in the column "index".
void addRows();

// The platform's recorder with the longest take given.
using MakeRecorder = std::function<std::unique_ptr<VoiceRecorder>(std::chrono::milliseconds longest)>;
// Plays the spoken name into the default output (the null sink), returning once it has played or has
// started to; false when it could not.
using Speak = std::function<bool()>;

// The spoken length of a shipped name, in seconds, from the recording tool's manifest; -1 if not there.
double spokenSeconds(const QString &manifest, const QString &name);

// Runs the case of the current row: a recorder of its own, whose input must be found, then the steps,
// each checked. A failed check fails the test function.
void run(const MakeRecorder &make, const Speak &speak, double spoken, double targetDb);

} // namespace recordercases
