// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drillchoice.h"

std::optional<FormChoice> findFormChoice(QStringView id)
{
    for (const FormChoiceName &name : formChoices) {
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
    switch (choice) {
    case FormChoice::Alone:
        return LetterForm::Alone;
    case FormChoice::Initial:
        return LetterForm::Initial;
    case FormChoice::Medial:
        return LetterForm::Medial;
    case FormChoice::Final:
        return LetterForm::Final;
    case FormChoice::Mixed:
        break;
    }
    return std::nullopt;
}

QString formCaption(LetterForm form)
{
    for (const FormChoiceName &name : formChoices) {
        if (fixedForm(name.choice) == form)
            return *name.caption ? QCoreApplication::translate("Form1", name.caption) : QString();
    }
    return {};
}
