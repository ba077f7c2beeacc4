// Animations used against themselves: signals while frames are encoded and written, runs killed while frames wait
// for their names, what dead runs left, the descriptors and the memory a process may have, names as long as the
// system allows and a folder moved while its frames are drawn. Whatever happens, what the program says is true,
// and nothing is left beside the frames.

#include <gtest/gtest.h>

#include <QImage>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <filesystem>
#include <random>
#include <set>

#include "child_process.h"
#include "tests/build_paths.h"
#include "tests/file_probe.h"

namespace {

using Clock = std::chrono::steady_clock;

TChildRun Velmora(std::vector<std::string> arguments, TChildOptions options = {})
{
    options.Arguments = std::move(arguments);
    return RunChild(VelmoraExecutable, options);
}

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Asked every 10 ms: true from Seconds after the child started.
std::function<bool(const std::string&, pid_t)> After(double seconds)
{
    return [seconds, start = std::optional<Clock::time_point>()](const std::string&, pid_t) mutable {
        if (!start) start = Clock::now();
        return std::chrono::duration<double>(Clock::now() - *start).count() >= seconds;
    };
}

// The same, once the child has its handler for Signal: a signal before it would end the child as it ends any.
std::function<bool(const std::string&, pid_t)> AfterItCatches(int signal, double seconds)
{
    return [signal, after = After(seconds)](const std::string& err, pid_t child) mutable {
        return after(err, child) && CatchesSignal(child, signal);
    };
}

double SecondsOf(const std::function<void()>& run)
{
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The hidden names of a folder: what a run left behind.
std::set<std::string> Hidden(const std::string& folder)
{
    std::set<std::string> hidden;
    for (const std::string& name : Names(folder))
        if (name[0] == '.') hidden.insert(name);
    return hidden;
}

// A process id that no process has now: a child's, once it is gone.
pid_t DeadProcess()
{
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

class HostileFrames : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "velmora_frames_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Path(const std::string& name) const { return folder + "/" + name; }

    std::string folder;
};

// A signal while the frames are encoded, joined or written: either nothing is replaced and the program says so,
// or everything is and it says that.
TEST_F(HostileFrames, ASignalWhileFramesAreEncodedOrWrittenReplacesNothingOrSaysSo)
{
    // Few cells in a large lossless frame: the encoder takes most of the time.
    MakeFile(Path("big.webp"), "old");
    TChildOptions encoding;
    encoding.Signal = SIGTERM;
    encoding.SignalWhen = AfterItCatches(SIGTERM, 1.0);
    const std::vector<std::string> webp = {"--render",  Path("big.webp"), "--frames", "1",        "--size",
                                           "4096x4096", "--segm-x",       "2",        "--segm-y", "2",
                                           "--lossless"};
    const TChildRun encoded = Velmora(webp, encoding);
    EXPECT_EQ(encoded.Signal, SIGTERM);
    EXPECT_EQ(encoded.Err, "velmora: interrupted; nothing written\n");
    EXPECT_TRUE(ReadFile(Path("big.webp")) == "old") << "the WebP was replaced";
    EXPECT_EQ(Names(folder), std::set<std::string>{"big.webp"});

    // Frame files, signalled at any moment of the run.
    const std::vector<std::string> files = {
        "--render", Path("k%d.ppm"), "--frames", "3",      "--size", "2048x2048", "--segm-x",
        "3",        "--segm-y",      "3",        "--jobs", "3"};
    const double whole = SecondsOf([&] { ASSERT_EQ(Velmora(files).Exit, 0); });
    const std::string newBytes = ReadFile(Path("k2.ppm"));
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> moment(0.0, whole);
    for (int run = 0; run < 12; ++run) {
        for (const char* frame : {"k0.ppm", "k1.ppm", "k2.ppm"}) MakeFile(Path(frame), "old");
        const double at = moment(random);
        TChildOptions options;
        options.Signal = SIGTERM;
        options.SignalWhen = AfterItCatches(SIGTERM, at);
        const TChildRun ended = Velmora(files, options);
        const std::string trace = "seed " + std::to_string(seed) + ", signalled after " + std::to_string(at) + " s";
        const bool replaced = ReadFile(Path("k2.ppm")) == newBytes;
        for (const char* frame : {"k0.ppm", "k1.ppm"})
            EXPECT_EQ(ReadFile(Path(frame)) == "old", !replaced) << trace << ": all frames or none";
        if (ended.Err == "velmora: interrupted; nothing written\n") EXPECT_FALSE(replaced) << trace;
        else EXPECT_TRUE(replaced) << trace << ": " << ended.Err;
        EXPECT_TRUE(Hidden(folder).empty()) << trace;
    }
}

// SIGKILL cannot be caught: frames that wait for their names have none, so nothing is left; and what a run that
// died left under hidden names (where a file system has no unnamed files) is removed by the next run, but only
// what a dead run of the program made for these frames.
TEST_F(HostileFrames, AKilledRunLeavesNothingAndTheNextRunRemovesWhatDeadRunsLeft)
{
    const std::vector<std::string> arguments = {"--render", Path("f%04d.png"), "--frames", "60",     "--size",
                                                "400x300",  "--turn",          "90",       "--jobs", "2"};
    const double whole = SecondsOf([&] { ASSERT_EQ(Velmora(arguments).Exit, 0); });
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> moment(0.0, whole * 0.9);
    for (int run = 0; run < 8; ++run) {
        // Into an empty folder: a frame that replaces an older file passes through a hidden name for a moment
        // (a file system links a new name, it cannot link over one), which the next run removes, as below.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        const double at = moment(random);
        TChildOptions options;
        options.Signal = SIGKILL;
        options.SignalWhen = After(at);
        const TChildRun killed = Velmora(arguments, options);
        EXPECT_TRUE(Hidden(folder).empty()) << "seed " << seed << ", killed after " << at << " s";
    }

    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    const std::string dead = std::to_string(DeadProcess()), alive = std::to_string(getpid());
    const std::set<std::string> kept = {
        ".f0003.png." + alive + "-0.tmp", // a run that still goes on
        ".notes.txt." + dead + "-0.tmp",  // not a frame of these
        ".f0003.png.x" + dead + "-0.tmp", // not a name the program makes
        ".f03.png." + dead + "-0.tmp",    // fewer digits than the frames have
    };
    const std::set<std::string> removed = {".f0003.png." + dead + "-0.tmp", ".f0012.png." + dead + "-7.tmp"};
    for (const std::set<std::string>* names : {&kept, &removed})
        for (const std::string& name : *names) MakeFile(Path(name), "left");
    ASSERT_EQ(symlink("/dev/null", Path(".f0004.png." + dead + "-0.tmp").c_str()), 0); // not a regular file
    ASSERT_EQ(Velmora(Joined(arguments, {"--frame-range", "0:1"})).Exit, 0);
    std::set<std::string> expected = kept;
    expected.insert(".f0004.png." + dead + "-0.tmp");
    EXPECT_EQ(Hidden(folder), expected);
}

// The descriptors a process may open limit the frames in flight and those waiting for their names, not the run.
TEST_F(HostileFrames, ManyJobsAndFramesFitTheDescriptorsTheProcessMayOpen)
{
    for (const rlim_t limit : {rlim_t{64}, rlim_t{1024}}) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        TChildOptions options;
        options.OpenFilesLimit = limit;
        const TChildRun run = Velmora({"--render", Path("f%d.ppm"), "--frames", "700", "--jobs", "1024", "--size",
                                       "24x16", "--segm-x", "3", "--segm-y", "3"},
                                      options);
        EXPECT_EQ(run.Exit, 0) << limit << ": " << run.Err;
        EXPECT_EQ(Names(folder).size(), 700u) << limit;
        EXPECT_TRUE(Hidden(folder).empty()) << limit;
    }
}

// Under a limit of memory (ulimit -v here) the frames in flight are as many as it holds; a frame that cannot have
// its memory says so in words, and nothing is written.
TEST_F(HostileFrames, TheFramesInFlightFitTheMemoryAndAFrameWithoutMemorySaysSo)
{
    // Room for one frame and the threads' stacks and heaps of a machine with many CPUs; two frames at once would
    // need twice as much.
    TChildOptions limited;
    limited.AddressSpaceLimit = rlim_t{2048} << 20;
    const std::vector<std::string> large = {"--size", "8192x8192", "--aa", "2", "--segm-x", "2", "--segm-y", "2"};
    // Frame files and a WebP count their frames in flight alike; the frame files are the quicker to write.
    const TChildRun fits =
        Velmora(Joined({"--render", Path("h%d.ppm"), "--frames", "2", "--jobs", "2"}, large), limited);
    EXPECT_EQ(fits.Exit, 0) << fits.Err;
    EXPECT_EQ(fits.Err, "");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    limited.AddressSpaceLimit = rlim_t{700} << 20;
    for (const std::string out : {"h%d.ppm", "h.webp"}) {
        const TChildRun run = Velmora(Joined({"--render", Path(out), "--frames", "2"}, large), limited);
        EXPECT_EQ(run.Exit, 1) << out;
        EXPECT_NE(run.Err.find("out of memory"), std::string::npos) << run.Err;
        EXPECT_EQ(run.Err.find("bad_alloc"), std::string::npos) << run.Err;
        EXPECT_TRUE(Names(folder).empty()) << out;
    }

    // Assembling large frames: the frames read and encoded at once are as many as the memory holds.
    ASSERT_EQ(Velmora({"--render", Path("a%d.png"), "--frames", "4", "--size", "8192x4096", "--segm-x", "2", "--segm-y",
                       "2", "--turn", "20"})
                  .Exit,
              0);
    limited.AddressSpaceLimit = rlim_t{450} << 20;
    const TChildRun assembled = Velmora(
        {"--assemble", Path("all.webp"), Path("a0.png"), Path("a1.png"), Path("a2.png"), Path("a3.png"), "--jobs", "4"},
        limited);
    EXPECT_EQ(assembled.Exit, 0) << assembled.Err;
    EXPECT_TRUE(std::filesystem::exists(Path("all.webp")));
}

// Frame files whose whole names are as long as the system allows are written like any others.
TEST_F(HostileFrames, FramesWhoseNamesAreAsLongAsTheSystemAllowsAreWritten)
{
    std::string path = folder;
    std::size_t nameLength = 0; // what is left of the path's 4095 bytes after the folders and a slash
    while ((nameLength = PATH_MAX - 2 - path.size()) > 30) {
        path += "/" + std::string(std::min<std::size_t>(255, nameLength - 21), 'd');
        ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    }
    // "n...n%d.png" for frames 0 to 2: one digit each, a name of the whole 4095 bytes.
    const std::string pattern = path + "/" + std::string(nameLength - 5, 'n') + "%d.png";
    ASSERT_EQ(pattern.size() - 1, static_cast<std::size_t>(PATH_MAX - 1));
    MakeFile(path + "/" + std::string(nameLength - 5, 'n') + "1.png", "old");
    const TChildRun run = Velmora({"--render", pattern, "--frames", "3", "--size", "40x30"});
    EXPECT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(Names(path).size(), 3u);
    EXPECT_TRUE(Hidden(path).empty());
    EXPECT_NE(ReadFile(path + "/" + std::string(nameLength - 5, 'n') + "1.png"), "old");
}

// The folder of the frames moved while they are drawn: they go where the folder went, all of them or none,
// and nothing hidden is left in it.
TEST_F(HostileFrames, AFolderMovedDuringTheRunHoldsAllFramesOrNoneAndNothingHidden)
{
    const std::string out = Path("out"), moved = Path("moved");
    // Long enough that the folder is moved while frames are drawn, however fast the machine.
    const std::vector<std::string> arguments = {"--render", out + "/f%03d.ppm", "--frames", "1200",   "--size",
                                                "300x200",  "--turn",           "90",       "--jobs", "2"};
    for (const double at : {0.05, 0.2}) {
        std::filesystem::remove_all(out);
        std::filesystem::remove_all(moved);
        ASSERT_EQ(mkdir(out.c_str(), 0700), 0);
        TChildOptions options;
        // Never a signal: the folder is moved once, part of the way through.
        options.Signal = SIGTERM;
        options.SignalWhen = [when = After(at), done = false, &out, &moved](const std::string& err,
                                                                            pid_t child) mutable {
            if (!done && when(err, child)) done = std::rename(out.c_str(), moved.c_str()) == 0;
            return false;
        };
        const TChildRun run = Velmora(arguments, options);
        ASSERT_TRUE(std::filesystem::exists(moved)) << at << ": " << run.Err;
        EXPECT_TRUE(Hidden(moved).empty()) << at << ": " << run.Err;
        const std::size_t frames = Names(moved).size();
        EXPECT_TRUE(frames == 0 || frames == 1200) << at << ": " << frames << " frames, " << run.Err;
        EXPECT_EQ(run.Exit == 0, frames == 1200) << at << ": " << run.Err;
    }
}

// What a recipe says wrongly is the recipe's fault, not the options': a frame beyond its frames, and a file that
// only starts like a WebP.
TEST_F(HostileFrames, ARecipesFrameBeyondItsFramesIsDamageAndAFalseWebPIsNamed)
{
    ASSERT_EQ(Velmora({"--render", Path("f%d.png"), "--frames", "3", "--size", "40x30"}).Exit, 0);
    QImage frame(QString::fromStdString(Path("f1.png")));
    const QString recipe = frame.text("Velmora recipe");
    ASSERT_TRUE(recipe.contains("frame: 1\n")) << recipe.toStdString();
    frame.setText("Velmora recipe", QString(recipe).replace("frame: 1\n", "frame: 7\n"));
    ASSERT_TRUE(frame.save(QString::fromStdString(Path("seven.png"))));
    const TChildRun seven = Velmora({"--render", Path("o.png"), "--recipe", Path("seven.png")});
    EXPECT_EQ(seven.Exit, 1);
    EXPECT_EQ(seven.Err, "velmora: the recipe in " + Path("seven.png") +
                             " is damaged: \"frame\" 7 goes beyond the last frame, 2\n");
    // Given on the command line, the same frame is the options' mistake.
    const TChildRun given = Velmora({"--render", Path("o.png"), "--recipe", Path("f1.png"), "--frame", "7"});
    EXPECT_EQ(given.Exit, 64);
    EXPECT_EQ(given.Err.rfind("velmora: --frame 7 goes beyond the last frame, 2\n", 0), 0u) << given.Err;

    MakeFile(Path("x.webp"), std::string("RIFF\x04\0\0\0WEBPjunk", 16));
    const TChildRun webp = Velmora({"--render", Path("o.png"), "--recipe", Path("x.webp")});
    EXPECT_EQ(webp.Exit, 1);
    EXPECT_EQ(webp.Err, "velmora: " + Path("x.webp") + " is not a WebP file\n");
    EXPECT_FALSE(std::filesystem::exists(Path("o.png")));
}

} // namespace
