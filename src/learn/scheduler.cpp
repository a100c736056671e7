// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scheduler.h"

#include <algorithm>

LearnScheduler::LearnScheduler(LetterSetDescription set, quint64 seed, learner::Parameters parameters)
    : m_set(std::move(set))
    , m_random(seed)
    , m_parameters(learner::clamped(parameters))
{
    for (const QString &name : std::as_const(m_set.names))
        for (const QString &form : std::as_const(m_set.forms))
            m_items.append({ name, form });
    m_lastTurn.fill(0, m_items.size()); // an item last asked in an earlier run has waited since this one began
    m_wrongWhenAsked.fill(-1, m_items.size());
    m_rowsOfLetter.resize(m_set.names.size());
    for (int row = 0; row < m_set.rows.size(); ++row) {
        // A row that shows a name twice would judge a click on its other picture wrong: never dealt.
        const auto &names = m_set.rows[row].names;
        if (QSet<QString>(names.cbegin(), names.cend()).size() < qsizetype(names.size()))
            continue;
        for (const QString &name : names) {
            const int letter = m_set.indexOf(name);
            if (letter >= 0 && !m_rowsOfLetter[letter].contains(row))
                m_rowsOfLetter[letter].append(row);
        }
    }
}

bool LearnScheduler::inPlay(int item, const MemoryMap &memory) const
{
    if (m_introduced.contains(item))
        return true;
    const auto found = memory.constFind(m_items[item]);
    return found != memory.cend() && found->asked > 0;
}

int LearnScheduler::inPlayCount(const MemoryMap &memory) const
{
    int count = 0;
    for (int item = 0; item < m_items.size(); ++item)
        count += inPlay(item, memory) ? 1 : 0;
    return count;
}

int LearnScheduler::waited(int item) const
{
    return static_cast<int>(m_turn - m_lastTurn[item]);
}

int LearnScheduler::nextNew(const MemoryMap &memory) const
{
    for (int item = 0; item < m_items.size(); ++item) {
        if (!inPlay(item, memory))
            return item;
    }
    return -1;
}

void LearnScheduler::markAsked(int item)
{
    ++m_turn;
    m_lastTurn[item] = m_turn;
    m_introduced.insert(item);
    m_previous = item;
}

LearnScheduler::Turn LearnScheduler::next(const MemoryMap &memory, qint64 nowMs)
{
    QList<int> playing;
    for (int item = 0; item < m_items.size(); ++item) {
        if (inPlay(item, memory))
            playing.append(item);
    }
    const auto chosen = [&](int item, Turn::Reason reason) {
        markAsked(item);
        m_wrongWhenAsked[item] = memory.value(m_items[item]).wrong;
        Turn turn = placeInRow(item);
        turn.reason = reason;
        return turn;
    };

    // 1. The longest-waiting item in play, once it has waited too long.
    const int threshold = starvationThreshold(int(playing.size()));
    int longest = -1;
    for (int item : std::as_const(playing)) {
        if (longest < 0 || waited(item) > waited(longest))
            longest = item;
    }
    if (longest >= 0 && waited(longest) >= threshold)
        return chosen(longest, Turn::Reason::Overdue);

    // 2. The random share, never the item just asked: with nothing else in play yet, a new one comes in.
    std::uniform_real_distribution<double> share(0.0, 1.0);
    QList<int> others = playing;
    others.removeAll(m_previous);
    if (!others.isEmpty() && share(m_random) < randomShare) {
        std::uniform_int_distribution<qsizetype> pick(0, others.size() - 1);
        return chosen(others[pick(m_random)], Turn::Reason::Random);
    }

    const auto recallOf = [&](int item, qint64 atMs) {
        const auto found = memory.constFind(m_items[item]);
        return found == memory.cend() ? 0.0 : learner::recall(*found, atMs, m_parameters);
    };
    // The item of lowest recall now; among equals the longest-waiting. Items asked in the last few turns
    // wait, so that a letter answered wrong again and again is spaced among the others.
    const auto neediestWaiting = [&](int leastWait, bool previousToo = false) {
        int neediest = -1;
        double lowest = 2;
        for (int item : std::as_const(playing)) {
            if (waited(item) < leastWait || (item == m_previous && !previousToo))
                continue;
            const double p = recallOf(item, nowMs);
            if (p < lowest || (p == lowest && waited(item) > waited(neediest))) {
                lowest = p;
                neediest = item;
            }
        }
        return neediest;
    };
    int neediest = neediestWaiting(leastGapTurns);
    if (neediest < 0)
        neediest = neediestWaiting(0); // never the item just asked while another can be
    const int fresh = nextNew(memory);

    // 3. Due.
    if (neediest >= 0 && recallOf(neediest, nowMs) <= targetRecall)
        return chosen(neediest, Turn::Reason::Due);

    // 4. A new item, when nothing in play is due (or only the item just asked is in play).
    const bool due = std::any_of(
        playing.cbegin(), playing.cend(), [&](int item) { return recallOf(item, nowMs) <= targetRecall; });
    if (fresh >= 0 && (!due || neediest < 0))
        return chosen(fresh, Turn::Reason::New);

    // 5. Ahead of time: the item that has waited longest, so that the reviews nobody needs yet are spread
    // evenly instead of bunched on the items of lowest recall (massed reviews add least); among equals,
    // such as items of an earlier run not yet asked in this one, the lowest recall.
    // An item answered wrong when this run last asked it comes back before them, once it has waited a
    // quarter of the items in play (and the least gap): soon after a wrong answer, whatever its recall.
    const auto answeredWrong = [&](int item) {
        return m_wrongWhenAsked[item] >= 0 && memory.value(m_items[item]).wrong > m_wrongWhenAsked[item];
    };
    const int againGap = std::max(leastGapTurns, int(playing.size()) / 4);
    int longestWaiting = -1;
    for (int item : std::as_const(playing)) {
        if (item == m_previous)
            continue;
        const bool again = answeredWrong(item) && waited(item) >= againGap;
        const bool longestAgain
            = longestWaiting >= 0 && answeredWrong(longestWaiting) && waited(longestWaiting) >= againGap;
        if (longestWaiting < 0 || (again && !longestAgain)
            || (again == longestAgain
                && (waited(item) > waited(longestWaiting)
                    || (waited(item) == waited(longestWaiting)
                        && recallOf(item, nowMs) < recallOf(longestWaiting, nowMs)))))
            longestWaiting = item;
    }
    if (longestWaiting < 0)
        longestWaiting = m_previous >= 0 && inPlay(m_previous, memory) ? m_previous : 0; // else the set's first
    return chosen(longestWaiting, Turn::Reason::Ahead);
}

