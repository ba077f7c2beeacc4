// The parts of "velmora --render OUT --data FILE" that are not the painting, for a 1000 x 1000 matrix with its x row
// and y column (about 19 MB of text): the file read into a grid alone; read, hashed and packed for a recipe as the
// windows load it, waiting for the packing; the SHA-256 of its bytes alone; the walk over its cells without a
// painter; and the whole command with a palette, whose heights span the data's. Run the same program built from
// before and after a change, turn by turn, and compare the medians.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/data/data_file.h"
#include "app/data/data_pack.h"
#include "app/draw/surface_sweep.h"
#include "app/panel/data_source.h"
#include "app/panel/read_parameters.h"
#include "bench/data/bump_matrix.h"
#include "bench/headless_run.h"

namespace {

const TBenchFolder& Folder()
{
    static const TBenchFolder folder("/tmp");
    return folder;
}

// The heights of a bump with a little noise, 1000 a side, every number in its shortest form.
const std::string& MatrixFile()
{
    static const std::string path = [] {
        const std::string file = Folder().Path("grid.csv");
        WriteBumpMatrix(file);
        return file;
    }();
    return path;
}

std::size_t FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return static_cast<std::size_t>(in.tellg());
}

void BM_ReadDataFile1000x1000(benchmark::State& state)
{
    const std::string& path = MatrixFile();
    for (auto _ : state) {
        TDataGrid grid;
        if (ReadDataFile(path, {}, grid)) state.SkipWithError("the matrix did not read");
        benchmark::DoNotOptimize(grid.Z.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileBytes(path)));
}

void BM_LoadDataSource1000x1000(benchmark::State& state)
{
    const std::string& path = MatrixFile();
    for (auto _ : state) {
        TDataSource source{path, {}, {}};
        std::shared_ptr<TDataGrid> grid;
        if (LoadDataSource(source, 1.0, grid)) state.SkipWithError("the matrix did not load");
        benchmark::DoNotOptimize(grid.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileBytes(path)));
}

void BM_Sha256OfTheFile(benchmark::State& state)
{
    std::ifstream in(MatrixFile(), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) {
        TSha256 hash;
        AddToSha256(hash, bytes);
        benchmark::DoNotOptimize(Sha256Hex(hash));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// The walk over the million cells of the data, each handed to a sink that only counts them: the drawing's working
// thread's part, without the painter's.
void BM_WalkDataCells1000x1000(benchmark::State& state)
{
    TSweepOptions options;
    auto grid = std::make_shared<TDataGrid>();
    if (ReadDataFile(MatrixFile(), {}, *grid)) state.SkipWithError("the matrix did not read");
    options.Drawing.Data = grid;
    int64_t cells = 0;
    TCellSink sink;
    sink.Cell = [&cells](const TCellCorners&) { ++cells; };
    sink.RowEnd = [] {};
    for (auto _ : state) {
        TDraw3D draw;
        TFunctionLimits limits;
        TSweepParams params;
        draw.PrepareImage(500, 500);
        if (ReadParameters(TPanelTexts{}, draw, limits, params)) state.SkipWithError("the panel did not read");
        SweepCells(draw, limits, params, options, sink);
    }
    benchmark::DoNotOptimize(cells);
    state.SetItemsProcessed(cells);
}

// The whole command in the process, with a palette, which spans the data's heights.
void BM_RenderData1000x1000WithPalette(benchmark::State& state)
{
    RunEachIteration(state, {"velmora", "--render", Folder().Path("palette.png"), "--data", MatrixFile(), "--palette",
                             "magma", "--seed", "0"});
}

BENCHMARK(BM_ReadDataFile1000x1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDataSource1000x1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sha256OfTheFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkDataCells1000x1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderData1000x1000WithPalette)->Unit(benchmark::kMillisecond);

} // namespace
