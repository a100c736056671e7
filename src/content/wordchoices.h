// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "words.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <span>

// The wrong choices of the word drills. Each is drawn where several are equally good; draw(n) gives a
// whole number from 0 to n - 1.
using DrawBelow = std::function<int(int)>;

// Read: three readings of the words that look most alike (the same letters but one, the one differing
// by its dots first), none an accepted reading of the word, no two alike.
QStringList wrongReadings(const Word &word, std::span<const Word> words, const DrawBelow &draw);

// Spell: three spellings of the word with one letter swapped for one that sounds or looks the same, or one
// vowel letter left out or added; none the spelling of a word of the list with the word's reading.
QStringList wrongSpellings(const Word &word, std::span<const Word> words, const DrawBelow &draw);

// The letters that sound or look the same, each group one string; and the letters that write vowels.
inline constexpr std::array<QStringView, 5> soundAlikeLetters { u"تط", u"سصث", u"زذضظ", u"حخه", u"قك" };
inline constexpr QStringView vowelLetters = u"اوی";

// How much two spellings differ: 1 for a letter swapped within its look-alike group, 2 for any other
// letter swapped, left out or added; the least sum that turns one into the other.
int spellingDistance(QStringView a, QStringView b);