bool LearnScheduler::isDayDone(const MemoryMap &memory, qint64 nowMs, qint64 lookAheadMs) const
{
    if (nextNew(memory) >= 0)
        return false;
    // Every item is in play; one brought in this run and not answered yet has a recall of 0.
    return std::none_of(m_items.cbegin(), m_items.cend(), [&](const ItemKey &item) {
        return learner::recall(memory.value(item), nowMs + lookAheadMs, m_parameters) <= targetRecall;
    });
}

QList<ItemKey> LearnScheduler::dueBy(const MemoryMap &memory, qint64 byMs, const learner::Parameters &parameters)
{
    QList<ItemKey> due;
    for (auto it = memory.cbegin(); it != memory.cend(); ++it) {
        const qint64 at = learner::recallFallsToAt(*it, targetRecall, parameters);
        if (it->asked > 0 && at >= 0 && at <= byMs)
            due.append(it.key());
    }
    return due;
}

QStringList LearnScheduler::namesOf(const QList<ItemKey> &items)
{
    QStringList names;
    for (const ItemKey &item : items)
        if (!names.contains(item.letter))
            names.append(item.letter);
    return names;
}

LearnScheduler::Turn LearnScheduler::placeInRow(int item)
{
    Turn turn;
    turn.item = item;
    const QString &letter = m_items[item].letter;
    const int index = m_set.indexOf(letter);
    if (index < 0)
        return turn;
    QList<int> best;
    int mostLookAlikes = -1;
    for (int row : std::as_const(m_rowsOfLetter[index])) {
        int lookAlikes = 0;
        for (const QString &name : m_set.rows[row].names)
            lookAlikes += m_set.looksAlike(letter, name) ? 1 : 0;
        if (lookAlikes > mostLookAlikes) {
            mostLookAlikes = lookAlikes;
            best.clear();
        }
        if (lookAlikes == mostLookAlikes)
            best.append(row);
    }
    if (best.isEmpty())
        return turn;
    turn.row = best[std::uniform_int_distribution<qsizetype>(0, best.size() - 1)(m_random)];
    QList<int> places;
    for (int slot = 0; slot < 4; ++slot) {
        if (m_set.rows[turn.row].names[slot] == letter)
            places.append(slot + 1);
    }
    turn.slot = places[std::uniform_int_distribution<qsizetype>(0, places.size() - 1)(m_random)];
    return turn;
}
