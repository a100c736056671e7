// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// For the tests of the real program: when the environment variable ELIFBA_ACCESSIBLE_NAMES names a file,
// the window's controls are written to it, one line each, "designer name TAB accessible name", as Qt's
// accessibility gives them to a screen reader, after a first line "turn N" counted up with every change.
// Looked at every 20 ms and written whole (QSaveFile) only when something changed. Without the variable it
// does nothing, so a learner's drill is as ever.
void exposeAccessibleNames(QWidget *window);
