// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "learnermodel.h"
#include "letterset.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <random>

// Chooses learning mode's next turn: which letter (in which form) is asked, and the row of the set's
// table whose pictures stand around it.
//
// It aims at next week: an item comes back when the model's predicted recall of it has fallen to
// targetRecall, within a session and across days, so that each review comes near the point where a
// right answer adds most to the memory. Rules, in this order, for each turn:
// 1. An item in play that has waited starvationTurns() turns or more is asked, the longest-waiting first.
//    So no item in play waits more than waitBound() turns: once it reaches the threshold, only items
//    that have waited longer come before it, each at most once.
// 2. One turn in randomShare (drawn) asks an item in play chosen uniformly.
// 3. Due: the item in play with the lowest predicted recall is asked if that recall is at or below
//    targetRecall.
// 4. New: when no item in play is due, the next item in textbook order comes into play and is asked:
//    new letters come in as the ones in play are expected to be remembered.
// 5. Otherwise (nothing due, nothing new left) an item is asked ahead of its time: first one answered
//    wrong when this run last asked it, once it has waited max(leastGapTurns, N / 4) turns (N in play),
//    so that a letter answered wrong comes back soon; else the item that has waited longest, among equals
//    the lowest predicted recall. Reviews ahead of time are thus spread evenly over the items rather than
//    bunched on those of lowest recall: in bench/learner_sim, where learners of two memory models not
//    this one sit a fixed number of turns a day, this needed 14-19 % fewer turns until the letters were
//    known a week later than asking the lowest recall (docs/figures.md).
// Today's work is done (isDayDone) when rules 3 and 4 have nothing left: no item is left to come in, and
// none in play is due now or within dayLookAheadMs. The turns go on if the learner goes on, by rule 5
// and the first two; learning mode tells the learner, and a simulated learner of bench/learner_sim stops
// for the day.
// An item waits at least leastGapTurns turns before rule 3 asks it again, where other items can be asked;
// the item of the turn before is never asked again while others are in play.
// The row: one that holds the asked letter, with as many of its look-alikes as any row has; among those,
// drawn uniformly; never a row that shows one name twice, where the other picture of the asked name
// would count as wrong. The slot: the asked letter's place in it.
//
// An item is a name (a letter, or anything the set names) in a form; nothing here reads what it names.
class LearnScheduler
{
public:
    // The predicted recall at which an item is due: chosen by bench/learner_sim (docs/figures.md),
    // where it kept the most a day and a week later among 0.3, 0.5, 0.7 and 0.9.
    static constexpr double targetRecall = 0.5;
    static constexpr double randomShare = 0.05;
    static constexpr int leastStarvationTurns = 60;
    static constexpr int leastGapTurns = 3;
    // How far ahead isDayDone looks for an item coming due: to the next day's session, so that nothing
    // comes due before it (and the due count of today, up to its end, is 0). Chosen by bench/learner_sim
    // against 0 and an hour (docs/figures.md).
    static constexpr qint64 dayLookAheadMs = 24 * 3600 * 1000;

    struct Turn
    {
        int item = -1; // into items()
        int row = -1; // into the set's rows
        int slot = 1; // 1 to 4
        enum class Reason { Overdue, Random, Due, New, Ahead } reason = Reason::Due;
    };

    LearnScheduler(
        LetterSetDescription set, quint64 seed, learner::Parameters parameters = learner::defaultParameters());

    // The items of the memory that have been answered and whose predicted recall falls to targetRecall
    // by that time (the end of today, for the due count), with the names they belong to, each once.
    static QList<ItemKey> dueBy(
        const MemoryMap &memory, qint64 byMs, const learner::Parameters &parameters = learner::defaultParameters());
    static QStringList namesOf(const QList<ItemKey> &items);

    // Every item of the set: each letter in textbook order, its forms in the set's order.
    const QList<ItemKey> &items() const { return m_items; }
    const LetterSetDescription &set() const { return m_set; }

    // The next turn, counted as asked.
    Turn next(const MemoryMap &memory, qint64 nowMs);
    // Whether today's work is done at that time: nothing left to come in, nothing in play due by
    // nowMs + lookAheadMs.
    bool isDayDone(const MemoryMap &memory, qint64 nowMs, qint64 lookAheadMs = dayLookAheadMs) const;

    bool inPlay(int item, const MemoryMap &memory) const;
    int inPlayCount(const MemoryMap &memory) const;
    // An item in play that has waited this many turns is asked before any other (rule 1).
    int starvationTurns(const MemoryMap &memory) const { return starvationThreshold(inPlayCount(memory)); }
    // The longest any item in play waits between two turns that ask it.
    int waitBound(const MemoryMap &memory) const { return starvationTurns(memory) + inPlayCount(memory) - 1; }
    // The row for an asked item and its slot, as said above; row -1 when no row holds the letter.
    Turn placeInRow(int item);

private:
    static int starvationThreshold(int inPlay) { return std::max(leastStarvationTurns, 2 * inPlay); }
    int waited(int item) const;
    int nextNew(const MemoryMap &memory) const;
    void markAsked(int item);

    LetterSetDescription m_set;
    QList<ItemKey> m_items;
    QList<QList<int>> m_rowsOfLetter; // per letter of the set, the rows that hold it
    QSet<int> m_introduced; // items brought into play in this run, answered or not
    QList<qint64> m_lastTurn; // per item, the turn that last asked it in this run
    QList<int> m_wrongWhenAsked; // per item, its count of wrong answers when this run last asked it; -1 never
    qint64 m_turn = 0;
    int m_previous = -1;
    std::mt19937_64 m_random;
    learner::Parameters m_parameters;
};
