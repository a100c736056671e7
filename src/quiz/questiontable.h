// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

// One question: its key text as it stands in the question-number cell, and the letter names of its
// four slots, slot 1 first.
struct Question
{
    QStringView key;
    std::array<QStringView, 4> names;
};

extern const std::array<Question, 41> questionTable;

// The row whose key equals the text exactly, or nullptr.
const Question *findQuestion(const QString &keyText);

// The 28 letter names of the drill, in the order of their first use in the table.
QStringList letterNames();
