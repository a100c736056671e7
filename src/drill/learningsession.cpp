// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "learningsession.h"

#include "content/learnset.h"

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
    m_shownAtMs = -1;
    return { m_scheduler.set().rows[turn.row].key, turn.slot,
        letterFormOfId(m_asked.form).value_or(LetterForm::Alone) };
}

void LearningSession::answered(bool right)
{
    if (m_shownAtMs < 0 || m_asked.letter.isEmpty())
        return;
    m_store.record({ m_asked, right, m_clock.monotonicMs() - m_shownAtMs, m_clock.now().toMSecsSinceEpoch() },
        ProgressStore::Write::Later);
    m_shownAtMs = -1; // one answer per turn
}
