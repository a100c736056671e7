// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "letters.h"

#include <QCoreApplication>
#include <QStringView>

#include <array>
#include <optional>

// The forms a drill can show its letters in: one of the four, in the order of LetterForm, or each turn one
// of them drawn at random.
enum class FormChoice { Alone, Initial, Medial, Final, Mixed };

struct FormChoiceName
{
    FormChoice choice;
    QStringView id; // as the command line and the settings write it
    const char *title; // as the menu shows it, through tr()
};

// The four forms of the form table, then the mixed choice.
extern const std::array<FormChoiceName, 5> formChoices;

// The word drills: a word in the script read (its reading chosen), or a reading spelt (its spelling chosen).
enum class WordDrill { Read, Spell };

struct WordDrillName
{
    WordDrill drill;
    QStringView id; // as the command line and the settings write it
    const char *title; // as the menu shows it, through tr()
};

inline constexpr std::array<WordDrillName, 2> wordDrills { {
    { WordDrill::Read, u"oku", QT_TRANSLATE_NOOP("Form1", "Oku") },
    { WordDrill::Spell, u"yaz", QT_TRANSLATE_NOOP("Form1", "Yaz") },
} };

// What the learner drills: a letter set, and the form its letters are shown in; or a word drill.
struct DrillChoice
{
    const LetterSet *letterSet = &classicSet();
    FormChoice forms = FormChoice::Alone;
    bool learning = false; // learning mode: the drill chooses the letters the learner needs and keeps progress
    std::optional<WordDrill> words {}; // a word drill in place of the letters, whose set and form wait meanwhile
    bool operator==(const DrillChoice &) const = default;
};

// The form choice of that id, or none.
std::optional<FormChoice> findFormChoice(QStringView id);
const FormChoiceName &formChoiceName(FormChoice choice);
// The word drill of that id, or none.
std::optional<WordDrill> findWordDrill(QStringView id);
const WordDrillName &wordDrillName(WordDrill drill);
// The one form a choice shows, or none for the mixed choice.
std::optional<LetterForm> fixedForm(FormChoice choice);
// The caption a turn in that form shows under the centre name.
QString formCaption(LetterForm form);
