// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "questiontable.h"

// clang-format off
const std::array<Question, 41> questionTable = {{
    // key    slot 1      slot 2      slot 3      slot 4
    {u" 1",  {u"elif",    u"be",      u"te",      u"se"}},
    {u" 2",  {u"be",      u"cim",     u"te",      u"ha"}},
    {u" 3",  {u"te",      u"cim",     u"se",      u"ze"}},
    {u" 4",  {u"se",      u"ayın",    u"kef",     u"kaf"}},
    {u" 5",  {u"cim",     u"sin",     u"tı",      u"ğayın"}},
    {u" 6",  {u"ha",      u"sin",     u"ra",      u"ayın"}},
    {u" 7",  {u"hı",      u"kef",     u"kaf",     u"be"}},
    {u" 8",  {u"dal",     u"zel",     u"ra",      u"zı"}},
    {u" 9",  {u"zel",     u"vav",     u"elif",    u"nun"}},
    {u" 10", {u"ayın",    u"zel",     u"ğayın",   u"tı"}},
    {u" 11", {u"ğayın",   u"ayın",    u"lam",     u"zı"}},
    {u" 12", {u"kaf",     u"kef",     u"sad",     u"sin"}},
    {u" 13", {u"kef",     u"şın",     u"ayın",    u"ra"}},
    {u" 14", {u"ra",      u"ze",      u"dal",     u"kaf"}},
    {u" 15", {u"ze",      u"dal",     u"mim",     u"nun"}},
    {u" 16", {u"sin",     u"tı",      u"zı",      u"lamelif"}},
    {u" 17", {u"sad",     u"dad",     u"tı",      u"ye"}},
    {u" 18", {u"dad",     u"ye",      u"sad",     u"şın"}},
    {u" 19", {u"tı",      u"ye",      u"elif",    u"be"}},
    {u" 20", {u"zı",      u"ye",      u"şın",     u"kaf"}},
    {u" 21", {u"lam",     u"lam",     u"mim",     u"nun"}},
    {u" 22", {u"mim",     u"vav",     u"kaf",     u"şın"}},
    {u" 23", {u"nun",     u"cim",     u"te",      u"se"}},
    {u" 24", {u"vav",     u"ye",      u"kaf",     u"elif"}},
    {u" 25", {u"he",      u"lamelif", u"ye",      u"se"}},
    {u" 26", {u"lamelif", u"be",      u"te",      u"se"}},
    {u" 27", {u"ye",      u"ra",      u"kaf",     u"kef"}},
    {u" 28", {u"elif",    u"cim",     u"zel",     u"ra"}},
    {u" 29", {u"be",      u"te",      u"se",      u"ra"}},
    {u" 30", {u"te",      u"kaf",     u"se",      u"be"}},
    {u" 31", {u"se",      u"nun",     u"lamelif", u"ra"}},
    {u" 32", {u"cim",     u"nun",     u"lamelif", u"ra"}},
    {u" 33", {u"ha",      u"kaf",     u"nun",     u"ze"}},
    {u" 34", {u"zel",     u"ra",      u"be",      u"se"}},
    {u" 35", {u"ayın",    u"kaf",     u"ğayın",   u"kef"}},
    {u" 36", {u"ğayın",   u"ze",      u"ra",      u"te"}},
    {u" 37", {u"kaf",     u"ze",      u"lamelif", u"kef"}},
    {u" 38", {u"kef",     u"zel",     u"ra",      u"be"}},
    {u" 39", {u"ra",      u"zel",     u"dal",     u"kaf"}},
    {u" 40", {u"ze",      u"kaf",     u"kef",     u"nun"}},
    {u" 41", {u"sin",     u"şın",     u"tı",      u"zı"}},
}};
// clang-format on

const Question *findQuestion(const QString &keyText)
{
    // Every key is compared, whole and exactly; keys differ, so at most one row matches.
    const Question *match = nullptr;
    // The loop runs through all 41 rows even after a match. Were a key ever entered twice, the
    // later row would win.
    for (const Question &row : questionTable) {
        // The leading space belongs to the key: " 7" finds the row that begins with hı, while "7"
        // and "07" find nothing.
        if (keyText == row.key)
            match = &row;
    }
    // Still null when the text is no key, so the caller must test it before use. A match points
    // into the constant table, which lasts as long as the program and is not the caller's to free.
    return match;
}

// Walks the rows from top to bottom and each row from slot 1 to slot 4, keeping a name the first
// time it turns up. Row " 1" gives elif, be, te and se, row " 2" adds only cim and ha, and row "
// 3" only ze. The order of the result therefore hangs on the order of rows and slots, and moving
// either changes it.
QStringList letterNames()
{
    QStringList names;
    for (const Question &row : questionTable) {
        for (QStringView name : row.names) {
            // Names recur across rows, and row " 21" holds lam twice, so each is looked for before
            // it is added. The name he stands only in row " 25" and so comes last; without that
            // row it would be missing from the list.
            if (!names.contains(name))
                names.append(name.toString());
        }
    }
    return names;
}
