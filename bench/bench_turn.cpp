// SPDX-FileCopyrightText: 2026 The Elifba developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The cost of a turn against the bare cost of its pictures, alone and in mixed forms, of a word drill's
// turn (its wrong choices made and its four pictures drawn), and of one poll tick.
//
//   build/bench/bench_turn --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "content/assetpaths.h"
#include "content/letters.h"
#include "drill/form1.h"
#include "media/homepage.h"
#include "media/multimedia.h"
#include "runtime/appfolder.h"
#include "runtime/randomsource.h"

#include <QApplication>
#include <QEvent>
#include <QImageReader>
#include <QLabel>

#include <random>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

// Deals questions 1 and 12 in turn, always slot 1: the two rows share no name in any slot, so every
// turn loads all four pictures. A drill of mixed forms draws its turn's form first: the start form with
// question 1, the end form with question 12.
class AlternatingRandom final : public RandomSource
{
public:
    explicit AlternatingRandom(bool mixedForms)
    {
        const auto rows = static_cast<float>(classicSet().rows.size());
        const auto forms = static_cast<float>(letterForms.size());
        if (mixedForms)
            m_cycle = { 1.5f / forms, 0.5f / rows, 0.0f, 3.5f / forms, 11.5f / rows, 0.0f };
        else
            m_cycle = { 0.5f / rows, 0.0f, 11.5f / rows, 0.0f };
    }
    void reseedFromClock() override { }
    float nextSingle() override { return m_cycle[m_draws++ % m_cycle.size()]; }

private:
    std::vector<float> m_cycle;
    std::size_t m_draws = 0;
};

struct Window
{
    explicit Window(FormChoice forms = FormChoice::Alone)
        : random(forms == FormChoice::Mixed)
        , form(random, multimedia, browser, { &classicSet(), forms })
    {
        runtime::setApplicationFolderForTest(QStringLiteral(ELIFBA_APP_DIR));
        form.window().showForm();
    }
    AlternatingRandom random;
    SilentMultimedia multimedia;
    DesktopBrowser browser;
    Form1 form;
};

// A word drill's turn: the word drawn, its three wrong choices made, its four pictures drawn.
void wholeWordTurn(benchmark::State &state, WordDrill drill)
{
    FixedSeedRandom random;
    SilentMultimedia multimedia;
    DesktopBrowser browser;
    Form1 form(random, multimedia, browser, DrillChoice { .words = drill });
    runtime::setApplicationFolderForTest(QStringLiteral(ELIFBA_APP_DIR));
    form.window().showForm();
    for (auto _ : state)
        form.DealQuestion();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(wholeWordTurn, oku, WordDrill::Read)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(wholeWordTurn, yaz, WordDrill::Spell)->Unit(benchmark::kMicrosecond);

void wholeTurn(benchmark::State &state)
{
    Window window;
    for (auto _ : state)
        window.form.DealQuestion();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(wholeTurn)->Unit(benchmark::kMicrosecond);

// A turn whose form changes every time, so that it loads four pictures from another folder each turn.
void wholeTurnInMixedForms(benchmark::State &state)
{
    Window window(FormChoice::Mixed);
    for (auto _ : state)
        window.form.DealQuestion();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(wholeTurnInMixedForms)->Unit(benchmark::kMicrosecond);

// The same files a turn loads, decoded with nothing around them.
void decodeFour(benchmark::State &state, LetterForm first, LetterForm second)
{
    QStringList paths;
    for (const auto &[row, form] :
        { std::pair(&classicSet().rows[0], first), std::pair(&classicSet().rows[11], second) })
        for (QStringView name : row->names)
            paths.append(assets::letterPicturePath(QStringLiteral(ELIFBA_APP_DIR), name.toString(), form));
    int next = 0;
    for (auto _ : state) {
        for (int i = 0; i < 4; ++i) {
            QImage picture = QImageReader(paths[next * 4 + i]).read();
            benchmark::DoNotOptimize(picture);
        }
        next = 1 - next;
    }
}

void decodeFourBitmaps(benchmark::State &state)
{
    decodeFour(state, LetterForm::Alone, LetterForm::Alone);
}
BENCHMARK(decodeFourBitmaps)->Unit(benchmark::kMicrosecond);

void decodeFourFormBitmaps(benchmark::State &state)
{
    decodeFour(state, LetterForm::Initial, LetterForm::Final);
}
BENCHMARK(decodeFourFormBitmaps)->Unit(benchmark::kMicrosecond);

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
