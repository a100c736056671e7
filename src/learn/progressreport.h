// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// What learning mode knows of one learner, as plain data: the store makes it, the progress window
// shows it and the teacher's export writes it. Nothing here reads or writes a file.

// One letter in one form ("tek", "basta", "ortada", "sonda").
struct LetterProgress
{
    QString letter; // the letter name, as the letter table spells it ("ğayın")
    QString glyph; // the letter itself, for showing it ("غ")
    QString form;
    int asked = 0;
    int right = 0;
    int wrong = 0;
    qint64 medianAnswerMs = -1; // -1 while the letter has no answer
    QDateTime lastAsked; // invalid while never asked
    double strength = 0; // the learner model's strength, 0 (unknown) to 1 (known)
};

// Right and wrong answers of one calendar day, in local time.
struct DayCount
{
    QDate day;
    int right = 0;
    int wrong = 0;
};

struct ProgressReport
{
    QList<LetterProgress> letters; // in textbook order, each letter's forms in the order above
    QList<DayCount> days; // oldest first, only days with answers
};
