// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "learnfixture.h"

#include "content/learnset.h"

LetterSetDescription classicSetDescription()
{
    return describeForLearning(classicSet(), FormChoice::Alone);
}
