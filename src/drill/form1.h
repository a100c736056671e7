// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "content/drillchoice.h"
#include "content/words.h"
#include "learningsession.h"
#include "runtime/formwindow.h"
#include "runtime/textcell.h"
#include "ui/form1layout.h"
#include "wordlearning.h"

#include <QString>
#include <QStringList>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class Browser;
class MultimediaCommands;
class RandomSource;

// The main window's drill. Its whole state lives in the cells; a turn moves forward through their
// change handlers, each of which runs inside the write that raised it.
class Form1
{
public:
    // Deals as chosen: unless told otherwise, the classic set with its letters alone, as it always has.
    Form1(RandomSource &random, MultimediaCommands &multimedia, Browser &browser, DrillChoice choice = {});
    Form1(const Form1 &) = delete;
    Form1 &operator=(const Form1 &) = delete;
    ~Form1();

    FormWindow &window() { return *m_controls.window; }
    const Form1Controls &controls() const { return m_controls; }
    const DrillChoice &choice() const { return m_choice; }
    // Deals from now on as chosen, starting with a new turn that counts as nothing.
    void setChoice(DrillChoice choice);
    // Told of every choice the learner makes in the menu, once the drill deals by it.
    void onChoiceMade(std::function<void(const DrillChoice &)> handler) { m_choiceMade = std::move(handler); }
    // What learning mode needs; without it the drill deals as the classic drill even when learning is chosen.
    void setLearningServices(LearningServices services) { m_learningServices = std::move(services); }
    // After a wrong answer in learning mode the right picture is marked this long, then the next turn comes.
    static constexpr std::chrono::milliseconds markDuration { 1000 };
    // Learning mode writes an answer this long after it, when its outcome has been drawn (or at the next answer).
    static constexpr std::chrono::milliseconds answerWriteDelay { 100 };
    bool isMarking() const { return m_marked != nullptr; }
    // What the main window says when learning mode has done today's work; the turns go on if the learner does.
    static QString dayDoneText();
    // Opens the learner's progress, as the menu's entry does.
    void showProgress();
    // Why the word drills cannot be chosen (their font could not be loaded), or empty. Loads the font.
    QString wordDrillProblem() const;
    // The word asked now in a word drill, or nullptr.
    const Word *askedWord() const { return m_word; }
    // How the menu's "Sesler…" opens the Sesler window for the set shown; without it the menu has no entry.
    void setVoicesOpener(std::function<void(const DrillChoice &)> opener) { m_openVoices = std::move(opener); }
    void showVoices();

    // Handlers, as the window raises them.
    void Form_Load();
    void Form_Unload();
    void Text2_Change();
    void harf_Change();
    void Timer1_Timer();
    void Label1_Change();
    void Label1_Click();
    void Image5_Click();
    void Image7_Click();
    void Menu1_Click();
    void OpenURL(const QString &strURL);

    void DealQuestion();
    std::int16_t Rand(std::int16_t low, std::int16_t high);

private:
    Form1Controls m_controls;
    RandomSource &m_random;
    MultimediaCommands &m_multimedia;
    Browser &m_browser;
    DrillChoice m_choice;
    std::function<void(const DrillChoice &)> m_choiceMade;
    std::function<void(const DrillChoice &)> m_openVoices;
    LetterForm m_turnForm; // the form of this turn's pictures
    LetterForm m_shownForm; // the form the pictures and the caption show
    LearningServices m_learningServices;
    std::unique_ptr<LearningSession> m_learning; // made when learning mode first deals by the choice
    std::unique_ptr<WordLearningSession> m_wordLearning; // made when learning mode first deals a word drill
    PictureBox *m_marked = nullptr; // the right picture, while it is marked
    PictureBox *m_clickedInstead = nullptr; // the picture clicked instead, marked beside it
    int m_markGeneration = 0;
    std::optional<WordDrill> m_wordDrill; // the word drill dealt now, or none for the letters
    QString m_wordFamily; // the words' font, once a word drill has loaded it
    const Word *m_word = nullptr; // the word of this turn's question, in a word drill
    QStringList m_wrongChoices; // this turn's three wrong choices, in a word drill
    bool m_toldWordFont = false;

public:
    // Hidden text fields.
    TextCell Text2 { QStringLiteral("Text2") };
    TextCell harf { QStringLiteral("harf") };
    TextCell Text7 { QStringLiteral("Text7") };
    TextCell Text5 { QStringLiteral("Text5") };
    TextCell Text10 { QStringLiteral("Text10") };
    TextCell Text9 { QStringLiteral("Text9") };
    TextCell Text3 { QStringLiteral("0") };
    TextCell Text1 { QStringLiteral("Text1") };
    // Label captions that the drill reads and writes.
    TextCell Label1;
    TextCell Label2;
    TextCell Label3;
    TextCell Label6;
    FormTimer Timer1;

private:
    // A slot ties an answer position to its cell, its choice picture and the text compared with harf.
    struct SlotBinding
    {
        TextCell *cell;
        PictureBox *picture;
        QString ownSlot;
    };
    void slotCell_Change(const SlotBinding &slot);
    // Image1_Click to Image4_Click: one handler for the four choice pictures, told apart by their slot.
    void Image_Click(const SlotBinding &slot);
    void copyCorrectName();
    void drawTurnForm();
    LearningSession *learningSession();
    void dealLearningTurn(LearningSession &session);
    void showDayDone(bool done);
    void markAnswers(const SlotBinding &right, const SlotBinding &clicked);
    void endMark();
    void showTurnForm();
    // The word drills: the turn's cells hold the word's number, the right slot and the four choices' texts.
    void enterWordDrill(std::optional<WordDrill> drill);
    void clearTurnCells();
    void dealWordTurn(const Word *word);
    WordLearningSession *wordLearningSession();
    void wordText2_Change();
    void layWordSlots();
    void drawWordChoice(const SlotBinding &slot);
    QString wordPrompt() const;
    std::array<SlotBinding, 4> m_slots;
    const QString m_label1Design; // the caption the layout gives the centre label, shown until the first turn
    const double m_label1Points; // the centre label's size for the letters' names
};
