// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "content/drillchoice.h"

#include <optional>

// What the command line asks of this run: a letter set or a form, for this run only.
struct ChoiceForThisRun
{
    const LetterSet *letterSet = nullptr;
    std::optional<FormChoice> forms;
    bool learning = false;
    std::optional<WordDrill> words {};
    bool isEmpty() const { return !letterSet && !forms && !learning && !words; }
    // The choice with this run's parts in place of its own.
    DrillChoice over(DrillChoice choice) const;
};

struct CommandLine
{
    std::optional<int> answered; // the exit status when the command line was answered
    ChoiceForThisRun forThisRun;
    bool openVoices = false; // the Sesler window over the main window, for this run
};

// A letter set or a form as --alphabet and --forms take it: its id ("osmanlica", "basta") or its name in
// the menu ("Osmanlıca", "Başta", "başta"), in any case, Turkish or not.
const LetterSet *letterSetSpelled(QStringView given);
std::optional<FormChoice> formChoiceSpelled(QStringView given);

// Answers --help and --version on standard output, and refuses any other argument or value on standard
// error, before any window or display is needed: then gives the exit status (0, or 2 for a refused
// argument). Otherwise the program is to start, as --alphabet, --forms, --learn, --voices and --words say.
CommandLine readCommandLine(int argc, char *argv[]);
