// The whole drawing without a display: what Start costs apart from painting the screen.

#include <benchmark/benchmark.h>

#include "app/engine/read_parameters.h"
#include "app/engine/surface_sweep.h"
#include "raster/random.h"

namespace {

// One segment count goes into both fields, so "300" asks for a 300 x 300 grid, while the other
// texts keep the defaults of TPanelTexts. Reading them happens before the loop and is not timed.
void DrawPanel(benchmark::State& state, const char* segments, TDrawingOptions drawing = {})
{
    TPanelTexts texts;
    texts[PanelField::SegmX] = segments;
    texts[PanelField::SegmY] = segments;
    TDraw3D draw;
    draw.PrepareImage(500, 500);
    TFunctionLimits limits;
    TSweepParams params;
    ReadParameters(texts, draw, limits, params);
    // Summed over all iterations, because both counters below divide the total themselves.
    int64_t cells = 0;
    for (auto _ : state) {
        // Without this an iteration would start from whatever seed the one before left behind, and
        // the drawings might differ.
        RandomSeed = 0;
        TSweepOptions options;
        options.Drawing = drawing;
        const TSweepResult result = DrawSurface(draw, limits, params, options);
        cells += result.Cells;
        // Marks the picture's bytes as used, so the compiler cannot drop the work that fills them.
        benchmark::DoNotOptimize(draw.Picture.Bytes.data());
    }
    state.counters["cells"] = benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kAvgIterations);
    // Inverted rate, so time per cell: 1800 cells in 0.018 s show 10 microseconds, which lets
    // grids of different sizes be compared.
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

BENCHMARK(BM_DefaultPanel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefaultFormula300x300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefaultFormula1000x1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeViewFarFirst300x300)->Unit(benchmark::kMillisecond);

} // namespace
