// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "wordlearning.h"

#include "content/learnset.h"

// Runs learning mode over words, reusing the letters' memory and scheduler. A word is stored under
// its spelling and the drill's id, which keeps its progress apart in each drill. The letters'
// memory decides which words are in play, the scheduler picks among them, and answers return to
// the same store.
QString wordLearningForm(WordDrill drill)
{
    return wordDrillName(drill).id.toString();
}

LetterSetDescription describeWordsForLearning(const std::vector<const Word *> &words, WordDrill drill)
{
    // No look-alike groups and no rows: a word turn makes its own wrong choices.
    LetterSetDescription description;
    for (const Word *word : words) {
        description.names.append(word->spelling.toString());
        // One entry per name keeps the two lists parallel.
        description.groups.append(-1);
    }
    description.forms = { wordLearningForm(drill) };
    return description;
}

bool knowsLetter(const MemoryMap &memory, const Letter &letter, LetterForm form)
{
    const auto found = memory.constFind(ItemKey { letter.name.toString(), learningFormId(form) });
    // A letter with no entry in this form is unknown. With one right answer, a half-life of 299
    // seconds fails and 300 passes.
    return found != memory.constEnd() && found->right > 0 && found->halfLifeSeconds >= knownHalfLifeSeconds;
}

std::vector<const Word *> wordsWithKnownLetters(const MemoryMap &memory)
{
    std::vector<const Word *> known;
    for (const Word &word : allWords()) {
        const std::vector<WordLetter> letters = wordLetters(word);
        // The pointers lead into the table itself and sessions keep them between turns, so its
        // elements must stay in place.
        if (std::all_of(letters.begin(), letters.end(),
                [&memory](const WordLetter &each) { return knowsLetter(memory, *each.letter, each.form); }))
            known.push_back(&word);
    }
    return known;
}

void appendWordProgress(ProgressReport &report, const ProgressStore &store)
{
    for (const WordDrillName &drill : wordDrills) {
        std::vector<const Word *> asked;
        QStringList glyphs;
        for (const Word &word : allWords()) {
            if (store.memory().contains({ word.spelling.toString(), wordLearningForm(drill.drill) })) {
                asked.push_back(&word);
                glyphs.append(word.spelling.toString());
            }
        }
        // A drill in which no word was asked adds no rows.
        if (!asked.empty())
            report.letters += store.report(describeWordsForLearning(asked, drill.drill), glyphs).letters;
    }
}

WordLearningSession::WordLearningSession(ProgressStore &store, const LearnClock &clock, WordDrill drill, quint64 seed)
    : m_store(store)
    , m_clock(clock)
    , m_drill(drill)
    , m_seed(seed)
{ }

const Word *WordLearningSession::next()
{
    // Words come in as their letters are learnt: the scheduler is made anew over the grown list (what it
    // holds of this run is its turn counts, which start again; the store keeps every answer).
    std::vector<const Word *> known = wordsWithKnownLetters(m_store.memory());
    if (known.size() != m_words.size() || !m_scheduler) {
        m_words = std::move(known);
        // Resetting first leaves no scheduler when the list is empty, which gives nullptr below.
        // Each rebuild takes the next seed: 7, then 8.
        m_scheduler.reset();
        if (!m_words.empty())
            m_scheduler.emplace(describeWordsForLearning(m_words, m_drill), m_seed++);
    }
    m_shownAtMs = -1;
    if (!m_scheduler)
        return nullptr;
    const LearnScheduler::Turn turn = m_scheduler->next(m_store.memory(), m_clock.now().toMSecsSinceEpoch());
    m_asked = m_scheduler->items()[turn.item];
    // The description was built in the order of m_words, so a spelling's index in the set is also
    // its word's index here.
    return m_words[static_cast<std::size_t>(m_scheduler->set().indexOf(m_asked.letter))];
}

void WordLearningSession::answered(bool right)
{
    // A repeated answer, or one before shown(), finds -1 and is dropped.
    if (m_shownAtMs < 0 || m_asked.letter.isEmpty())
        return;
    m_store.record({ m_asked, right, m_clock.monotonicMs() - m_shownAtMs, m_clock.now().toMSecsSinceEpoch() },
        ProgressStore::Write::Later);
    m_shownAtMs = -1;
}
