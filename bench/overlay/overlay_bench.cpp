// The axes over the initial panel's surface, as a drawing with --axes draws them: the heights' dry pass over the
// grid, planning the overlay and drawing both its parts (BM_Axes), beside the whole drawing with and without them.
// The glyph cache is warm after the first drawing of a thread (the windows, a turntable); the cold case opens a
// new face, as one command-line picture does.

#include <benchmark/benchmark.h>

#include "app/draw/drawing_axes.h"
#include "app/draw/sweep_run.h"
#include "app/overlay/overlay_draw.h"
#include "app/panel/read_parameters.h"

namespace {

struct TScene {
    TDraw3D Draw;
    TFunctionLimits Limits;
    TSweepParams Params;
};

void SetUpScene(TScene& scene, int32_t size)
{
    scene.Draw.PrepareImage(size, size);
    ReadParameters(TPanelTexts{}, scene.Draw, scene.Limits, scene.Params);
}

TSweepOptions OptionsWithAxes(bool axes)
{
    TSweepOptions options;
    options.Drawing.Axes = axes;
    return options;
}

// What the axes add to a drawing: the dry pass, the plan and both parts drawn, on a prepared run.
void Axes(benchmark::State& state, int32_t size, bool coldCache)
{
    TScene scene;
    SetUpScene(scene, size);
    const TSweepOptions options = OptionsWithAxes(true);
    TSweepRun run = SweepRunOf(scene.Draw, scene.Limits, scene.Params, options);
    StartPicture(scene.Draw);
    PrepareSweep(run);
    for (auto _ : state) {
        MeasureHeightsForAxes(run);
        const TOverlayLayout layout = PlanAxes(run, std::nullopt);
        DrawOverlayBehind(scene.Draw.Picture, layout);
        if (coldCache) {
            TTextFace face;
            DrawOverlayInFront(scene.Draw.Picture, layout, face);
        } else {
            DrawOverlayInFront(scene.Draw.Picture, layout, ThreadTextFace());
        }
        benchmark::DoNotOptimize(scene.Draw.Picture.Bytes.data());
    }
}

void BM_Axes500(benchmark::State& state) { Axes(state, 500, false); }
void BM_Axes500ColdCache(benchmark::State& state) { Axes(state, 500, true); }
void BM_Axes2000(benchmark::State& state) { Axes(state, 2000, false); }
void BM_Axes2000ColdCache(benchmark::State& state) { Axes(state, 2000, true); }

// The parts of BM_Axes500: the box with the heights' dry pass, planning from a known box, drawing a plan.
void BM_AxesBox500(benchmark::State& state)
{
    TScene scene;
    SetUpScene(scene, 500);
    TSweepRun run = SweepRunOf(scene.Draw, scene.Limits, scene.Params, OptionsWithAxes(true));
    StartPicture(scene.Draw);
    PrepareSweep(run);
    for (auto _ : state) {
        MeasureHeightsForAxes(run);
        benchmark::DoNotOptimize(DrawnBox(run));
    }
}

void BM_AxesPlan500(benchmark::State& state)
{
    TScene scene;
    SetUpScene(scene, 500);
    TSweepRun run = SweepRunOf(scene.Draw, scene.Limits, scene.Params, OptionsWithAxes(true));
    StartPicture(scene.Draw);
    PrepareSweep(run);
    MeasureHeightsForAxes(run);
    const TAxesValues values{DrawnBox(run), {}};
    const TOverlayInput input = AxesInputOf(scene.Draw, scene.Params, run.Drawing, values);
    for (auto _ : state) benchmark::DoNotOptimize(LayOutOverlay(input, ThreadTextFace()));
}

void BM_AxesDrawPlan500(benchmark::State& state)
{
    TScene scene;
    SetUpScene(scene, 500);
    TSweepRun run = SweepRunOf(scene.Draw, scene.Limits, scene.Params, OptionsWithAxes(true));
    StartPicture(scene.Draw);
    PrepareSweep(run);
    MeasureHeightsForAxes(run);
    const TOverlayLayout layout = PlanAxes(run, std::nullopt);
    for (auto _ : state) {
        DrawOverlayBehind(scene.Draw.Picture, layout);
        DrawOverlayInFront(scene.Draw.Picture, layout, ThreadTextFace());
        benchmark::DoNotOptimize(scene.Draw.Picture.Bytes.data());
    }
}

// The whole drawing of the initial panel, on the calling thread, with and without the axes; with the heights given
// (--z-range), the drawing makes no pass to measure them.
void Drawing(benchmark::State& state, int32_t size, bool axes, bool heightsGiven = false)
{
    TScene scene;
    SetUpScene(scene, size);
    TSweepOptions options = OptionsWithAxes(axes);
    if (heightsGiven) options.Drawing.HeightSpan = THeightSpan{-4.0, 0.0};
    for (auto _ : state) {
        DrawSurface(scene.Draw, scene.Limits, scene.Params, options);
        benchmark::DoNotOptimize(scene.Draw.Picture.Bytes.data());
    }
}
void BM_Drawing500(benchmark::State& state) { Drawing(state, 500, false); }
void BM_Drawing500WithAxes(benchmark::State& state) { Drawing(state, 500, true); }
void BM_Drawing500WithAxesHeightsGiven(benchmark::State& state) { Drawing(state, 500, true, true); }
void BM_Drawing2000(benchmark::State& state) { Drawing(state, 2000, false); }
void BM_Drawing2000WithAxes(benchmark::State& state) { Drawing(state, 2000, true); }

void BM_OpenFace(benchmark::State& state)
{
    for (auto _ : state) {
        TTextFace face;
        benchmark::DoNotOptimize(&face);
    }
}

BENCHMARK(BM_Axes500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Axes500ColdCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Axes2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Axes2000ColdCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AxesBox500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AxesPlan500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AxesDrawPlan500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Drawing500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Drawing500WithAxes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Drawing500WithAxesHeightsGiven)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Drawing2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Drawing2000WithAxes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFace)->Unit(benchmark::kMillisecond);

} // namespace
