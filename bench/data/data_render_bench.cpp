// The whole of "velmora --render OUT.png --data FILE" in-process for a 1000 x 1000 matrix (about 19 MB of text):
// the file read, hashed and packed as far as a recipe would carry it, the million cells drawn and the picture
// written; beside it the same grid from the formula, "--segm-x 999 --segm-y 999", so that the data's own part
// shows. Both views see the whole surface at the same size in the picture.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/data/bump_matrix.h"
#include "bench/headless_run.h"

namespace {

const TBenchFolder& Folder()
{
    static const TBenchFolder folder("/tmp");
    return folder;
}

// The heights of the default formula over the default limits, 1000 a side, as a matrix with its x row and y column.
std::string MatrixFile()
{
    const std::string path = Folder().Path("grid.csv");
    WriteBumpMatrix(path);
    return path;
}

void BM_RenderData1000x1000(benchmark::State& state)
{
    static const std::string data = MatrixFile();
    RunEachIteration(state, {"velmora", "--render", Folder().Path("data.png"), "--data", data, "--seed", "0"});
}

void BM_RenderFormula1000x1000(benchmark::State& state)
{
    RunEachIteration(state, {"velmora", "--render", Folder().Path("formula.png"), "--segm-x", "999", "--segm-y", "999",
                             "--seed", "0"});
}

BENCHMARK(BM_RenderData1000x1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFormula1000x1000)->Unit(benchmark::kMillisecond);

} // namespace
