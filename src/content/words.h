// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "letters.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>
#include <vector>

// The words of the word drills, as the word table (src/content/words.tsv) gives them; the build checks the
// table against the letter table and turns it into these.
struct Word
{
    QStringView spelling; // letters of the table and the shapes it names; a blank between a compound's words
    QStringView reading; // Latin, with â î û
    QStringView otherReadings; // other accepted readings, comma-separated; may be empty
    QStringView modernForm; // the modern Turkish form; may be empty
    int level; // 1 up to three letters, 2 four, 3 more
};

// Every word of the table, in its order.
std::span<const Word> allWords();

// The reading, the other readings and the modern form: every answer that reads the word right.
QStringList acceptedReadings(const Word &word);
// A reading as a learner tells it from another: lower case, with â î û as a i u.
QString readingKey(QStringView reading);
// Whether the reading is one the word accepts, by readingKey.
bool acceptsReading(const Word &word, QStringView reading);
// What the recording says: the modern form, else the reading.
QString spokenForm(const Word &word);

// A letter of a word in the form it takes there.
struct WordLetter
{
    const Letter *letter;
    LetterForm form;
};
// The word's letters in order, each in the form its neighbours give it (a special shape counts as the
// letter it writes); a compound's blank starts a new word.
std::vector<WordLetter> wordLetters(const Word &word);
// The letter a character of a word writes, plain or in a special shape; or nullptr.
const Letter *letterOfCharacter(QChar character);
