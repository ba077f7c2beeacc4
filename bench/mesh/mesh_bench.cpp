// The mesh library's share of "velmora --mesh" on 1000 x 1000 cells closed into a solid: the cells handed over
// row by row as the drawing evaluates them (here a cheap polynomial, so the formula's time is left out), the file
// streamed to a temporary, the base and walls added and the file synced and put in place.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/mesh/mesh_builder.h"

namespace {

constexpr int Cells = 1000;

void FeedCells(TMeshBuilder& builder)
{
    const double step = 4.0 / Cells;
    auto value = [](double x, double y) { return 0.25 * x * y - 0.125 * x * x + 0.5 * y; };
    double y = -2.0;
    for (int row = 0; row < Cells; ++row) {
        double x = -2.0;
        for (int column = 0; column < Cells; ++column) {
            TMeshCell cell;
            const double x1 = x + step, y2 = y + step;
            cell[0] = {x, y, value(x, y), true};
            cell[1] = {x1, y, value(x1, y), true};
            cell[2] = {x1, y2, value(x1, y2), true};
            cell[3] = {x, y2, value(x, y2), true};
            AddMeshCell(builder, cell);
            x = x1;
        }
        EndMeshRow(builder);
        y = y + step;
    }
}

// Into /tmp, on the disk, so the sync before the rename waits for the disk; or into /dev/shm, in memory, which
// leaves the library's own time.
void WriteSolid(benchmark::State& state, TMeshFormat format, const char* name)
{
    std::string folder = state.range(0) ? "/dev/shm/mesh_bench_XXXXXX" : "/tmp/mesh_bench_XXXXXX";
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = folder + "/" + name;
    TMeshCounts counts;
    for (auto _ : state) {
        TMeshBuilder builder;
        TMeshOptions options;
        options.Format = format;
        options.SolidThickness = 0.5;
        std::string error;
        if (!StartMesh(builder, path, options, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        FeedCells(builder);
        if (!FinishMesh(builder, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        counts = MeshCounts(builder);
    }
    state.counters["triangles"] = static_cast<double>(counts.Triangles);
    std::remove(path.c_str());
    rmdir(folder.c_str());
}

void BM_Solid1000x1000Stl(benchmark::State& state) { WriteSolid(state, TMeshFormat::Stl, "solid.stl"); }
void BM_Solid1000x1000Ply(benchmark::State& state) { WriteSolid(state, TMeshFormat::Ply, "solid.ply"); }
void BM_Solid1000x1000Obj(benchmark::State& state) { WriteSolid(state, TMeshFormat::Obj, "solid.obj"); }

BENCHMARK(BM_Solid1000x1000Stl)->ArgName("in_memory")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Solid1000x1000Ply)->ArgName("in_memory")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Solid1000x1000Obj)->ArgName("in_memory")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
