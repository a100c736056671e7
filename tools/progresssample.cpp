// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "progresssample.h"

#include "content/letters.h"

#include <algorithm>

ProgressReport sampleProgressReport(const QStringList &forms, QDate lastDay)
{
    ProgressReport report;
    int index = 0;
    for (const Letter &sample : allLetters()) {
        for (const QString &form : forms) {
            LetterProgress letter;
            letter.letter = sample.name.toString();
            letter.glyph = sample.text.toString();
            letter.form = form;
            ++index;
            // Every seventh letter and form never asked; the others spread from weak to known.
            if (index % 7 != 0) {
                letter.asked = 4 + (index * 5) % 17;
                letter.wrong = (index * 3) % 5 == 0 ? letter.asked / 2 : (index % 3);
                letter.right = letter.asked - letter.wrong;
                letter.medianAnswerMs = 900 + (index * 137) % 2600;
                letter.lastAsked = QDateTime(lastDay.addDays(-(index % 9)), QTime(9 + index % 10, (index * 7) % 60));
                // Known as far as answered right, and as far as asked often enough to tell.
                letter.strength = double(letter.right) / letter.asked * std::min(1.0, letter.asked / 14.0);
                // A week later less, the less the more often it was wrong.
                letter.recallInWeek = letter.strength * (letter.wrong > 2 ? 0.4 : 0.8);
                report.dueToday += letter.strength < 0.6 ? 1 : 0;
            }
            report.letters.append(letter);
        }
    }
    for (int day = 29; day >= 0; --day) {
        if (day % 6 == 4)
            continue; // days without practice
        report.days.append({ lastDay.addDays(-day), 8 + (day * 7) % 25, (day * 5) % 9 });
    }
    return report;
}

ProgressReport forgottenProgressReport(const ProgressReport &report)
{
    ProgressReport forgotten;
    for (const LetterProgress &letter : report.letters) {
        LetterProgress unasked;
        unasked.letter = letter.letter;
        unasked.glyph = letter.glyph;
        unasked.form = letter.form;
        forgotten.letters.append(unasked);
    }
    return forgotten;
}
