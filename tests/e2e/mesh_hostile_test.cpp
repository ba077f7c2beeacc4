// velmora --mesh as a whole process against hostile use: a grid whose rows no memory holds, a signal in a long
// mesh, memory that runs out, recipes that are named pipes, and a full standard output. The file that was there
// stays as it was, and nothing is left beside it.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "child_process.h"
#include "tests/build_paths.h"
#include "tests/file_probe.h"

namespace {

// Enough for the program and a mesh of ordinary rows, far too little for one of the longest rows it builds.
constexpr rlim_t TightMemory = rlim_t{200} << 20;

TChildRun Velmora(std::vector<std::string> arguments, TChildOptions options = {})
{
    options.Arguments = std::move(arguments);
    // A mesh that grows without bound fails here rather than taking the machine's memory.
    if (options.AddressSpaceLimit == RLIM_INFINITY && !Sanitized) options.AddressSpaceLimit = rlim_t{2} << 30;
    return RunChild(VelmoraExecutable, options);
}

class MeshHostile : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "velmora_mesh_hostile_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        mesh = folder + "/old.stl";
        MakeFile(mesh, "as it was");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void ExpectAsItWas(const std::string& what)
    {
        EXPECT_EQ(ReadFile(mesh), "as it was") << what;
        EXPECT_EQ(Names(folder), (std::set<std::string>{"old.stl"})) << what;
    }

    std::string folder, mesh;
};

TEST_F(MeshHostile, AGridWhoseRowsNoMemoryHoldsIsRefusedAtOnce)
{
    const TChildRun run = Velmora({"--mesh", mesh, "--segm-x", "1e9", "--segm-y", "1e9"});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Err, "velmora: cannot write '" + mesh +
                           "': a row of the grid has more cells than a mesh's row holds (some 262144 segments, "
                           "--segm-x)\n");
    ExpectAsItWas("1e9 x 1e9");
}

TEST_F(MeshHostile, ASignalEndsAMeshOfTheLongestRowsLeavingTheFileAsItWas)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        TChildOptions options;
        options.Signal = signal;
        // Once the bar has shown rows done: the signal comes in the middle of a row of the longest kind. (The
        // terminal ends a line with "\r\n".)
        options.ErrOnTerminal = true;
        options.SignalWhen = [](const std::string& err, pid_t) { return err.find(" rows, ") != std::string::npos; };
        const TChildRun run = Velmora({"--mesh", mesh, "--segm-x", "262144", "--segm-y", "1e9"}, options);
        EXPECT_EQ(run.Signal, signal);
        EXPECT_TRUE(run.Err.ends_with("\r\033[Kvelmora: interrupted; nothing written\r\n")) << run.Err;
        ExpectAsItWas(strsignal(signal));
    }
}

TEST_F(MeshHostile, MemoryThatRunsOutIsSaidInWords)
{
    if (Sanitized) GTEST_SKIP() << "a sanitizer's shadow memory takes more than the limit";
    TChildOptions options;
    options.AddressSpaceLimit = TightMemory;
    const TChildRun small = Velmora({"--mesh", folder + "/small.stl", "--segm-x", "200"}, options);
    EXPECT_EQ(small.Exit, 0) << small.Err;
    std::filesystem::remove(folder + "/small.stl");
    const TChildRun run = Velmora({"--mesh", mesh, "--segm-x", "262144", "--segm-y", "100"}, options);
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Err, "velmora: out of memory; nothing written\n");
    ExpectAsItWas("out of memory");
}

TEST_F(MeshHostile, ARecipeThatIsANamedPipeIsNotWaitedFor)
{
    for (const char* name : {"/pipe.obj", "/pipe.ply", "/pipe.stl"}) {
        const std::string pipe = folder + name;
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        const std::string err = "velmora: '" + pipe + "': not a regular file\n";
        const TChildRun meshed = Velmora({"--mesh", mesh, "--recipe", pipe});
        EXPECT_EQ(meshed.Exit, 1) << name;
        EXPECT_EQ(meshed.Err, err);
        const TChildRun rendered = Velmora({"--render", folder + "/out.png", "--recipe", pipe});
        EXPECT_EQ(rendered.Exit, 1) << name;
        EXPECT_EQ(rendered.Err, err);
        std::filesystem::remove(pipe);
        ExpectAsItWas(name);
    }
}

// The counts on standard output are the command's result: a mesh whose result cannot be told is not written.
TEST_F(MeshHostile, AFullStandardOutputLeavesTheFileAsItWas)
{
    for (const char* options : {"", "--solid"}) {
        TChildOptions full;
        full.OutFile = "/dev/full";
        std::vector<std::string> arguments = {"--mesh", mesh};
        if (*options) arguments.insert(arguments.end(), {options, "1"});
        const TChildRun run = Velmora(arguments, full);
        EXPECT_EQ(run.Exit, 1);
        EXPECT_EQ(run.Err, "velmora: cannot write to standard output: No space left on device\n");
        ExpectAsItWas(options);
    }
    const TChildRun told = Velmora({"--mesh", mesh});
    EXPECT_EQ(told.Exit, 0);
    EXPECT_NE(ReadFile(mesh), "as it was");
}

} // namespace
