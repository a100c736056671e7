// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "content/drillchoice.h"

#include <QString>

class QWidget;

// Keeps the learner's choice of letter set and form between runs, in an INI file (so on Windows too)
// that is written only when the learner chooses something in the menu. A file it cannot read, or whose
// values it does not know, is left alone: the drill starts as it always has.
class ChoiceStore
{
public:
    // The file in the user's config folder: ~/.config/elifba/elifba.ini, %APPDATA%\elifba\elifba.ini.
    static QString userFile();

    // A store of that file; with no file, a store that keeps nothing (a run told what to do).
    explicit ChoiceStore(QString file);

    // The kept choice, or the classic drill's when none is kept or the file cannot be read.
    DrillChoice load();
    // Keeps the choice; false when the file cannot be written or is one that is left alone.
    bool save(const DrillChoice &choice);

    // Keeps a choice made in the menu. Where that cannot be done the choice holds for this run only, and
    // the learner is told so once, over the window.
    void keep(QWidget *window, const DrillChoice &choice);

    const QString &file() const { return m_file; }
    bool leftAlone() const { return m_leaveAlone; }

private:
    QString m_file;
    bool m_leaveAlone = false;
    bool m_toldNotKept = false;
};
