// The pass over the heights that a drawing with a colour map makes before its first row, against the drawing
// itself: its share of the drawing's time, and what a coloured drawing costs beyond a plain one, timed together
// so a busy machine weighs on all alike.

#include <benchmark/benchmark.h>

#include <ctime>
#include <optional>

#include "app/draw/height_range.h"
#include "app/draw/surface_sweep.h"
#include "bench/segments_panel.h"
#include "raster/random.h"

namespace {

// The processor time of this thread: the machine the benchmarks run on is often busy with other work, which a
// wall clock would count.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Per iteration: one pass over the heights alone, one drawing without a colour map, and one with (its own pass
// included). "share" is the pass's time over the plain drawing's,
// "coloured_extra" what the coloured drawing takes beyond the plain one, as a share of the plain one.
void MeasureAgainstDrawing(benchmark::State& state, const char* segments, TDrawingOptions drawing)
{
    TSegmentsPanel panel;
    ReadSegmentsPanel(segments, panel);
    double passSeconds = 0, drawSeconds = 0, colouredSeconds = 0;
    for (auto _ : state) {
        TSweepOptions options;
        options.Drawing = drawing;
        const double start = ThreadSeconds();
        const THeightsMeasured measured = MeasureHeights(panel.Draw, panel.Limits, panel.Params, options);
        const double measuredAt = ThreadSeconds();
        RandomSeed = 0;
        DrawSurface(panel.Draw, panel.Limits, panel.Params, options);
        const double drawnAt = ThreadSeconds();
        options.Drawing.Palette = "viridis";
        RandomSeed = 0;
        DrawSurface(panel.Draw, panel.Limits, panel.Params, options);
        const double colouredAt = ThreadSeconds();
        benchmark::DoNotOptimize(measured.Span);
        benchmark::DoNotOptimize(panel.Draw.Picture.Bytes.data());
        passSeconds += measuredAt - start;
        drawSeconds += drawnAt - measuredAt;
        colouredSeconds += colouredAt - drawnAt;
    }
    state.counters["pass_ms"] = benchmark::Counter(passSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["drawing_ms"] = benchmark::Counter(drawSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["coloured_ms"] = benchmark::Counter(colouredSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["share"] = passSeconds / drawSeconds;
    state.counters["coloured_extra"] = (colouredSeconds - drawSeconds) / drawSeconds;
}

void BM_HeightsPassShare300x300(benchmark::State& state) { MeasureAgainstDrawing(state, "300", {}); }
void BM_HeightsPassShareFarFirst300x300(benchmark::State& state)
{
    MeasureAgainstDrawing(state, "300", {.FreeView = true, .FarFirst = true});
}
void BM_HeightsPassShare1000x1000(benchmark::State& state) { MeasureAgainstDrawing(state, "1000", {}); }

BENCHMARK(BM_HeightsPassShare300x300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeightsPassShareFarFirst300x300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeightsPassShare1000x1000)->Unit(benchmark::kMillisecond);

} // namespace
