// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "content/drillchoice.h"
#include "content/words.h"
#include "learn/learnclock.h"
#include "learn/progressreport.h"
#include "learn/progressstore.h"
#include "learn/scheduler.h"

#include <QString>

#include <optional>
#include <vector>

// The learning items of a word drill: each word of the table in the drill's form ("oku" or "yaz"), in
// the table's order, as learning mode sees them; words and letters share one store.
QString wordLearningForm(WordDrill drill);
LetterSetDescription describeWordsForLearning(const std::vector<const Word *> &words, WordDrill drill);

// Whether the learner knows the letter in that form: answered right, and its half-life grown to
// knownHalfLifeSeconds (five minutes: past the first answers of a session), so that a word stays in play
// once it came in, whatever the hour.
inline constexpr double knownHalfLifeSeconds = 300;
bool knowsLetter(const MemoryMap &memory, const Letter &letter, LetterForm form);
// The words of the table whose every letter the learner knows in the form it takes there, in order.
std::vector<const Word *> wordsWithKnownLetters(const MemoryMap &memory);

// The progress of every word asked in a word drill, a row per word and drill after the letters' rows,
// for the progress window's word tabs and the teacher's table.
void appendWordProgress(ProgressReport &report, const ProgressStore &store);

// Learning mode in a word drill: the scheduler over the words whose letters are known, grown as more
// letters are learnt; the answers go to the store as a letter's do.
class WordLearningSession
{
public:
    WordLearningSession(ProgressStore &store, const LearnClock &clock, WordDrill drill, quint64 seed);
    // The next word to ask, or nullptr while no word has all its letters known.
    const Word *next();
    // The word is shown: the answer time runs from here.
    void shown() { m_shownAtMs = m_clock.monotonicMs(); }
    void answered(bool right);

private:
    ProgressStore &m_store;
    const LearnClock &m_clock;
    WordDrill m_drill;
    quint64 m_seed;
    std::vector<const Word *> m_words; // in play or able to come in: every letter known
    std::optional<LearnScheduler> m_scheduler;
    ItemKey m_asked;
    qint64 m_shownAtMs = -1;
};
