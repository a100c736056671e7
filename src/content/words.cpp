// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words.h"

#include <QHash>

// Compares readings and splits a word's spelling into letters with their forms. What counts as the
// same reading is settled character by character in folded, which readingKey and sameReading
// share. acceptedReadings lists the answers that acceptsReading tests without building the list,
// so a new kind of answer has to go into both. wordLetters finds its letters through
// letterOfCharacter and derives their forms from how neighbours join.
QStringList acceptedReadings(const Word &word)
{
    QStringList readings { word.reading.toString() };
    if (!word.otherReadings.isEmpty())
        readings += word.otherReadings.toString().split(u',');
    if (!word.modernForm.isEmpty())
        readings.append(word.modernForm.toString());
    return readings;
}

namespace {

// One character in, one out: a key is as long as its reading, which the length test in sameReading
// relies on.
QChar folded(QChar c)
{
    switch (c.unicode()) {
    case u'â':
    case u'Â':
        return u'a';
    case u'î':
    case u'Î':
        return u'i';
    case u'û':
    case u'Û':
        return u'u';
    default:
        return c.toLower();
    }
}

// readingKey(a) == readingKey(b), without making either: the word drills ask it of every word a turn.
bool sameReading(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (folded(a[i]) != folded(b[i]))
            return false;
    }
    return true;
}

} // namespace

QString readingKey(QStringView reading)
{
    // Left unfilled because the loop below writes each place.
    QString key(reading.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < reading.size(); ++i)
        key[i] = folded(reading[i]);
    return key;
}

bool acceptsReading(const Word &word, QStringView reading)
{
    if (sameReading(word.reading, reading) || (!word.modernForm.isEmpty() && sameReading(word.modernForm, reading)))
        return true;
    // The parts are compared as they stand between the commas, untrimmed, as acceptedReadings
    // splits them.
    for (const QStringView other : word.otherReadings.tokenize(u',')) {
        if (sameReading(other, reading))
            return true;
    }
    return false;
}

QString spokenForm(const Word &word)
{
    return (word.modernForm.isEmpty() ? word.reading : word.modernForm).toString();
}

const Letter *letterOfCharacter(QChar character)
{
    // Looked up for every letter pair the word drills compare: a table of the characters once.
    static const QHash<char16_t, const Letter *> letters = [] {
        QHash<char16_t, const Letter *> table;
        for (const Letter &letter : allLetters()) {
            // A letter written with two characters, as lamelif is, gets no entry here; wordLetters
            // puts it together itself.
            if (letter.text.size() == 1)
                table.insert(letter.text.front().unicode(), &letter);
            for (const Seat &seat : letter.seats)
                table.insert(seat.text.front().unicode(), &letter);
        }
        for (const LetterShape &shape : letterShapes()) {
            if (shape.text.size() == 1)
                table.insert(shape.text.front().unicode(), shape.letter);
        }
        return table;
    }();
    // A character not in the table gives nullptr.
    return letters.value(character.unicode());
}

std::vector<WordLetter> wordLetters(const Word &word)
{
    // How each character joins is Unicode's (a seated hemze joins as its seat does, not as hemze alone);
    // lam before elif is lamelif, which joins as elif does.
    struct Joined
    {
        const Letter *letter;
        QChar::JoiningType joining;
    };
    std::vector<Joined> letters;
    std::vector<WordLetter> result;
    const auto joinsLeft = [](const Joined &each) { return each.joining == QChar::Joining_Dual; };
    const auto joinsRight = [](const Joined &each) {
        return each.joining == QChar::Joining_Dual || each.joining == QChar::Joining_Right;
    };
    // A form depends on the next letter too, so a word's letters are gathered first and given
    // their forms at its end.
    const auto flush = [&] {
        for (std::size_t i = 0; i < letters.size(); ++i) {
            // A join needs both neighbours: the earlier must join left and the later right. In
            // lam, vav, lam the first is Initial, vav is Final, and the last is Alone, since vav
            // does not join left.
            const bool before = i > 0 && joinsLeft(letters[i - 1]) && joinsRight(letters[i]);
            const bool after = i + 1 < letters.size() && joinsLeft(letters[i]) && joinsRight(letters[i + 1]);
            const LetterForm form = before ? (after ? LetterForm::Medial : LetterForm::Final)
                                           : (after ? LetterForm::Initial : LetterForm::Alone);
            result.push_back({ letters[i].letter, form });
        }
        letters.clear();
    };
    static const Letter *const lam = findLetter(u"lam");
    static const Letter *const elif = findLetter(u"elif");
    static const Letter *const lamelif = findLetter(u"lamelif");
    for (const QChar character : word.spelling) {
        if (character == u' ') {
            flush();
            continue;
        }
        const Letter *letter = letterOfCharacter(character);
        if (!letter)
            continue; // the build lets no other character into the table
        // An elif in a special shape also maps to elif, so the character is compared as well and
        // only the plain one merges. After a blank the list is empty, so a lam ending one word
        // never merges with an elif starting the next.
        if (letter == elif && character == elif->text.front() && !letters.empty() && letters.back().letter == lam)
            letters.back() = { lamelif, QChar::Joining_Right };
        else
            letters.push_back({ letter, character.joiningType() });
    }
    // The last word has no blank after it to flush it.
    flush();
    return result;
}
