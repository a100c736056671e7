// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "wordchoices.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

constexpr int wrongChoices = 3;

int swapCost(QChar a, QChar b)
{
    if (a == b)
        return 0;
    const Letter *first = letterOfCharacter(a);
    const Letter *second = letterOfCharacter(b);
    return first && second && first->group == second->group ? 1 : 2;
}

// Takes up to count entries of the pool, each drawn from what is left, into chosen.
void drawInto(QStringList &chosen, QStringList pool, int count, const DrawBelow &draw)
{
    for (int i = 0; i < count && !pool.isEmpty(); ++i)
        chosen.append(pool.takeAt(draw(static_cast<int>(pool.size()))));
}

} // namespace

int spellingDistance(QStringView a, QStringView b)
{
    // Edit distance with the costs above, over two rows.
    std::vector<int> previous(static_cast<std::size_t>(b.size()) + 1);
    std::vector<int> current(previous.size());
    for (std::size_t j = 0; j < previous.size(); ++j)
        previous[j] = static_cast<int>(j) * 2;
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = static_cast<int>(i) * 2;
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const auto at = static_cast<std::size_t>(j);
            current[at]
                = std::min({ previous[at] + 2, current[at - 1] + 2, previous[at - 1] + swapCost(a[i - 1], b[j - 1]) });
        }
        std::swap(previous, current);
    }
    return previous.back();
}

QStringList wrongReadings(const Word &word, std::span<const Word> words, const DrawBelow &draw)
{
    // The other words by distance; those of the nearest distances taken whole, those of the last distance
    // needed drawn among themselves. A reading is offered once, and never one the word accepts.
    struct Candidate
    {
        int distance;
        QString reading;
    };
    std::vector<Candidate> candidates;
    std::set<QString> seen;
    QStringList accepted; // the word's readings as keys, made once for the whole table
    for (const QString &reading : acceptedReadings(word))
        accepted.append(readingKey(reading));
    for (const Word &other : words) {
        if (&other == &word || other.spelling == word.spelling || accepted.contains(readingKey(other.reading)))
            continue;
        candidates.push_back({ spellingDistance(word.spelling, other.spelling), other.reading.toString() });
    }
    std::stable_sort(candidates.begin(), candidates.end(),
        [](const Candidate &a, const Candidate &b) { return a.distance < b.distance; });
    QStringList chosen;
    auto next = candidates.begin();
    while (chosen.size() < wrongChoices && next != candidates.end()) {
        QStringList sameDistance;
        const int distance = next->distance;
        for (; next != candidates.end() && next->distance == distance; ++next) {
            if (seen.insert(readingKey(next->reading)).second)
                sameDistance.append(next->reading);
        }
        drawInto(chosen, sameDistance, wrongChoices - static_cast<int>(chosen.size()), draw);
    }
    return chosen;
}

QStringList wrongSpellings(const Word &word, std::span<const Word> words, const DrawBelow &draw)
{
    const QString spelling = word.spelling.toString();
    std::set<QString> refused { spelling };
    for (const Word &other : words) {
        if (acceptsReading(other, word.reading))
            refused.insert(other.spelling.toString());
    }
    QStringList swaps;
    QStringList vowels;
    const auto offer = [&](QStringList &kind, const QString &candidate) {
        if (refused.insert(candidate).second)
            kind.append(candidate);
    };
    for (qsizetype i = 0; i < spelling.size(); ++i) {
        const QChar letter = spelling[i];
        for (QStringView group : soundAlikeLetters) {
            if (!group.contains(letter))
                continue;
            for (QChar alike : group) {
                if (alike != letter)
                    offer(swaps, QString(spelling).replace(i, 1, alike));
            }
        }
        // A vowel letter left out, unless it is a word by itself (the "and" of a compound).
        const bool alone = (i == 0 || spelling[i - 1] == u' ') && (i + 1 == spelling.size() || spelling[i + 1] == u' ');
        if (vowelLetters.contains(letter) && !alone && spelling.size() > 2)
            offer(vowels, QString(spelling).remove(i, 1));
    }
    for (qsizetype i = 0; i <= spelling.size(); ++i) {
        for (QChar vowel : vowelLetters)
            offer(vowels, QString(spelling).insert(i, vowel));
    }
    // Sound-alike swaps first, the learner's hardest mistakes; at least one place left for a vowel.
    QStringList chosen;
    drawInto(chosen, swaps, wrongChoices - 1, draw);
    for (const QString &taken : chosen)
        swaps.removeOne(taken);
    drawInto(chosen, swaps + vowels, wrongChoices - static_cast<int>(chosen.size()), draw);
    return chosen;
}
