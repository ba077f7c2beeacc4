#pragma once
// What the benchmarks of whole commands share: a folder of their own for what the command writes, and the command
// run in the process at every iteration, its output and messages into files of their own.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/cli/headless_commands.h"

// A new folder under Parent (/tmp on the disk, /dev/shm in memory), removed with what it holds at the end.
class TBenchFolder {
public:
    explicit TBenchFolder(const std::string& Parent)
    {
        std::string pattern = Parent + "/velmora_bench_XXXXXX";
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    TBenchFolder(const TBenchFolder&) = delete;
    TBenchFolder& operator=(const TBenchFolder&) = delete;
    ~TBenchFolder()
    {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }

    bool Made() const { return !path_.empty(); }
    std::string Path(const std::string& Name) const { return path_ + "/" + Name; }

private:
    std::string path_;
};

// Arguments (the program's name first) run as velmora runs them, once an iteration; a run that fails ends the
// benchmark with an error.
inline void RunEachIteration(benchmark::State& State, std::vector<std::string> Arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : Arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    for (auto _ : State)
        if (RunHeadlessCommand(static_cast<int>(Arguments.size()), argv.data(), out, err) != 0) {
            State.SkipWithError(("velmora " + Arguments[1] + " failed").c_str());
            break;
        }
    std::fclose(out);
    std::fclose(err);
}
