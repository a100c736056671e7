// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "learnset.h"

// Turns a letter set and a form choice into the strings and numbers of a LetterSetDescription, in
// which forms stand as their ids. The first two functions convert between a form and its id, and
// an unknown id gives no form.
QString learningFormId(LetterForm form)
{
    return formDefinition(form).id.toString();
}

std::optional<LetterForm> letterFormOfId(QStringView id)
{
    if (const FormDefinition *form = findFormDefinition(id))
        return form->form;
    return std::nullopt;
}

LetterSetDescription describeForLearning(const LetterSet &set, FormChoice forms)
{
    LetterSetDescription description;
    QStringList groupNames;
    for (const Letter *letter : set.letters) {
        description.names.append(letter->name.toString());
        // A group of one letter in the set has no look-alike in it.
        int members = 0;
        // The letter counts itself, so 2 means that one other letter shares its group.
        for (const Letter *other : set.letters)
            members += other->group == letter->group ? 1 : 0;
        if (members < 2) {
            // The -1 keeps groups in step with names, one entry for each letter.
            description.groups.append(-1);
            continue;
        }
        if (!groupNames.contains(letter->group.toString()))
            groupNames.append(letter->group.toString());
        // Groups are numbered as they first appear, lone ones skipped: letters of groups a, b, c,
        // a, c get 0, -1, 1, 0, 1.
        description.groups.append(int(groupNames.indexOf(letter->group.toString())));
    }
    for (const Question &question : set.rows) {
        LetterSetRow row;
        row.key = question.key.toString();
        for (std::size_t i = 0; i < row.names.size(); ++i)
            row.names[i] = question.names[i].toString();
        description.rows.append(row);
    }
    // Emptied first, so that only the forms appended below remain.
    description.forms.clear();
    if (const std::optional<LetterForm> form = fixedForm(forms)) {
        description.forms.append(learningFormId(*form));
    } else {
        for (LetterForm each : letterForms)
            description.forms.append(learningFormId(each));
    }
    return description;
}
