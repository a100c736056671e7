// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "learn/filewrite.h"
#include "learn/progressreport.h"

#include <QByteArray>
#include <QString>

// A learner's progress as a table for the teacher's spreadsheet: one line per letter and form, after a
// header line of Turkish column names, as RFC 4180 has it (commas, CRLF, quoted fields where needed).
// UTF-8 with a byte-order mark, which Excel needs to read the letter names as UTF-8 and LibreOffice
// takes as the encoding too. Counts and the strength (in per cent) are whole numbers, so no decimal
// separator of any locale can misread them; the last time asked is local time as "yyyy-MM-dd HH:mm",
// the ISO 8601 order that both spreadsheets read as a date and time. A letter never answered has empty
// cells for its median answer time and its last time asked. The last two columns are the model's recall
// now and a week from now, in per cent.
QByteArray progressCsv(const ProgressReport &report);

// Writes the table whole or not at all (writeWholeFile): on failure the file at path is as it was.
FileWrite writeProgressCsv(const ProgressReport &report, const QString &path);

// The answer log as a table of the same kind: one line per answer (time, letter, form, the other three
// pictures, right 1 or wrong 0, answer time in ms), oldest first; written beside the progress table, its
// name that of the progress table with "-cevaplar" before the extension.
QByteArray answersCsv(const QList<LoggedAnswer> &answers);
FileWrite writeAnswersCsv(const QList<LoggedAnswer> &answers, const QString &path);
QString answersCsvPath(const QString &progressPath);
