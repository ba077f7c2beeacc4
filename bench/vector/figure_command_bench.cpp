// The whole of "velmora --render OUT --segm-x 300 --segm-y 300 --axes --palette viridis" in-process for a PDF and
// an SVG OUT, against the same PNG: the drawing far cells first, its 90601 cells taken as polygons, the overlay
// planned, and the figure written and put in place (in /dev/shm, so the disk is not measured). The file's size is
// reported as the counter "bytes".

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <string>

#include "bench/headless_run.h"

namespace {

void FigureCommand(benchmark::State& state, const char* name)
{
    const TBenchFolder folder("/dev/shm");
    if (!folder.Made()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = folder.Path(name);
    RunEachIteration(
        state, {"velmora", "--render", path, "--segm-x", "300", "--segm-y", "300", "--axes", "--palette", "viridis"});
    struct stat written {};
    if (stat(path.c_str(), &written) == 0) state.counters["bytes"] = static_cast<double>(written.st_size);
}

void BM_Figure300x300Pdf(benchmark::State& state) { FigureCommand(state, "figure.pdf"); }
void BM_Figure300x300Svg(benchmark::State& state) { FigureCommand(state, "figure.svg"); }
void BM_Figure300x300Png(benchmark::State& state) { FigureCommand(state, "figure.png"); }

BENCHMARK(BM_Figure300x300Pdf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Figure300x300Svg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Figure300x300Png)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
