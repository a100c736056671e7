// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drillchoice.h"

// Finds form choices and word drills by id or by value, and ties form choices to letter forms. A
// search by id gives nothing for an unknown id, while a search by value falls back to the table's
// first entry. The casts between FormChoice and LetterForm hold only while both number the forms
// alike, which is checked here.
static_assert(int(FormChoice::Final) == int(LetterForm::Final) && int(FormChoice::Mixed) == int(letterForms.size()),
    "the fixed form choices are the letter forms, in their order");

const std::array<FormChoiceName, 5> formChoices = [] {
    std::array<FormChoiceName, 5> choices {};
    // Each entry goes to the slot of its form's number, whatever the order of the definitions; the
    // last slot is left for the mixed choice.
    for (const FormDefinition &form : formDefinitions())
        choices[std::size_t(form.form)] = { FormChoice(form.form), form.id, form.title };
    choices.back() = { FormChoice::Mixed, u"karisik", QT_TRANSLATE_NOOP("Form1", "Karışık") };
    return choices;
}();

std::optional<FormChoice> findFormChoice(QStringView id)
{
    for (const FormChoiceName &name : formChoices) {
        // An exact match: an id in another case is not found.
        if (name.id == id)
            return name.choice;
    }
    return std::nullopt;
}

const FormChoiceName &formChoiceName(FormChoice choice)
{
    for (const FormChoiceName &name : formChoices) {
        if (name.choice == choice)
            return name;
    }
    return formChoices.front();
}

std::optional<WordDrill> findWordDrill(QStringView id)
{
    for (const WordDrillName &name : wordDrills) {
        if (name.id == id)
            return name.drill;
    }
    return std::nullopt;
}

const WordDrillName &wordDrillName(WordDrill drill)
{
    for (const WordDrillName &name : wordDrills) {
        if (name.drill == drill)
            return name;
    }
    return wordDrills.front();
}

std::optional<LetterForm> fixedForm(FormChoice choice)
{
    if (choice == FormChoice::Mixed)
        return std::nullopt;
    // Final is 3 in both enumerations, so the number carries over unchanged.
    return LetterForm(choice);
}

QString formCaption(LetterForm form)
{
    // The letters alone go without a caption.
    if (form == LetterForm::Alone)
        return {};
    return QCoreApplication::translate("LetterForm", formDefinition(form).name);
}
