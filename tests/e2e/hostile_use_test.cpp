// The program used against itself: closed standard streams, escape sequences in recipes and arguments, named
// pipes and standard input as recipes, a full standard output, another user in a sticky folder, and runs killed
// at any moment. Whatever happens, a good file stays good and nothing is left beside it.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include <sys/stat.h>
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

TChildRun Velmora(std::vector<std::string> arguments, TChildOptions options = {})
{
    options.Arguments = std::move(arguments);
    return RunChild(VelmoraExecutable, options);
}

// The options of a drawing that leaves cells out and says so on standard error.
const std::vector<std::string> WithHoles = {"--formula", "SQRT(X)", "--skip-undefined"};

std::vector<std::string> Render(const std::string& out, std::vector<std::string> options = {})
{
    options.insert(options.begin(), {"--render", out});
    return options;
}

class HostileUse : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "velmora_hostile_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        good = folder + "/good.png";
        ASSERT_EQ(Velmora(Render(good)).Exit, 0);
        goodBytes = ReadFile(good);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A copy of good.png whose recipe has "alfa" set to the recipe text Value (escaped as a recipe escapes it).
    std::string WithAlfa(const std::string& name, const QString& value)
    {
        QImage picture(QString::fromStdString(good));
        picture.setText("Velmora recipe",
                        picture.text("Velmora recipe").replace("alfa: 20\n", "alfa: " + value + "\n"));
        const std::string path = folder + "/" + name;
        EXPECT_TRUE(picture.save(QString::fromStdString(path)));
        return path;
    }

    std::string folder, good, goodBytes;
};

TEST_F(HostileUse, AClosedStandardStreamTakesNothingOfThePicture)
{
    const TChildRun open = Velmora(Render(folder + "/open.png", WithHoles));
    ASSERT_EQ(open.Exit, 0);
    ASSERT_EQ(open.Err, "velmora: left out 496 cells where the formula has no value\n");
    const std::string expected = ReadFile(folder + "/open.png");
    for (const std::vector<int>& closed : std::vector<std::vector<int>>{{2}, {1}, {0}, {0, 1, 2}}) {
        TChildOptions options;
        options.Closed = closed;
        const TChildRun run = Velmora(Render(good, WithHoles), options);
        EXPECT_EQ(run.Exit, 0) << closed.size();
        EXPECT_EQ(ReadFile(good), expected) << closed.size(); // not a byte of a message in it
        EXPECT_EQ(Names(folder), (std::set<std::string>{"good.png", "open.png"}));
    }
}

