// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "letterset.h"

// Compares the groups found at the two names' positions; an unknown name, a missing group entry or
// group -1 never matches.
bool LetterSetDescription::looksAlike(const QString &a, const QString &b) const
{
    if (a == b)
        return false;
    const int i = indexOf(a);
    const int j = indexOf(b);
    if (i < 0 || j < 0 || i >= groups.size() || j >= groups.size())
        return false;
    return groups[i] >= 0 && groups[i] == groups[j];
}
