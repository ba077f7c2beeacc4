// Writing the picture as PNG: what a render spends after the drawing, on the default picture, on the noisier one
// of 300 x 300 segments and on pictures of 2000 x 2000 and 8000 x 8000 pixels, on one thread and on as many as
// find a CPU (the bytes are the same).

#include <benchmark/benchmark.h>

#include <string>

#include "app/draw/surface_sweep.h"
#include "app/image_io/picture_png.h"
#include "bench/segments_panel.h"

namespace {

// Segments goes to the panel reader as text and sets the grid, while side sets the picture's width
// and height in pixels. The image must be prepared at that size before the sweep paints into it.
// The picture is copied out, since the panel that owns it ends with the call.
TPicture DrawnPicture(const char* segments, int32_t side = 500)
{
    TSegmentsPanel panel;
    ReadSegmentsPanel(segments, panel);
    panel.Draw.PrepareImage(side, side);
    DrawSurface(panel.Draw, panel.Limits, panel.Params, TSweepOptions{});
    return panel.Draw.Picture;
}

// Threads 0: as many as find a CPU.
void Encode(benchmark::State& state, const TPicture& picture, int32_t threads = 0)
{
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The vector is made and freed within the iteration, so its allocation and release are
        // timed along with the encoding.
        const std::vector<uint8_t> png =
            threads > 0 ? EncodePicturePngOn(picture, {}, threads) : EncodePicturePng(picture);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["bytes a pixel"] = static_cast<double>(bytes) / picture.Width / picture.Height;
    // The library multiplies this value by the iterations and divides by the time: an 8000 x 8000
    // picture counts 64, so one encoded in 2 s reads 32 Mpx/s.
    state.counters["Mpx/s"] = benchmark::Counter(static_cast<double>(picture.Width) * picture.Height / 1e6,
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

const TPicture& Picture(const std::string& segments, int32_t side)
{
    // The first call draws all four pictures, whichever one it asks for, so even a run filtered to
    // a small picture waits for the 8000 x 8000 drawing. This happens while Encode's argument is
    // evaluated, before its timed loop. Later calls return references to the same pictures, which
    // live until the program ends.
    static const TPicture small = DrawnPicture("30"), noisy = DrawnPicture("300"), large = DrawnPicture("300", 2000),
                          huge = DrawnPicture("300", 8000);
    // The side is tested first, so segments count only for the 500 pixel pictures: "30" with 2000
    // would still give the 300 segment one. A side without a picture of its own falls back to 500.
    return side == 8000 ? huge : side == 2000 ? large : segments == "300" ? noisy : small;
}

void BM_EncodeDefaultPicture(benchmark::State& state) { Encode(state, Picture("30", 500)); }
void BM_Encode300x300Picture(benchmark::State& state) { Encode(state, Picture("300", 500)); }
void BM_EncodeDefaultPictureOnOneThread(benchmark::State& state) { Encode(state, Picture("30", 500), 1); }
void BM_Encode2000PictureOnOneThread(benchmark::State& state) { Encode(state, Picture("300", 2000), 1); }
void BM_Encode2000Picture(benchmark::State& state) { Encode(state, Picture("300", 2000)); }
void BM_Encode2000PictureOnFifteenThreads(benchmark::State& state) { Encode(state, Picture("300", 2000), 15); }
void BM_Encode8000PictureOnFifteenThreads(benchmark::State& state) { Encode(state, Picture("300", 8000), 15); }
void BM_Encode8000PictureOnOneThread(benchmark::State& state) { Encode(state, Picture("300", 8000), 1); }
void BM_Encode8000PictureOnTwoThreads(benchmark::State& state) { Encode(state, Picture("300", 8000), 2); }
void BM_Encode8000Picture(benchmark::State& state) { Encode(state, Picture("300", 8000)); }

// Wall time is what counts here: the default CPU time covers the main thread alone and would miss
// work done on other threads, which would inflate Mpx/s.
BENCHMARK(BM_EncodeDefaultPicture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Encode300x300Picture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EncodeDefaultPictureOnOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Encode2000PictureOnOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Encode2000Picture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Encode2000PictureOnFifteenThreads)->Unit(benchmark::kMillisecond)->UseRealTime();
// A fixed count replaces the library's search for a long enough run, which would encode this large
// picture more often.
BENCHMARK(BM_Encode8000PictureOnFifteenThreads)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Encode8000PictureOnOneThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Encode8000PictureOnTwoThreads)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Encode8000Picture)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
