// An animation of 72 noisy 500 x 500 frames written as WebP, lossy at quality 75 and lossless, on one thread and
// on two: what encoding costs a turntable, and how it spreads over the CPUs. Noise is the hardest picture for
// the encoder, so these are upper bounds of a drawn surface's cost.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include "app/motion/animation_files.h"

namespace {

constexpr int32_t FrameCount = 72;
constexpr int32_t Side = 500;

TPicture NoisyFrame(int32_t frame)
{
    TPicture picture;
    PreparePicture(picture, Side, Side);
    uint32_t state = static_cast<uint32_t>(frame) * 2654435761u + 1u;
    for (int32_t y = 0; y < Side; ++y)
        for (int32_t x = 0; x < 3 * Side; ++x) {
            state = state * 134775813u + 1u;
            picture.Row(y)[x] = static_cast<uint8_t>(state >> 24);
        }
    return picture;
}

void WriteNoisyAnimation(benchmark::State& state, bool lossless)
{
    const int32_t jobs = static_cast<int32_t>(state.range(0));
    const std::string target = "/tmp/velmora-webp-bench-" + std::to_string(getpid()) + ".webp";
    const TDrawFrame draw = [](int32_t frame) -> TMadeFrame<TPicture> { return NoisyFrame(frame); };
    const TWebPAnimationJob job{0, FrameCount - 1, jobs, {lossless, 75.0f}, 40, "bench"};
    for (auto _ : state) {
        TAtomicFile file;
        std::string reason;
        if (!file.Open(target, reason) || WriteWebPAnimation(file, job, draw)) {
            state.SkipWithError("the animation was not written");
            break;
        }
    }
    unlink(target.c_str());
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(FrameCount) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void BM_NoisyAnimationLossyQ75(benchmark::State& state) { WriteNoisyAnimation(state, false); }
void BM_NoisyAnimationLossless(benchmark::State& state) { WriteNoisyAnimation(state, true); }

BENCHMARK(BM_NoisyAnimationLossyQ75)->Arg(1)->Arg(2)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoisyAnimationLossless)->Arg(1)->Arg(2)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