TEST_F(HostileUse, ControlCharactersFromFilesAndArgumentsAreShownEscaped)
{
    const std::string recipe = WithAlfa("hostile.png", "\\x1b]0;PWNED\\x07\\x1b[31mRED");
    struct Case {
        std::vector<std::string> arguments;
        int exit;
        std::string err;
    };
    const Case cases[] = {
        {Render(folder + "/out.png", {"--recipe", recipe}), 1,
         "velmora: the recipe in " + recipe +
             " is damaged: \"alfa\" is not a number: \\x1b]0;PWNED\\x07\\x1b[31mRED\n"},
        {Render(folder + "/missing\x1b[31m/out.png"), 1,
         "velmora: cannot write '" + folder + "/missing\\x1b[31m/out.png': No such file or directory\n"},
        {{"--rendr\x1b]0;X\x07"}, 64, "velmora: unknown option '--rendr\\x1b]0;X\\x07'"},
        {{"--eval", "X", "--x", "\x1b[2J"}, 64, "velmora: --x needs a number, not '\\x1b[2J'\n"},
        {Render(folder + "/out.png", {"--recipe", folder + "/\x9b" + "31m.png"}), 1,
         "velmora: cannot read " + folder + "/\\x9b31m.png: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        const TChildRun run = Velmora(c.arguments);
        EXPECT_EQ(run.Exit, c.exit) << c.err;
        EXPECT_EQ(run.Err.substr(0, c.err.size()), c.err);
        EXPECT_EQ(run.Err.find('\x1b'), std::string::npos) << run.Err;
    }
    // A text typed on the command line comes back in the panel's message the same way.
    const TChildRun typed = Velmora(Render(folder + "/out.png", {"--alfa", "\x1b[31m20"}));
    EXPECT_EQ(typed.Exit, 1);
    EXPECT_NE(typed.Err.find("\\x1b[31m20"), std::string::npos) << typed.Err;
    EXPECT_EQ(typed.Err.find('\x1b'), std::string::npos) << typed.Err;
}

TEST_F(HostileUse, ANamedPipeIsNotWaitedForAndStandardInputGivesARecipe)
{
    const std::string pipe = folder + "/pipe.png";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string drawn = folder + "/drawn.png";
    ASSERT_EQ(Velmora(Render(drawn, {"--formula", "X*Y", "--generator", "7", "--rough", "40"})).Exit, 0);
    const std::string recipeBytes = ReadFile(drawn);
    const std::size_t recipeAt = recipeBytes.find("Velmora recipe");
    ASSERT_NE(recipeAt, std::string::npos);
    MakeFile(folder + "/cut.png", recipeBytes.substr(0, recipeAt + 60));
    // Longer than any picture, without taking the disk: a PNG whose second chunk claims 2 GB, and a hole.
    const std::string huge = folder + "/huge.png";
    MakeFile(huge, recipeBytes.substr(0, 8 + 25) + std::string("\x7f\xff\xff\xff", 4) + "vpAg");
    ASSERT_EQ(truncate(huge.c_str(), (std::int64_t{1} << 30) + 1), 0);

    struct Case {
        std::string recipe, in;
        int exit;
        std::string err;
    };
    const Case cases[] = {
        {pipe, "", 1, "velmora: " + pipe + " is not a regular file\n"},
        {folder, "", 1, "velmora: " + folder + " is not a regular file\n"},
        {"-", drawn, 0, ""},
        {"-", "/dev/null", 1, "velmora: standard input is not a PNG picture\n"},
        {"-", folder + "/cut.png", 1, "velmora: standard input is damaged (the recipe chunk is cut short)\n"},
        {folder + "/cut.png", "", 1, "velmora: " + folder + "/cut.png is damaged (the recipe chunk is cut short)\n"},
        {"-", huge, 1, "velmora: standard input is longer than any picture (1024 MB)\n"},
        {huge, "", 1, "velmora: " + huge + " is damaged (the file ends inside a chunk)\n"},
    };
    for (const Case& c : cases) {
        const std::string out = folder + "/out.png";
        std::filesystem::remove(out);
        TChildOptions options;
        options.In = c.in;
        const TChildRun run = Velmora(Render(out, {"--recipe", c.recipe}), options);
        EXPECT_EQ(run.Exit, c.exit) << c.err;
        EXPECT_EQ(run.Err, c.err);
        if (c.exit == 0) EXPECT_EQ(ReadFile(out), recipeBytes) << "the same picture to the byte";
        else EXPECT_FALSE(std::filesystem::exists(out)) << c.err;
    }
}

TEST_F(HostileUse, AFailedWriteOfStandardOutputIsAnError)
{
    const std::string full = "No space left on device";
    const std::string out = folder + "/out.png";
    const std::vector<std::vector<std::string>> commands = {
        Render(out, {"--fit"}), {"--help"}, {"--version"}, {"--eval", "1+1"}, Render("-")};
    for (const std::vector<std::string>& arguments : commands) {
        TChildOptions options;
        options.OutFile = "/dev/full";
        const TChildRun run = Velmora(arguments, options);
        EXPECT_EQ(run.Exit, 1) << arguments[0];
        EXPECT_EQ(run.Err, "velmora: cannot write to standard output: " + full + "\n") << arguments[0];
    }
    EXPECT_FALSE(std::filesystem::exists(out)) << "a fit that was not shown draws nothing";
}

// Another user, in a folder with the sticky bit such as /tmp: a file of root's may be writable by everyone and
// still not replaceable, and that is known before the drawing starts.
TEST_F(HostileUse, InAStickyFolderAnotherUsersFileIsRefusedBeforeTheDrawing)
{
    if (geteuid() != 0) GTEST_SKIP() << "running as another user needs root";
    if (access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "setpriv (util-linux) is not installed";
    ASSERT_EQ(chmod(folder.c_str(), 01777), 0);
    const std::string theirs = folder + "/theirs.png", mine = folder + "/mine.png";
    MakeFile(theirs, goodBytes);
    ASSERT_EQ(chmod(theirs.c_str(), 0666), 0);
    MakeFile(mine, goodBytes);
    ASSERT_EQ(chown(mine.c_str(), 65534, 65534), 0);

    // A copy of the program that the other user may run wherever the build is.
    const std::string program = folder + "/bin/velmora";
    ASSERT_EQ(mkdir((folder + "/bin").c_str(), 0755), 0);
    std::filesystem::copy_file(VelmoraExecutable, program);
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    const auto asNobody = [&program](const std::string& out) {
        TChildOptions options;
        options.Arguments = {"--reuid=65534", "--regid=65534", "--clear-groups", program};
        for (const std::string& argument : Render(out, WithHoles)) options.Arguments.push_back(argument);
        return RunChild("/usr/bin/setpriv", options);
    };
    const TChildRun refused = asNobody(theirs);
    EXPECT_EQ(refused.Exit, 1);
    EXPECT_EQ(refused.Err, "velmora: cannot write '" + theirs + "': Operation not permitted\n"); // nothing drawn
    EXPECT_EQ(ReadFile(theirs), goodBytes);

    const TChildRun replaced = asNobody(mine);
    EXPECT_EQ(replaced.Exit, 0) << replaced.Err;
    EXPECT_NE(ReadFile(mine), goodBytes);
    struct stat status {};
    ASSERT_EQ(stat(mine.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(Names(folder), (std::set<std::string>{"bin", "good.png", "mine.png", "theirs.png"}));
}

// A picture only its owner may read stays so, and a path as long as the system allows (one that touch creates)
// is replaced like any other.
TEST_F(HostileUse, APrivatePictureStaysPrivateAndTheLongestPathIsReplaced)
{
    ASSERT_EQ(chmod(good.c_str(), 0600), 0);
    ASSERT_EQ(Velmora(Render(good, {"--formula", "X*Y"})).Exit, 0);
    struct stat status {};
    ASSERT_EQ(stat(good.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_NE(ReadFile(good), goodBytes);

    std::string path = folder;
    std::size_t nameLength = 0; // what is left of the path's 4095 bytes after the folders and a slash
    // Folders as long as a name may be, then a short name, so that a temporary's longer name would not fit.
    while ((nameLength = PATH_MAX - 2 - path.size()) > 30) {
        path += "/" + std::string(std::min<std::size_t>(255, nameLength - 21), 'd');
        ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    }
    const std::string longest = path + "/" + std::string(nameLength - 4, 'n') + ".png";
    ASSERT_EQ(longest.size(), static_cast<std::size_t>(PATH_MAX - 1));
    MakeFile(longest, "old");
    const TChildRun run = Velmora(Render(longest));
    EXPECT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(ReadFile(longest), goodBytes);
    EXPECT_EQ(Names(path).size(), 1u);
}

// SIGKILL cannot be caught: whatever the moment, OUT is the old picture or the whole new one, and nothing else
// is in its folder.
TEST_F(HostileUse, ARunKilledAtAnyMomentLeavesNothingBesideOut)
{
    const std::vector<std::string> arguments = Render(good, {"--formula", "X*Y", "--segm-x", "150", "--segm-y", "150"});
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Velmora(arguments).Exit, 0);
    const double whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string newBytes = ReadFile(good);
    ASSERT_NE(newBytes, goodBytes);

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> moment(0.0, whole * 1.2);
    int killed = 0;
    for (int run = 0; run < 24; ++run) {
        MakeFile(good, goodBytes);
        const double at = moment(random);
        TChildOptions options;
        options.Signal = SIGKILL;
        // The moment is a random one of the run's time, counted from the child's start.
        options.SignalWhen = [at, start = std::chrono::steady_clock::now()](const std::string&, pid_t) {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= at;
        };
        const TChildRun ended = Velmora(arguments, options);
        killed += ended.Signal == SIGKILL;
        const std::string bytes = ReadFile(good);
        EXPECT_TRUE(bytes == goodBytes || bytes == newBytes) << "seed " << seed << ", killed after " << at << " s";
        EXPECT_EQ(Names(folder), std::set<std::string>{"good.png"}) << "seed " << seed << ", killed after " << at;
    }
    EXPECT_GT(killed, 0) << "seed " << seed;
}

} // namespace
