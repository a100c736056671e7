// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "content/drillchoice.h"

#include <functional>

class QMenu;
class QWidget;

// The main window's menu: a section for the letter set and one for the form, each entry checked as the
// drill now deals. A click or Enter on an entry gives the new choice: a letter set or form the letter
// drill. Sections of other features go below: learning mode, an entry that turns it on and off (saying how
// many letters are due today, when dueToday is known: 0 or more), and one that shows the learner's
// progress; the recordings, an entry that opens the Sesler window; the word drills ("Kelimeler": Oku and
// Yaz, a word drill each), greyed with wordDrillProblem as their tooltip when it is not empty.
QMenu *buildChoiceMenu(QWidget *window, const DrillChoice &current, std::function<void(DrillChoice)> chosen,
    std::function<void()> showProgress, std::function<void()> showVoices = {}, int dueToday = -1,
    const QString &wordDrillProblem = {});
