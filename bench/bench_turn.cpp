// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The cost of a turn against the bare cost of its pictures, and of one poll tick.
//
//   build/bench/bench_turn --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "assets/assetpaths.h"
#include "media/homepage.h"
#include "media/multimedia.h"
#include "quiz/form1.h"
#include "quiz/letters.h"
#include "ui/appfolder.h"
#include "ui/randomsource.h"

#include <QApplication>
#include <QEvent>
#include <QImageReader>
#include <QLabel>

#include <benchmark/benchmark.h>

namespace {

// Deals questions 1 and 12 in turn, always slot 1: the two rows share no name in any slot, so every
// turn loads all four pictures.
class AlternatingRandom final : public RandomSource
{
public:
    void reseedFromClock() override { }
    float nextSingle() override
    {
        const bool questionDraw = (m_draws++ % 2) == 0;
        if (!questionDraw)
            return 0.0f;
        m_first = !m_first;
        const auto rows = static_cast<float>(classicSet().rows.size());
        return m_first ? 0.5f / rows : 11.5f / rows;
    }

private:
    long m_draws = 0;
    bool m_first = false;
};

struct Window
{
    Window()
    {
        runtime::setApplicationFolderForTest(QStringLiteral(ELIFBA_APP_DIR));
        form.window().showForm();
    }
    AlternatingRandom random;
    SilentMultimedia multimedia;
    DesktopBrowser browser;
    Form1 form { random, multimedia, browser };
};

void wholeTurn(benchmark::State &state)
{
    Window window;
    for (auto _ : state)
        window.form.DealQuestion();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(wholeTurn)->Unit(benchmark::kMicrosecond);

void decodeFourBitmaps(benchmark::State &state)
{
    // The same files a turn loads, decoded with nothing around them.
    QStringList paths;
    for (const Question *row : { &classicSet().rows[0], &classicSet().rows[11] })
        for (QStringView name : row->names)
            paths.append(assets::letterPicturePath(QStringLiteral(ELIFBA_APP_DIR), name.toString()));
    int next = 0;
    for (auto _ : state) {
        for (int i = 0; i < 4; ++i) {
            QImage picture = QImageReader(paths[next * 4 + i]).read();
            benchmark::DoNotOptimize(picture);
        }
        next = 1 - next;
    }
}
BENCHMARK(decodeFourBitmaps)->Unit(benchmark::kMicrosecond);

// Counts the repaints the label asks for.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest)
            ++paints;
        return false;
    }
};

void pollTickUnchanged(benchmark::State &state)
{
    Window window;
    QApplication::processEvents();
    PaintCounter counter;
    window.form.controls().Label1->installEventFilter(&counter);
    window.form.window().installEventFilter(&counter);
    for (auto _ : state)
        window.form.Timer1_Timer();
    QApplication::processEvents();
    state.counters["repaints"] = counter.paints;
}
BENCHMARK(pollTickUnchanged)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
