// Writing the picture as PNG: what a render spends after the drawing, on the default picture and on the noisier
// one of 300 x 300 segments.

#include <benchmark/benchmark.h>

#include "app/image_io/picture_png.h"
#include "app/draw/surface_sweep.h"
#include "bench/segments_panel.h"

namespace {

TPicture DrawnPicture(const char* segments)
{
    TSegmentsPanel panel;
    ReadSegmentsPanel(segments, panel);
    DrawSurface(panel.Draw, panel.Limits, panel.Params, TSweepOptions{});
    return panel.Draw.Picture;
}

void Encode(benchmark::State& state, const char* segments)
{
    const TPicture picture = DrawnPicture(segments);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> png = EncodePicturePng(picture);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_EncodeDefaultPicture(benchmark::State& state) { Encode(state, "30"); }
void BM_Encode300x300Picture(benchmark::State& state) { Encode(state, "300"); }

BENCHMARK(BM_EncodeDefaultPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encode300x300Picture)->Unit(benchmark::kMillisecond);

} // namespace
