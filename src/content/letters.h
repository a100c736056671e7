// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <span>

// The letters the drill knows, the question sets it deals from and the forms it shows them in, as the
// letter table (src/content/letters.tsv) and the form table (src/content/forms.tsv) give them; the build
// turns those tables into these.

// How a letter joins its neighbours in a word.
enum class Joining {
    Dual, // to the letter before and the letter after
    Right, // only to the letter before it: its start form is its alone form, its middle form its end form
    None, // to nothing
};

// Where a letter stands in a word, and so which of its shapes a picture shows; in the order of the form
// table.
enum class LetterForm { Alone, Initial, Medial, Final };
inline constexpr std::array<LetterForm, 4> letterForms { LetterForm::Alone, LetterForm::Initial, LetterForm::Medial,
    LetterForm::Final };

// What a form is, as its line of the form table gives it.
struct FormDefinition
{
    LetterForm form;
    QStringView id; // as the command line, the settings and learning mode's progress write it
    QStringView folder; // of resimler, holding its pictures; empty for resimler itself
    bool joinedBefore; // a zero width joiner before the letter: it joins the letter before it
    bool joinedAfter; // and after it
    const char *title; // as the menu shows it, through tr()
    const char *name; // the learner's name of the form, through QCoreApplication::translate("LetterForm", …)
};
std::span<const FormDefinition> formDefinitions(); // in the order of letterForms
const FormDefinition &formDefinition(LetterForm form);
// The form of that id, or nullptr.
const FormDefinition *findFormDefinition(QStringView id);

// The letter written on a seat, as one character of its own: hemze on elif, vav or ye.
struct Seat
{
    QStringView text; // the seated character
    Joining joining; // as its seat joins
    QStringView seat; // the name of the letter it sits on
    std::array<bool, letterForms.size()> shownIn; // by LetterForm: the forms whose pictures show the letter so
};

struct Letter
{
    QStringView name; // lower-case Turkish, the stem of its picture and recording file names
    QStringView text; // its code points (lamelif: its two letters, which the font joins)
    Joining joining;
    QStringView group; // the look-alike group, named by its first letter in textbook order
    std::span<const Seat> seats; // the characters that write it on a seat; none for most letters
};

// One question: its key text as it stands in the question-number cell, and the letter names of its
// four slots, slot 1 first.
struct Question
{
    QStringView key;
    std::array<QStringView, 4> names;
    bool repeatsAName; // the table marks the row that holds a name twice on purpose
};

struct LetterSet
{
    QStringView id; // as the command line and the settings write it
    QStringView title; // as the menu shows it
    std::span<const Letter *const> letters; // in textbook order
    std::span<const Question> rows; // keys " 1" to " N", in order
};

// A character that writes a letter of the table in a special shape, as words hold it: elif with medde.
// (Hemze on its seats is a letter's seats.)
struct LetterShape
{
    QStringView text;
    const Letter *letter;
    QStringView shape; // how, in Turkish
};

// Every letter of the table, in textbook order.
std::span<const Letter> allLetters();
// Every special shape the table names.
std::span<const LetterShape> letterShapes();
// Every set, the classic one first.
std::span<const LetterSet> letterSets();
// The drill as it has always been: 28 letters in 41 questions.
const LetterSet &classicSet();

// The set of that id, the letter of that name; or nullptr.
const LetterSet *findLetterSet(QStringView id);
const Letter *findLetter(QStringView name);

// The set's row whose key equals the text exactly, or nullptr. Every key is compared.
const Question *findQuestion(const LetterSet &set, const QString &keyText);

// The letter as a reader meets it in that form: on the seat the table gives for the form (hemze on elif
// at the start of a word, on ye in the middle), else as its letter line writes it.
struct FormWriting
{
    QStringView text;
    Joining joining;
    QStringView seat; // the name of the letter it sits on, or empty
};
FormWriting formWriting(const Letter &letter, LetterForm form);

// The sides a letter joins its neighbours in that form, as it is written there: the letter before it (on
// its right) in the middle and at the end, the letter after it (on its left) at the start and in the
// middle; a letter that does not join to the left (dal, ra, vav) never joins the letter after it.
struct JoinedSides
{
    bool before = false;
    bool after = false;
    bool operator==(const JoinedSides &) const = default;
};
JoinedSides joinedSides(const Letter &letter, LetterForm form);

// What a picture of the form shows: the letter as written there, with a tatweel (U+0640) on each side it
// joins, the stroke that reaches its neighbour; the font shapes the whole. The letter's own characters
// are the letterLength from letterStart.
struct FormText
{
    QString text;
    qsizetype letterStart = 0;
    qsizetype letterLength = 0;
};
FormText formText(const Letter &letter, LetterForm form);
// The tatweel, the joining stroke between letters.
inline constexpr QChar tatweel(0x0640);
// Any letter's text with a zero width joiner on each side its form joins, which the font shapes.
QString joinedInForm(const QString &text, LetterForm form);

// The names of the set's letters, in textbook order; without a set, of every letter of the table.
QStringList letterNames(const LetterSet &set);
QStringList letterNames();
