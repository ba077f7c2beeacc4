// The overlay over the initial panel's surface: planning it and drawing both its parts, with the glyph cache
// warm (the windows, a turntable) and cold (one command-line picture, a new face each time).

#include <benchmark/benchmark.h>

#include "app/draw/palette.h"
#include "app/draw/surface_sweep.h"
#include "app/overlay/overlay_draw.h"
#include "app/panel/read_parameters.h"
#include "raster/random.h"

namespace {

struct TScene {
    TDraw3D Draw;
    TOverlayInput Input;
};

// The initial panel drawn once at Size x Size, for its view; the heights' range of -4 exp(-x^2 - y^2) on the grid.
void SetUpScene(TScene& scene, int32_t size)
{
    TPanelTexts texts;
    TFunctionLimits limits;
    TSweepParams params;
    scene.Draw.PrepareImage(size, size);
    ReadParameters(texts, scene.Draw, limits, params);
    RandomSeed = 0;
    DrawSurface(scene.Draw, limits, params, {});
    TOverlayInput& input = scene.Input;
    input.Width = size;
    input.Height = size;
    input.Box = {limits.BoundX1, limits.BoundX2, limits.BoundY1, limits.BoundY2, -4, -0.0013418505116100474};
    const TDraw3D& d = scene.Draw;
    input.View = {d.ProjCenter, d.PlaneNormal, d.AxisU, d.AxisV, d.ScaleX, d.ScaleY, d.ShiftX, d.ShiftY};
    input.Palette = FindPalette("viridis")->Colors;
    input.Title = "f(x,y) = " + params.Formula;
}

void Overlay(benchmark::State& state, int32_t size, bool coldCache)
{
    TScene scene;
    SetUpScene(scene, size);
    TTextFace warmFace;
    for (auto _ : state) {
        if (coldCache) {
            TTextFace face;
            const TOverlayLayout layout = LayOutOverlay(scene.Input, face);
            DrawOverlayBehind(scene.Draw.Picture, layout);
            DrawOverlayInFront(scene.Draw.Picture, layout, face);
        } else {
            const TOverlayLayout layout = LayOutOverlay(scene.Input, warmFace);
            DrawOverlayBehind(scene.Draw.Picture, layout);
            DrawOverlayInFront(scene.Draw.Picture, layout, warmFace);
        }
        benchmark::DoNotOptimize(scene.Draw.Picture.Bytes.data());
    }
}

void BM_Overlay500(benchmark::State& state) { Overlay(state, 500, false); }
void BM_Overlay500ColdCache(benchmark::State& state) { Overlay(state, 500, true); }
void BM_Overlay2000(benchmark::State& state) { Overlay(state, 2000, false); }
void BM_Overlay2000ColdCache(benchmark::State& state) { Overlay(state, 2000, true); }

// The drawing the overlay goes with: the initial panel at each size, for the overhead's share.
void Drawing(benchmark::State& state, int32_t size)
{
    TScene scene;
    SetUpScene(scene, size);
    TPanelTexts texts;
    TFunctionLimits limits;
    TSweepParams params;
    ReadParameters(texts, scene.Draw, limits, params);
    for (auto _ : state) {
        RandomSeed = 0;
        DrawSurface(scene.Draw, limits, params, {});
        benchmark::DoNotOptimize(scene.Draw.Picture.Bytes.data());
    }
}
void BM_Drawing500(benchmark::State& state) { Drawing(state, 500); }
void BM_Drawing2000(benchmark::State& state) { Drawing(state, 2000); }

BENCHMARK(BM_Overlay500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Overlay500ColdCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Overlay2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Overlay2000ColdCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Drawing500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Drawing2000)->Unit(benchmark::kMillisecond);

} // namespace

namespace {
void BM_OpenFace(benchmark::State& state)
{
    for (auto _ : state) {
        TTextFace face;
        benchmark::DoNotOptimize(&face);
    }
}
BENCHMARK(BM_OpenFace)->Unit(benchmark::kMillisecond);
} // namespace
