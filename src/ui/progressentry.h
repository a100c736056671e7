// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "learn/progressreport.h"

#include <functional>

class QWidget;

// Shows the learner's progress over the main window, as the menu's "İlerleme…" entry asks.
//   reset:  forgets what the learner has learnt; called only after the learner said yes.
//   reload: the report as it is now, after a reset.
// The progress window, opened without waiting and gone when closed.
void openProgressWindow(
    QWidget *parent, ProgressReport report, std::function<void()> reset, std::function<ProgressReport()> reload);
