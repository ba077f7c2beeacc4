// The whole drawing without a display: what Start costs apart from painting the screen.

#include <benchmark/benchmark.h>

#include "app/draw/surface_sweep.h"
#include "app/draw/two_thread_drawing.h"
#include "bench/segments_panel.h"

namespace {

using TDrawFunction = TSweepResult (*)(TDraw3D&, const TFunctionLimits&, const TSweepParams&, const TSweepOptions&);

void DrawPanel(benchmark::State& state, const char* segments, TDrawingOptions drawing = {},
               TDrawFunction drawFunction = DrawSurface)
{
    TSegmentsPanel panel;
    ReadSegmentsPanel(segments, panel);
    int64_t cells = 0;
    for (auto _ : state) {
        TSweepOptions options;
        options.Drawing = drawing;
        const TSweepResult result = drawFunction(panel.Draw, panel.Limits, panel.Params, options);
        cells += result.Cells;
        benchmark::DoNotOptimize(panel.Draw.Picture.Bytes.data());
    }
    state.counters["cells"] = benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kAvgIterations);
    state.counters["per_cell"] =
        benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DefaultPanel(benchmark::State& state) { DrawPanel(state, "30"); }
void BM_DefaultFormula300x300(benchmark::State& state) { DrawPanel(state, "300"); }
void BM_DefaultFormula1000x1000(benchmark::State& state) { DrawPanel(state, "1000"); }
// A drag in the windows draws with the free view and far cells first.
void BM_FreeViewFarFirst300x300(benchmark::State& state)
{
    DrawPanel(state, "300", {.FreeView = true, .FarFirst = true});
}
// Ten levels of contour lines over the same grid, against BM_DefaultFormula300x300.
void BM_Contours10_300x300(benchmark::State& state) { DrawPanel(state, "300", {.Contours = {.Count = 10}}); }

// The command line's drawing: cells worked out on a second thread while this one paints.
void BM_TwoThreadsDefaultPanel(benchmark::State& state) { DrawPanel(state, "30", {}, DrawSurfaceInTwoThreads); }
void BM_TwoThreads300x300(benchmark::State& state) { DrawPanel(state, "300", {}, DrawSurfaceInTwoThreads); }
void BM_TwoThreads1000x1000(benchmark::State& state) { DrawPanel(state, "1000", {}, DrawSurfaceInTwoThreads); }

BENCHMARK(BM_DefaultPanel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefaultFormula300x300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefaultFormula1000x1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeViewFarFirst300x300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Contours10_300x300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoThreadsDefaultPanel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoThreads300x300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoThreads1000x1000)->Unit(benchmark::kMillisecond);

} // namespace
