// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "content/drillchoice.h"
#include "learn/learnclock.h"
#include "learn/progressstore.h"
#include "learn/scheduler.h"

#include <QString>

#include <functional>

// What learning mode needs from the program: its clocks, the learner's store (opened the first time
// learning mode deals) and a way to show the learner's progress.
struct LearningServices
{
    const LearnClock *clock = nullptr;
    std::function<ProgressStore &()> store;
    std::function<void(ProgressStore &store, const DrillChoice &choice)> showProgress;
    quint64 seed = 0;
};

// Learning mode over one letter set and form choice: deals the turns the scheduler chooses and feeds
// the answers to the store.
class LearningSession
{
public:
    LearningSession(
        ProgressStore &store, const LearnClock &clock, const LetterSet &set, FormChoice forms, quint64 seed);

    struct Deal
    {
        QString key; // the row's key, for the question-number cell
        int slot; // 1 to 4
        LetterForm form;
    };
    Deal next();
    // The asked name is shown: the answer time runs from here.
    void shown() { m_shownAtMs = m_clock.monotonicMs(); }
    // Keeps the answer; the store writes it on its writePending(), soon after.
    void answered(bool right);
    // Whether today's work is done now (LearnScheduler::isDayDone): told before the next turn is dealt.
    bool dayDone() const { return m_scheduler.isDayDone(m_store.memory(), m_clock.now().toMSecsSinceEpoch()); }
    // The letters of the set due today, as the store counts them.
    int dueToday() const { return m_store.dueToday(m_scheduler.set()); }

private:
    ProgressStore &m_store;
    const LearnClock &m_clock;
    LearnScheduler m_scheduler;
    ItemKey m_asked;
    QStringList m_others; // the other pictures of the turn, for the answer log
    qint64 m_shownAtMs = -1;
};
