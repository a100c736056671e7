// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "progresssample.h"

#include <algorithm>

namespace {

struct SampleLetter
{
    const char16_t *name;
    const char16_t *glyph;
};

// The 35 letters in textbook order.
constexpr SampleLetter alphabet[] = { { u"elif", u"\u0627" }, { u"hemze", u"\u0621" }, { u"be", u"\u0628" },
    { u"pe", u"\u067E" }, { u"te", u"\u062A" }, { u"se", u"\u062B" }, { u"cim", u"\u062C" }, { u"çim", u"\u0686" },
    { u"ha", u"\u062D" }, { u"hı", u"\u062E" }, { u"dal", u"\u062F" }, { u"zel", u"\u0630" }, { u"ra", u"\u0631" },
    { u"ze", u"\u0632" }, { u"je", u"\u0698" }, { u"sin", u"\u0633" }, { u"şın", u"\u0634" }, { u"sad", u"\u0635" },
    { u"dad", u"\u0636" }, { u"tı", u"\u0637" }, { u"zı", u"\u0638" }, { u"ayın", u"\u0639" }, { u"ğayın", u"\u063A" },
    { u"fe", u"\u0641" }, { u"kaf", u"\u0642" }, { u"kef", u"\u0643" }, { u"gef", u"\u06AF" }, { u"nef", u"\u06AD" },
    { u"lam", u"\u0644" }, { u"mim", u"\u0645" }, { u"nun", u"\u0646" }, { u"vav", u"\u0648" }, { u"he", u"\u0647" },
    { u"lamelif", u"\u0644\u0627" }, { u"ye", u"\u06CC" } };

} // namespace

ProgressReport sampleProgressReport(const QStringList &forms, QDate lastDay)
{
    ProgressReport report;
    int index = 0;
    for (const SampleLetter &sample : alphabet) {
        for (const QString &form : forms) {
            LetterProgress letter;
            letter.letter = QString::fromUtf16(sample.name);
            letter.glyph = QString::fromUtf16(sample.glyph);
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
