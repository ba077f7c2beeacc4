// One picture drawn by the whole program on one CPU, on two, on four, on eight and on every CPU this test may use:
// the painting, the heights worked out ahead and the encoding share themselves out over what they find, and the
// file is the same to the byte.

#include <gtest/gtest.h>

#include <sched.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "tests/build_paths.h"
#include "tests/file_probe.h"
#include "tests/temp_folder.h"

namespace {

// The CPUs this process may run on, in order.
std::vector<int> OwnCpus()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cpus;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
    return cpus;
}

// taskset's list of the first Count of them.
std::string FirstCpus(const std::vector<int>& cpus, std::size_t count)
{
    std::string list;
    for (std::size_t i = 0; i < count && i < cpus.size(); ++i) list += (i ? "," : "") + std::to_string(cpus[i]);
    return list;
}

TEST(CpuCount, AnyNumberOfCpusWritesTheSameFile)
{
    const std::vector<int> cpus = OwnCpus();
    ASSERT_FALSE(cpus.empty());
    const std::vector<std::vector<std::string>> scenes = {
        {"--size", "1600x1200", "--segm-x", "300", "--segm-y", "240"},
        {"--size", "1000x800", "--segm-x", "200", "--segm-y", "200", "--palette", "gray", "--ambient", "100", "--rough",
         "60"},
        {"--segm-x", "400", "--segm-y", "400", "--free-view", "--far-first", "--alfa", "200", "--disp", "--rough",
         "40"},
        {"--size", "2400x500", "--segm-x", "4", "--segm-y", "4", "--rough", "40"},
    };
    const TTempFolder temp{"velmora_cpus"};
    for (const std::vector<std::string>& scene : scenes) {
        std::string first;
        for (const std::size_t count : {std::size_t{1}, std::size_t{2}, std::size_t{4}, std::size_t{8}, cpus.size()}) {
            const std::string out = temp.Path() + "/" + std::to_string(count) + ".png";
            TChildOptions options;
            options.Arguments = {"-c", FirstCpus(cpus, count), VelmoraExecutable, "--render", out};
            options.Arguments.insert(options.Arguments.end(), scene.begin(), scene.end());
            const TChildRun run = RunChild("/usr/bin/taskset", options);
            ASSERT_EQ(run.Exit, 0) << run.Err;
            const std::string bytes = ReadFile(out);
            if (first.empty()) first = bytes;
            EXPECT_TRUE(bytes == first) << scene[1] << " on " << count << " CPUs";
        }
    }
}

} // namespace
