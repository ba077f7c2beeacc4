// The pass over the heights that a drawing with a colour map makes before its first row, against the drawing
// itself: its share of the drawing's time, timed in pairs so a busy machine weighs on both alike.

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

#include "app/draw/height_range.h"
#include "app/draw/surface_sweep.h"
#include "bench/segments_panel.h"
#include "raster/random.h"

namespace {

using TClock = std::chrono::steady_clock;

double SecondsOf(TClock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// One pass over the heights, then one drawing without a colour map, per iteration; "share" is the pass's time over
// the drawing's.
void MeasureAgainstDrawing(benchmark::State& state, const char* segments, TDrawingOptions drawing)
{
    TSegmentsPanel panel;
    ReadSegmentsPanel(segments, panel);
    double passSeconds = 0, drawSeconds = 0;
    for (auto _ : state) {
        TSweepOptions options;
        options.Drawing = drawing;
        const TClock::time_point start = TClock::now();
        const THeightsMeasured measured = MeasureHeights(panel.Draw, panel.Limits, panel.Params, options);
        const TClock::time_point measuredAt = TClock::now();
        RandomSeed = 0;
        DrawSurface(panel.Draw, panel.Limits, panel.Params, options);
        const TClock::time_point drawnAt = TClock::now();
        benchmark::DoNotOptimize(measured.Span);
        benchmark::DoNotOptimize(panel.Draw.Picture.Bytes.data());
        passSeconds += SecondsOf(measuredAt - start);
        drawSeconds += SecondsOf(drawnAt - measuredAt);
    }
    state.counters["pass_ms"] = benchmark::Counter(passSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["drawing_ms"] = benchmark::Counter(drawSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["share"] = passSeconds / drawSeconds;
}

void BM_HeightsPassShare300x300(benchmark::State& state) { MeasureAgainstDrawing(state, "300", {}); }
void BM_HeightsPassShareFarFirst300x300(benchmark::State& state)
{
    MeasureAgainstDrawing(state, "300", {.FreeView = true, .FarFirst = true});
}
void BM_HeightsPassShare1000x1000(benchmark::State& state) { MeasureAgainstDrawing(state, "1000", {}); }

// The whole drawing with a colour map, the pass included.
void BM_ColouredDrawing300x300(benchmark::State& state)
{
    TSegmentsPanel panel;
    ReadSegmentsPanel("300", panel);
    for (auto _ : state) {
        RandomSeed = 0;
        TSweepOptions options;
        options.Drawing.Palette = "viridis";
        options.Drawing.AmbientPercent = 15;
        DrawSurface(panel.Draw, panel.Limits, panel.Params, options);
        benchmark::DoNotOptimize(panel.Draw.Picture.Bytes.data());
    }
}

BENCHMARK(BM_HeightsPassShare300x300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeightsPassShareFarFirst300x300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeightsPassShare1000x1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColouredDrawing300x300)->Unit(benchmark::kMillisecond);

} // namespace
