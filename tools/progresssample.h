// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "learn/progressreport.h"

#include <QStringList>

// A made-up learner's progress over every letter of the table in textbook order, for looking at the progress window
// and for its tests: strong and weak letters, a few never asked, and 30 days of answers up to lastDay.
// Every letter comes in each of the given forms.
ProgressReport sampleProgressReport(
    const QStringList &forms = { QStringLiteral("tek") }, QDate lastDay = QDate(2026, 12, 18));

// The same letters and forms with nothing learned: what the window shows after a reset.
ProgressReport forgottenProgressReport(const ProgressReport &report);
