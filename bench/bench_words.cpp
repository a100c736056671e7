// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What drawing a word's choice picture costs at run time: every word of the word table (its spelling in
// Amiri) and every reading (in the labels' family), drawn at the size of the largest choice picture at 1x
// and 2x; the median and the 99th percentile per word, over the whole table, the best of five rounds each.
//
//   build/bench/bench_words

#include "content/words.h"
#include "ui/layoutconstants.h"
#include "ui/wordfont.h"

#include <QDir>
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

struct Figures
{
    double median;
    double p99;
};

Figures drawAll(bool spellings, const QFont &font, qreal ratio)
{
    const QSize size = fullSizePixels(form1::Image2Place).size();
    const auto words = allWords();
    std::vector<double> best(words.size(), 1e9);
    for (int round = 0; round < 5; ++round) {
        for (std::size_t i = 0; i < words.size(); ++i) {
            const QString text = (spellings ? words[i].spelling : words[i].reading).toString();
            const double em = spellings ? spellingEmShare : readingEmShare;
            const auto start = std::chrono::steady_clock::now();
            const QImage picture = drawWordPicture(text, font, em, size, ratio);
            const auto end = std::chrono::steady_clock::now();
            if (picture.isNull())
                std::abort();
            best[i] = std::min(best[i], std::chrono::duration<double, std::milli>(end - start).count());
        }
    }
    std::sort(best.begin(), best.end());
    return { best[best.size() / 2], best[std::min(best.size() - 1, best.size() * 99 / 100)] };
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const WordFont amiri = wordFont(QStringLiteral(ELIFBA_WORD_FONT));
    if (!amiri.usable()) {
        std::fprintf(stderr, "bench_words: %s\n", qPrintable(amiri.problem));
        return 1;
    }
    std::printf("%zu words, a choice picture of %d x %d at 1x\n", allWords().size(),
        fullSizePixels(form1::Image2Place).width(), fullSizePixels(form1::Image2Place).height());
    for (const qreal ratio : { 1.0, 2.0 }) {
        const Figures spelling = drawAll(true, QFont(amiri.family), ratio);
        const Figures reading = drawAll(false, readingFont(16), ratio);
        std::printf("%.0fx: spelling median %.3f ms, p99 %.3f ms; reading median %.3f ms, p99 %.3f ms\n", ratio,
            spelling.median, spelling.p99, reading.median, reading.p99);
    }
    return 0;
}
