// The whole of "velmora --mesh OUT --segm-x 1000 --segm-y 1000 --solid 1" in-process: the panel read, the
// formula evaluated at every corner as the drawing evaluates it, the cells swept into the mesh and the solid's
// file written and put in place. The goal is at most 1 s on an idle machine; the file goes to /tmp (on the disk,
// synced before the rename) or to /dev/shm (in memory).

#include <benchmark/benchmark.h>

#include "bench/headless_run.h"

namespace {

void MeshCommand(benchmark::State& state, const char* name)
{
    const TBenchFolder folder(state.range(0) ? "/dev/shm" : "/tmp");
    if (!folder.Made()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    RunEachIteration(state,
                     {"velmora", "--mesh", folder.Path(name), "--segm-x", "1000", "--segm-y", "1000", "--solid", "1"});
}

void BM_MeshCommand1000x1000SolidStl(benchmark::State& state) { MeshCommand(state, "solid.stl"); }
void BM_MeshCommand1000x1000SolidPly(benchmark::State& state) { MeshCommand(state, "solid.ply"); }
void BM_MeshCommand1000x1000SolidObj(benchmark::State& state) { MeshCommand(state, "solid.obj"); }

BENCHMARK(BM_MeshCommand1000x1000SolidStl)
    ->ArgName("in_memory")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_MeshCommand1000x1000SolidPly)
    ->ArgName("in_memory")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_MeshCommand1000x1000SolidObj)
    ->ArgName("in_memory")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
