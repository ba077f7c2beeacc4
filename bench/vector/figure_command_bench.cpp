// The whole of "velmora --render OUT --segm-x 300 --segm-y 300 --axes --palette viridis" in-process for a PDF and
// an SVG OUT, against the same PNG: the drawing far cells first, its 90601 cells taken as polygons, the overlay
// planned, and the figure written and put in place (in /dev/shm, so the disk is not measured). The file's size is
// reported as the counter "bytes".

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/cli/headless_commands.h"

namespace {

void FigureCommand(benchmark::State& state, const char* name)
{
    std::string folder = "/dev/shm/figure_command_bench_XXXXXX";
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = folder + "/" + name;
    std::vector<std::string> arguments = {"velmora", "--render", path,   "--segm-x",  "300",
                                          "--segm-y", "300",     "--axes", "--palette", "viridis"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    for (auto _ : state) {
        const std::optional<int> exit = RunHeadlessCommand(static_cast<int>(arguments.size()), argv.data(), out, err);
        if (exit != 0) {
            state.SkipWithError("velmora --render failed");
            break;
        }
    }
    struct stat written {};
    if (stat(path.c_str(), &written) == 0) state.counters["bytes"] = static_cast<double>(written.st_size);
    std::fclose(out);
    std::fclose(err);
    std::remove(path.c_str());
    rmdir(folder.c_str());
}

void BM_Figure300x300Pdf(benchmark::State& state) { FigureCommand(state, "figure.pdf"); }
void BM_Figure300x300Svg(benchmark::State& state) { FigureCommand(state, "figure.svg"); }
void BM_Figure300x300Png(benchmark::State& state) { FigureCommand(state, "figure.png"); }

BENCHMARK(BM_Figure300x300Pdf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Figure300x300Svg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Figure300x300Png)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
