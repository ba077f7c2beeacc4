// Throughput of the noisy triangle fill in filled pixels per second.

#include <benchmark/benchmark.h>

#include "raster/rasterizer.h"

namespace {

// Fills a small and a large triangle repeatedly in a 500 x 500 picture, each with the last flag
// off and on. One flat fill before the timed loop gives the pixel count that turns iterations into
// a rate.
struct TTriangle {
    TPixelPoint A, B, C;
};

// Half the cross product of two sides gives its area, (10 * 10 - 2 * 4) / 2 = 46 pixels against
// 42600 for the large one, so the cost per call weighs far more here.
constexpr TTriangle SmallTriangle{{100, 100}, {110, 104}, {102, 110}};
constexpr TTriangle LargeTriangle{{100, 100}, {400, 180}, {160, 400}};

// The pixels one fill covers, counted from a flat fill over an empty picture.
int64_t FilledPixels(const TTriangle& t)
{
    TPicture picture;
    PreparePicture(picture, 500, 500);
    ClearPicture(picture, 0, 0, 0);
    uint32_t generator = 0;
    // The third colour value, 3, lands in a covered pixel's first byte, which clearing left at 0;
    // the count tests that byte.
    FillTriangle(picture, generator, t.A, t.B, t.C, 1, 2, 3, 0, false);
    int64_t count = 0;
    for (int32_t y = 0; y < 500; ++y)
        for (int32_t x = 0; x < 500; ++x) count += picture.Row(y)[3 * x] == 3 ? 1 : 0;
    return count;
}

void FillTriangle(benchmark::State& state, TTriangle t, bool disp)
{
    TPicture picture;
    PreparePicture(picture, 500, 500);
    ClearPicture(picture, 255, 255, 230);
    uint32_t generator = 0;
    const int64_t pixels = FilledPixels(t);
    for (auto _ : state) {
        // The enclosing function hides the rasterizer's fill of the same name; argument-dependent
        // lookup through the picture still finds it.
        FillTriangle(picture, generator, t.A, t.B, t.C, 143, 235, 255, 20, disp);
        benchmark::DoNotOptimize(picture.Bytes.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(pixels);
    state.counters["pixels_per_second"] =
        benchmark::Counter(static_cast<double>(pixels * state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(FillTriangle, small, SmallTriangle, false);
BENCHMARK_CAPTURE(FillTriangle, small_dispersed, SmallTriangle, true);
BENCHMARK_CAPTURE(FillTriangle, large, LargeTriangle, false);
BENCHMARK_CAPTURE(FillTriangle, large_dispersed, LargeTriangle, true);

} // namespace
