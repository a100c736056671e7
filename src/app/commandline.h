// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>

// Answers --help and --version on standard output, and refuses any other argument on standard error,
// before any window or display is needed. Gives the exit status when the command line was answered
// (0, or 2 for a refused argument), nothing when the program is to start: with no argument at all.
std::optional<int> answerCommandLine(int argc, char *argv[]);
