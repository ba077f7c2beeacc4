// The drawing on one thread and on two, paired: each iteration draws the same panel both ways, in turn first, so
// the load of the machine changes under both alike. The counters are the medians of each way, the ratio of the
// medians and the median of the iterations' ratios (two threads' time over one thread's; below 1 two are faster).
// The first argument is the grid's segments each way, the second how many busy loops run beside the drawing, as
// other programs keep CPUs busy on a loaded machine, the third whether the second thread is used always (1) or
// where it pays (0, as the command line draws).
//
//   paired_threads_bench --benchmark_filter='Paired/300/2/0'    two busy loops beside 300 x 300
//   paired_threads_bench --benchmark_filter='Paired/.*/0/1'     where a second thread starts to pay
//
// Busy loops of other programs (another session) weigh differently from the loops of this program, since the
// system shares the CPUs out by session first: run the benchmark with no loops of its own beside
//   setsid sh -c 'while :; do :; done' &   (twice)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/draw/surface_sweep.h"
#include "app/draw/two_thread_drawing.h"
#include "bench/segments_panel.h"

namespace {

// Loops that keep a CPU busy each while they live.
class TBusyLoops {
public:
    explicit TBusyLoops(int64_t count)
    {
        for (int64_t i = 0; i < count; ++i)
            loops_.emplace_back([this] {
                uint64_t spins = 0;
                while (!stop_.load(std::memory_order_relaxed)) benchmark::DoNotOptimize(++spins);
            });
    }
    ~TBusyLoops()
    {
        stop_ = true;
        for (std::thread& loop : loops_) loop.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> loops_;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

using TDrawFunction = TSweepResult (*)(TDraw3D&, const TFunctionLimits&, const TSweepParams&, const TSweepOptions&);

// Milliseconds of one drawing of the panel.
double TimeDrawing(TSegmentsPanel& panel, TDrawFunction drawFunction, const TSweepOptions& options)
{
    const auto start = std::chrono::steady_clock::now();
    drawFunction(panel.Draw, panel.Limits, panel.Params, options);
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(panel.Draw.Picture.Bytes.data());
    return std::chrono::duration<double, std::milli>(end - start).count();
}

void BM_Paired(benchmark::State& state)
{
    TSegmentsPanel panel;
    const std::string segments = std::to_string(state.range(0));
    ReadSegmentsPanel(segments.c_str(), panel);
    TSweepOptions one, two;
    if (state.range(2)) two.SecondThread = TSweepOptions::TSecondThread::Always;
    // The grid position stays put under AfterRow while the second thread works out the cells on its own copy.
    double firstRowY = 0;
    int rowsSeen = 0;
    bool rowsMoved = false;
    two.AfterRow = [&] {
        if (rowsSeen++ == 0) firstRowY = panel.Draw.VarY;
        else rowsMoved = rowsMoved || panel.Draw.VarY != firstRowY;
    };
    int secondThreadUsed = 0;
    const TBusyLoops busy(state.range(1));
    std::vector<double> oneTimes, twoTimes, ratios;
    bool oneFirst = true;
    for (auto _ : state) {
        double oneTime = 0, twoTime = 0;
        if (oneFirst) oneTime = TimeDrawing(panel, DrawSurface, one);
        rowsSeen = 0;
        rowsMoved = false;
        twoTime = TimeDrawing(panel, DrawSurfaceInTwoThreads, two);
        secondThreadUsed += !rowsMoved;
        if (!oneFirst) oneTime = TimeDrawing(panel, DrawSurface, one);
        oneFirst = !oneFirst;
        oneTimes.push_back(oneTime);
        twoTimes.push_back(twoTime);
        ratios.push_back(twoTime / oneTime);
        state.SetIterationTime((oneTime + twoTime) / 1000);
    }
    state.counters["one_ms"] = Median(oneTimes);
    state.counters["two_ms"] = Median(twoTimes);
    state.counters["ratio_of_medians"] = Median(twoTimes) / Median(oneTimes);
    state.counters["median_ratio"] = Median(ratios);
    state.counters["second_thread_used"] = static_cast<double>(secondThreadUsed) / static_cast<double>(ratios.size());
}

// Fixed counts of pairs, so that the medians are of many pairs whatever the load.
BENCHMARK(BM_Paired)
    ->ArgsProduct({{300}, {0, 2, 3}, {0, 1}})
    ->Iterations(11)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paired)->Args({1000, 0, 0})->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paired)
    ->ArgsProduct({{10, 20, 30, 45, 63, 90, 127}, {0}, {1}})
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
