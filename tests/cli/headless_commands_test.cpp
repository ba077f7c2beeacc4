// The command line in-process: what each wrong usage says, and which files a render leaves.

#include "app/cli/headless_commands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>
#include "tests/file_probe.h"
#include "tests/temp_folder.h"

namespace {

struct CommandRun {
    std::optional<int> Exit;
    std::string Out;
    std::string Err;
};

std::string ReadAll(std::FILE* file)
{
    std::rewind(file);
    std::string text;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    std::fclose(file);
    return text;
}

CommandRun RunVelmora(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "velmora");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    CommandRun run;
    run.Exit = RunHeadlessCommand(static_cast<int>(arguments.size()), argv.data(), out, err);
    run.Out = ReadAll(out);
    run.Err = ReadAll(err);
    return run;
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

class CommandLine : public ::testing::Test {
protected:
    TTempFolder temp{"headless"};
    const std::string folder = temp.Path();
};

TEST_F(CommandLine, WithoutACommandOrWithTheToolkitsOptionsItIsForTheWindows)
{
    EXPECT_EQ(RunVelmora({}).Exit, std::nullopt);
    EXPECT_EQ(RunVelmora({"-platform", "offscreen"}).Exit, std::nullopt);
}

TEST_F(CommandLine, VersionAndHelpGoToStandardOutput)
{
    const CommandRun version = RunVelmora({"--version"});
    EXPECT_EQ(version.Exit, 0);
    EXPECT_EQ(version.Out, "velmora " VELMORA_VERSION "\n");
    EXPECT_EQ(version.Err, "");
    const CommandRun help = RunVelmora({"--help"});
    EXPECT_EQ(help.Exit, 0);
    for (const char* part : {"--version", "--keep-partial", "- for a PNG on standard output", "130"})
        EXPECT_NE(help.Out.find(part), std::string::npos) << part;
}

TEST_F(CommandLine, EveryWrongUsageNamesWhatIsWrongBeforeTheUsage)
{
    const std::string out = folder + "/out.png";
    struct Case {
        std::vector<std::string> arguments;
        std::string firstLine;
        const char* usage; // how the usage that follows starts
    };
    const Case cases[] = {
        {{"--bogus"}, "velmora: unknown option '--bogus'", "Velmora draws"},
        {{"--rendr", out}, "velmora: unknown option '--rendr' (did you mean '--render'?)", "Velmora draws"},
        {{"--verison"}, "velmora: unknown option '--verison' (did you mean '--version'?)", "Velmora draws"},
        {{"--render"},
         "velmora: --render needs OUT: a .png or .ppm file name, or - for standard output",
         "usage: velmora --render"},
        {{"--render", "--formula", "X"},
         "velmora: --render needs OUT before its options, not '--formula'",
         "usage: velmora --render"},
        {{"--render", out, "--formul", "X"},
         "velmora: unknown option '--formul' (did you mean '--formula'?)",
         "usage: velmora --render"},
        {{"--render", out, "--bound-y", "1"},
         "velmora: unknown option '--bound-y' (did you mean '--bound-y1'?)",
         "usage: velmora --render"},
        {{"--render", out, "--segmx", "1"},
         "velmora: unknown option '--segmx' (did you mean '--segm-x'?)",
         "usage: velmora --render"},
        {{"--render", out, "--frobnicate", "1"}, "velmora: unknown option '--frobnicate'", "usage: velmora --render"},
        {{"--render", out, "SIN(X)"}, "velmora: unexpected argument 'SIN(X)' after OUT", "usage: velmora --render"},
        {{"--render", out, "--alfa"}, "velmora: --alfa needs a value", "usage: velmora --render"},
        {{"--render", out, "--starts"}, "velmora: --starts needs a value", "usage: velmora --render"},
        {{"--render", out, "--starts", "0"},
         "velmora: --starts needs a whole number from 1 to 1000000, not '0'",
         "usage: velmora --render"},
        {{"--render", out, "--starts", "2x"},
         "velmora: --starts needs a whole number from 1 to 1000000, not '2x'",
         "usage: velmora --render"},
        {{"--render", out, "--starts", "1000001"},
         "velmora: --starts needs a whole number from 1 to 1000000, not '1000001'",
         "usage: velmora --render"},
        {{"--render", folder + "/out.jpg"},
         "velmora: OUT '" + folder + "/out.jpg' ends in '.jpg': velmora writes .png and .ppm pictures",
         "usage: velmora --render"},
        {{"--render", folder + "/out"},
         "velmora: OUT '" + folder + "/out' has no suffix: it must end in .png or .ppm, or be - for standard output",
         "usage: velmora --render"},
    };
    for (const Case& c : cases) {
        const CommandRun run = RunVelmora(c.arguments);
        EXPECT_EQ(run.Exit, 64) << c.firstLine;
        EXPECT_EQ(FirstLine(run.Err), c.firstLine);
        EXPECT_EQ(run.Err.substr(c.firstLine.size() + 1, std::string(c.usage).size()), c.usage) << c.firstLine;
        EXPECT_EQ(run.Out, "") << c.firstLine;
    }
    EXPECT_EQ(Names(folder), std::set<std::string>{}); // nothing was written
}

TEST_F(CommandLine, ARenderReplacesOutOnlyWithAWholeDrawingUnlessAskedToKeepAPartOne)
{
    const std::string out = folder + "/out.png";
    const std::vector<std::string> small = {"--segm-x", "4", "--segm-y", "4"};
    struct Case {
        std::vector<std::string> options;
        int exit;
        bool replaced;
    };
    const Case cases[] = {
        {{}, 0, true},
        {{"--alfa", "-20"}, 0, true}, // a negative number is a value
        {{"--formula", "LN(X)"}, 1, false},
        {{"--formula", "LN(X)", "--keep-partial"}, 1, true},
        {{"--x1", "1e400"}, 2, false},
        {{"--keep-partial", "--x1", "1e400"}, 2, true},
        {{"--bound-y1", "2"}, 3, false},
        {{"--bound-y1", "2", "--keep-partial"}, 3, true},
    };
    for (const Case& c : cases) {
        const std::string label = ::testing::PrintToString(c.options);
        std::ofstream(out) << "the good file";
        std::vector<std::string> arguments = {"--render", out};
        arguments.insert(arguments.end(), small.begin(), small.end());
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const CommandRun run = RunVelmora(arguments);
        EXPECT_EQ(run.Exit, c.exit) << label << run.Err;
        EXPECT_EQ(ReadFile(out) != "the good file", c.replaced) << label;
        EXPECT_EQ(ReadFile(out).substr(0, 4) == "\x89PNG", c.replaced) << label;
        EXPECT_EQ(Names(folder), std::set<std::string>{"out.png"}) << label; // no temporary left
    }
}

TEST_F(CommandLine, ARenderToStandardOutputWritesThePngThereAndNoFile)
{
    // From inside the empty folder, where a file named "-" or a temporary would show.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    const CommandRun whole = RunVelmora({"--render", "-", "--segm-x", "4"});
    const CommandRun failed = RunVelmora({"--render", "-", "--formula", "LN(X)"});
    std::filesystem::current_path(before);
    EXPECT_EQ(whole.Exit, 0);
    EXPECT_EQ(whole.Out.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(failed.Exit, 1);
    EXPECT_EQ(failed.Out, "");
    EXPECT_EQ(failed.Err, "Nepřípustný argument logaritmu\n");
    EXPECT_EQ(Names(folder), std::set<std::string>{});
}

} // namespace
