// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// What learning mode needs to know of a letter set, as plain data: it does not read the letter table
// itself, so any set (the classic 28 names, the full alphabet) can be described to it.
struct LetterSetRow
{
    QString key; // the text the question-number cell holds for this row (" 7")
    std::array<QString, 4> names; // slot 1 first
};

struct LetterSetDescription
{
    QStringList names; // every letter name of the set, in textbook order
    QList<int> groups; // per name: its look-alike group (names with the same number look alike), -1 for none
    QList<LetterSetRow> rows;
    QStringList forms { QStringLiteral("tek") }; // the forms being drilled, in the progress report's order

    int indexOf(const QString &name) const { return static_cast<int>(names.indexOf(name)); }
    // True when the two names are different letters of one look-alike group.
    bool looksAlike(const QString &a, const QString &b) const;
};
