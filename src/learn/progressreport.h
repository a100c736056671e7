// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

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
    double strength = 0; // the learner model's strength, 0 (unknown) to 1 (known): its recall now
    double recallInWeek = 0; // the recall the model expects a week from now
    QDateTime dueAt; // when the model expects recall to fall to the scheduler's target; invalid while never asked
};

// Right and wrong answers of one calendar day, in local time.
struct DayCount
{
    QDate day;
    int right = 0;
    int wrong = 0;
};

// One answer of learning mode as the answer log keeps it.
struct LoggedAnswer
{
    QDateTime at;
    QString letter;
    QString form;
    QStringList others; // the other three pictures of the turn, slot order
    bool right = false;
    qint64 answerMs = 0; // from the name being shown to the answer
};

struct ProgressReport
{
    QList<LetterProgress> letters; // in textbook order, each letter's forms in the order above
    QList<DayCount> days; // oldest first, only days with answers
    QList<LoggedAnswer> answers; // the answer log, oldest first
    int dueToday = 0; // letters whose recall falls to the scheduler's target by the end of today
};
