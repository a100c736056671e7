// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "learnfixture.h"

#include "quiz/questiontable.h"

LetterSetDescription classicSetDescription()
{
    LetterSetDescription set;
    set.names = letterNames();
    set.groups.fill(-1, set.names.size());
    for (const Question &question : questionTable) {
        LetterSetRow row;
        row.key = question.key.toString();
        for (int i = 0; i < 4; ++i)
            row.names[i] = question.names[i].toString();
        set.rows.append(row);
    }
    return set;
}
