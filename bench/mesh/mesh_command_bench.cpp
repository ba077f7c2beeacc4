// The whole of "velmora --mesh OUT --segm-x 1000 --segm-y 1000 --solid 1" in-process: the panel read, the
// formula evaluated at every corner as the drawing evaluates it, the cells swept into the mesh and the solid's
// file written and put in place. The goal is at most 1 s on an idle machine; the file goes to /tmp (on the disk,
// synced before the rename) or to /dev/shm (in memory).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/cli/headless_commands.h"

namespace {

void MeshCommand(benchmark::State& state, const char* name)
{
    std::string folder = state.range(0) ? "/dev/shm/mesh_command_bench_XXXXXX" : "/tmp/mesh_command_bench_XXXXXX";
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = folder + "/" + name;
    std::vector<std::string> arguments = {"velmora",  "--mesh", path,      "--segm-x", "1000",
                                          "--segm-y", "1000",   "--solid", "1"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    for (auto _ : state) {
        const std::optional<int> exit = RunHeadlessCommand(static_cast<int>(arguments.size()), argv.data(), out, err);
        if (exit != 0) {
            state.SkipWithError("velmora --mesh failed");
            break;
        }
    }
    std::fclose(out);
    std::fclose(err);
    std::remove(path.c_str());
    rmdir(folder.c_str());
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
