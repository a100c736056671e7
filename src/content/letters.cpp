// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "letters.h"

#include <algorithm>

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
    constexpr QChar zeroWidthJoiner(0x200D);
    const FormDefinition &definition = formDefinition(form);
    return (definition.joinedBefore ? QString(zeroWidthJoiner) : QString()) + text
        + (definition.joinedAfter ? QString(zeroWidthJoiner) : QString());
}

QString formText(const Letter &letter, LetterForm form)
{
    return joinedInForm(letter.text.toString(), form);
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
