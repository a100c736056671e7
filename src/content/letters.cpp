// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "letters.h"

#include <algorithm>

// Looks up entries of the letter, set and form tables and works out how a letter is written and
// joined in a form. The find functions scan their table and give nullptr when nothing matches;
// otherwise the pointer leads into the table itself. formText builds on joinedSides, and both take
// their characters or joining from formWriting, so a letter's seat is settled in one place.
const LetterSet &classicSet()
{
    return letterSets().front();
}

const LetterSet *findLetterSet(QStringView id)
{
    const auto sets = letterSets();
    const auto found = std::find_if(sets.begin(), sets.end(), [id](const LetterSet &set) { return set.id == id; });
    return found == sets.end() ? nullptr : &*found;
}

const Letter *findLetter(QStringView name)
{
    const auto letters = allLetters();
    const auto found
        = std::find_if(letters.begin(), letters.end(), [name](const Letter &letter) { return letter.name == name; });
    return found == letters.end() ? nullptr : &*found;
}

const Question *findQuestion(const LetterSet &set, const QString &keyText)
{
    // Every key is compared, whole and exactly; keys differ, so at most one row matches.
    const Question *match = nullptr;
    for (const Question &row : set.rows) {
        if (keyText == row.key)
            match = &row;
    }
    return match;
}

const FormDefinition &formDefinition(LetterForm form)
{
    // The enum's value is the index, so the rows of the form table must stand in the order of
    // LetterForm.
    return formDefinitions()[std::size_t(form)];
}

const FormDefinition *findFormDefinition(QStringView id)
{
    const auto forms = formDefinitions();
    const auto found
        = std::find_if(forms.begin(), forms.end(), [id](const FormDefinition &form) { return form.id == id; });
    return found == forms.end() ? nullptr : &*found;
}

QString joinedInForm(const QString &text, LetterForm form)
{
    // Goes by the form alone: unlike joinedSides, it does not ask whether the letter itself can
    // join.
    constexpr QChar zeroWidthJoiner(0x200D);
    const FormDefinition &definition = formDefinition(form);
    return (definition.joinedBefore ? QString(zeroWidthJoiner) : QString()) + text
        + (definition.joinedAfter ? QString(zeroWidthJoiner) : QString());
}

FormWriting formWriting(const Letter &letter, LetterForm form)
{
    // The first seat shown in the form wins, and its joining replaces the letter's own.
    for (const Seat &seat : letter.seats) {
        if (seat.shownIn[std::size_t(form)])
            return { seat.text, seat.joining, seat.seat };
    }
    return { letter.text, letter.joining, {} };
}

JoinedSides joinedSides(const Letter &letter, LetterForm form)
{
    const Joining joining = formWriting(letter, form).joining;
    const FormDefinition &definition = formDefinition(form);
    // Form and letter must both allow a join: a Right letter in the middle form gets before but
    // not after, as in its end form.
    return { definition.joinedBefore && joining != Joining::None, definition.joinedAfter && joining == Joining::Dual };
}

FormText formText(const Letter &letter, LetterForm form)
{
    const QString letterText = formWriting(letter, form).text.toString();
    const JoinedSides sides = joinedSides(letter, form);
    // In the order of writing: the letter before it comes first.
    FormText shown;
    if (sides.before)
        shown.text += tatweel;
    // Measured after the leading tatweel: 1 when the letter joins the one before it, else 0.
    shown.letterStart = shown.text.size();
    shown.letterLength = letterText.size();
    shown.text += letterText;
    if (sides.after)
        shown.text += tatweel;
    return shown;
}

QStringList letterNames(const LetterSet &set)
{
    QStringList names;
    for (const Letter *letter : set.letters)
        names.append(letter->name.toString());
    return names;
}

QStringList letterNames()
{
    QStringList names;
    for (const Letter &letter : allLetters())
        names.append(letter.name.toString());
    return names;
}
