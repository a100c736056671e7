// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drillchoice.h"
#include "learn/letterset.h"

#include <optional>

// A letter set of the letter table as learning mode sees it, with the forms the choice drills: its
// letters in textbook order, their look-alike groups and its rows.
LetterSetDescription describeForLearning(const LetterSet &set, FormChoice forms);

// How learning mode and its progress name a form (its id in the form table), and back.
QString learningFormId(LetterForm form);
std::optional<LetterForm> letterFormOfId(QStringView id);
