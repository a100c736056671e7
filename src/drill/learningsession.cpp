// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "learningsession.h"

#include "content/learnset.h"

// Turns the scheduler's picks into letter questions and passes timed answers to the store and its
// log. The order is next(), shown(), answered(): next() remembers the asked item and stops the
// timing, shown() starts it, and answered() records only while it runs.
LearningSession::LearningSession(
    ProgressStore &store, const LearnClock &clock, const LetterSet &set, FormChoice forms, quint64 seed)
    : m_store(store)
    , m_clock(clock)
    , m_scheduler(describeForLearning(set, forms), seed)
{ }

LearningSession::Deal LearningSession::next()
{
    const LearnScheduler::Turn turn = m_scheduler.next(m_store.memory(), m_clock.now().toMSecsSinceEpoch());
    m_asked = m_scheduler.items()[turn.item];
    m_others.clear();
    const auto &names = m_scheduler.set().rows[turn.row].names;
    // Slots count from 1 but names from 0, hence the slot - 1.
    for (int slot = 1; slot <= int(names.size()); ++slot)
        if (slot != turn.slot)
            m_others.append(names[slot - 1]);
    m_shownAtMs = -1;
    return { m_scheduler.set().rows[turn.row].key, turn.slot,
        letterFormOfId(m_asked.form).value_or(LetterForm::Alone) };
}

void LearningSession::answered(bool right)
{
    if (m_shownAtMs < 0 || m_asked.letter.isEmpty())
        return;
    // The monotonic clock measures the duration, so a changed system time cannot distort it.
    const Answer answer { m_asked, right, m_clock.monotonicMs() - m_shownAtMs, m_clock.now().toMSecsSinceEpoch() };
    m_store.record(answer, ProgressStore::Write::Later);
    m_store.answerLog().append({ QDateTime::fromMSecsSinceEpoch(answer.atMs), m_asked.letter, m_asked.form, m_others,
        right, answer.answerMs });
    m_shownAtMs = -1; // one answer per turn
}
