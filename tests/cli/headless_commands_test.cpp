// The command line in-process: what each wrong usage says, and which files a render leaves.

#include "app/cli/headless_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>
#include "tests/file_probe.h"
#include "tests/cli/in_process_run.h"
#include "tests/temp_folder.h"

namespace {

using CommandRun = TCommandRun;

// Gives a test a temporary folder to render into. The tests run the command in this process
// through RunVelmora and compare three things: the exit status, the exact text of both streams,
// and the names of the files in the folder afterwards. An unset status means the arguments are for
// the windows, 64 means wrong usage, and 1 to 3 are renders that failed.
class CommandLine : public ::testing::Test {
protected:
    TTempFolder temp{"headless"};
    // Members are initialised in the order they are declared, so this must stay below temp, whose
    // path it takes.
    const std::string folder = temp.Path();
};

TEST_F(CommandLine, WithoutACommandOrWithTheToolkitsOptionsItIsForTheWindows)
{
    // RunVelmora puts the program name in front, so the empty list still arrives as an argument
    // count of 1.
    EXPECT_EQ(RunVelmora({}).Exit, std::nullopt);
    EXPECT_EQ(RunVelmora({"-platform", "offscreen"}).Exit, std::nullopt);
}

TEST_F(CommandLine, VersionAndHelpGoToStandardOutput)
{
    const CommandRun version = RunVelmora({"--version"});
    EXPECT_EQ(version.Exit, 0);
    // VELMORA_VERSION has to be a string literal, since it is joined to its neighbours at compile
    // time.
    EXPECT_EQ(version.Out, "velmora " VELMORA_VERSION "\nLicense: MIT <https://opensource.org/licenses/MIT>.\n");
    EXPECT_EQ(version.Err, "");
    const CommandRun help = RunVelmora({"--help"});
    EXPECT_EQ(help.Exit, 0);
    std::string flowing = help.Out; // the words, however the lines are filled
    // A phrase that the help breaks over two lines is found again with one space in the gap. A
    // continuation line that began with an indent would leave more spaces and miss.
    std::replace(flowing.begin(), flowing.end(), '\n', ' ');
    for (const char* part : {"--version", "--keep-partial", "- for a PNG on standard output", "130"})
        EXPECT_NE(flowing.find(part), std::string::npos) << part;
    // The short names give the same texts.
    EXPECT_EQ(RunVelmora({"-h"}).Out, help.Out);
    EXPECT_EQ(RunVelmora({"-V"}).Out, version.Out);
}

TEST_F(CommandLine, HelpOrVersionThatCannotBeWrittenIsAnError)
{
    for (const char* command : {"--help", "-V"}) {
        // An argv holds writable char pointers, so the literals are copied into strings that
        // outlive the call. The closing null is not counted in the 2 passed below.
        std::string program = "velmora", name = command;
        char* argv[] = {program.data(), name.data(), nullptr};
        // Opening /dev/full succeeds and writing to it fails for want of space. A short text can
        // sit in the stream's buffer, so the command has to push it out before it returns, or it
        // would report success. RunVelmora cannot serve here because it supplies its own streams.
        std::FILE* full = std::fopen("/dev/full", "w");
        ASSERT_NE(full, nullptr);
        std::FILE* err = std::tmpfile();
        EXPECT_EQ(RunHeadlessCommand(2, argv, full, err), 1) << command;
        std::fclose(full);
        EXPECT_EQ(ReadAndClose(err), "velmora: cannot write to standard output: No space left on device\n") << command;
    }
}

TEST_F(CommandLine, EveryWrongUsageNamesWhatIsWrongInOneLineAndPointsToTheHelp)
{
    const std::string out = folder + "/out.png";
    // firstLine is what the case itself decides; the loop adds the line about the help.
    struct Case {
        std::vector<std::string> arguments;
        std::string firstLine;
    };
    // Near misses get a suggestion ('--verison'), far ones such as '--frobnicate' do not, and
    // '--bogus=1' is reported without its value. For --starts, 0 and 1000001 lie just outside the
    // range on either side, while '2x', ' +2' and '2 ' show that the whole text must be digits,
    // with no sign or space. Options that exist but belong to another command are told apart from
    // unknown ones.
    const Case cases[] = {
        {{"--bogus"}, "velmora: unknown option '--bogus'"},
        {{"--bogus=1"}, "velmora: unknown option '--bogus'"},
        {{"--rendr", out}, "velmora: unknown option '--rendr' (did you mean '--render'?)"},
        {{"--verison"}, "velmora: unknown option '--verison' (did you mean '--version'?)"},
        {{"foo"}, "velmora: unexpected argument 'foo'"},
        {{"picture.jpg"}, "velmora: unexpected argument 'picture.jpg'"},
        {{"--formula", "X"}, "velmora: '--formula' is an option of --render: velmora --render OUT --formula TEXT"},
        {{"--help", "foo"}, "velmora: unexpected argument 'foo' after --help"},
        {{"--help=all"}, "velmora: --help takes no value, not 'all'"},
        {{"-V", "1"}, "velmora: unexpected argument '1' after -V"},
        {{"--render"}, "velmora: --render needs OUT: a .png or .ppm file name, or - for standard output"},
        {{"-o"}, "velmora: -o needs OUT: a .png or .ppm file name, or - for standard output"},
        {{"--render", "--formula", "X"}, "velmora: --render needs OUT before its options, not '--formula'"},
        {{"--render", out, "--formul", "X"}, "velmora: unknown option '--formul' (did you mean '--formula'?)"},
        {{"--render", out, "--bound-y", "1"}, "velmora: unknown option '--bound-y' (did you mean '--bound-y1'?)"},
        {{"--render", out, "--segmx", "1"}, "velmora: unknown option '--segmx' (did you mean '--segm-x'?)"},
        {{"--render", out, "--generatr", "1"}, "velmora: unknown option '--generatr' (did you mean '--generator'?)"},
        {{"--render", out, "--frobnicate", "1"}, "velmora: unknown option '--frobnicate'"},
        {{"--render", out, "SIN(X)"}, "velmora: unexpected argument 'SIN(X)' after OUT"},
        {{"--render", out, "--alfa"}, "velmora: --alfa needs a value"},
        {{"--render", out, "--fit=yes"}, "velmora: --fit takes no value, not 'yes'"},
        {{"--render", out, "--starts"}, "velmora: --starts needs a value"},
        {{"--render", out, "--starts", "0"}, "velmora: --starts needs a whole number from 1 to 1000000, not '0'"},
        {{"--render", out, "--starts=2x"}, "velmora: --starts needs a whole number from 1 to 1000000, not '2x'"},
        {{"--render", out, "--starts", "1000001"},
         "velmora: --starts needs a whole number from 1 to 1000000, not '1000001'"},
        {{"--render", out, "--starts", " +2"}, "velmora: --starts needs a whole number from 1 to 1000000, not ' +2'"},
        {{"--render", out, "--starts=2 "}, "velmora: --starts needs a whole number from 1 to 1000000, not '2 '"},
        {{"--render", out, "--aa", "+2"}, "velmora: --aa needs a whole number from 1 to 8, not '+2'"},
        {{"--render", out, "--seed", " 7"}, "velmora: --seed needs a whole number from 0 to 4294967295, not ' 7'"},
        {{"--render", out, "--recipe", ""}, "velmora: --recipe needs a file name, not ''"},
        {{"--render", out, "--recipe="}, "velmora: --recipe needs a file name, not ''"},
        {{"--mesh", folder + "/out.stl", "--recipe", ""}, "velmora: --recipe needs a file name, not ''"},
        {{"picture.png", "--alfa", "3"}, "velmora: --alfa is an option of --render and --mesh, not of the windows"},
        {{"-platform", "offscreen", "--size=9x9"},
         "velmora: --size is an option of --render and --mesh, not of the windows"},
        {{"--eval", "X", "--alfa", "3"}, "velmora: --alfa is an option of --render and --mesh, not of --eval"},
        {{"--render", folder + "/out.jpg"},
         "velmora: OUT '" + folder + "/out.jpg' ends in '.jpg': velmora writes .png and .ppm pictures"},
        {{"-o" + folder + "/out"},
         "velmora: OUT '" + folder + "/out' has no suffix: it must end in .png or .ppm, or be - for standard output"},
    };
    for (const Case& c : cases) {
        const CommandRun run = RunVelmora(c.arguments);
        EXPECT_EQ(run.Exit, 64) << c.firstLine;
        // The comparison is exact, so a second complaint about the same arguments would fail as
        // well.
        EXPECT_EQ(run.Err, c.firstLine + "\nTry 'velmora --help'.\n");
        EXPECT_EQ(run.Out, "") << c.firstLine;
    }
    // One look after the loop is enough: the folder started empty and nothing in the loop removes
    // a file, so one left there by an earlier case would still show.
    EXPECT_EQ(Names(folder), std::set<std::string>{}); // nothing was written
}

TEST_F(CommandLine, ThePicturesOwnArgumentsAndTheToolkitsGoToTheWindows)
{
    // The first element spells out its type so that the element type of the braced list can be
    // deduced; the others then convert to it. The upper-case .PNG is accepted too, whereas
    // 'picture.jpg' is wrong usage in the test above.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"picture.png"}, {"dir/PICTURE.PNG"}, {"-platform", "offscreen"}, {"-display", ":1"}})
        EXPECT_EQ(RunVelmora(arguments).Exit, std::nullopt) << arguments[0];
}

TEST_F(CommandLine, TheNamesOfARenderCanBeWrittenEveryWay)
{
    // --render OUT, --render=OUT, -o OUT, -oOUT; --name VALUE, --name=VALUE; an alias: the same picture.
    const std::vector<std::vector<std::string>> ways = {
        {"--render", folder + "/a.png", "--segm-x", "4", "--seed", "7", "--alfa", "-20"},
        {"--render=" + folder + "/b.png", "--segm-x=4", "--generator=7", "--alfa=-20"},
        {"-o", folder + "/c.png", "--segm-x", "4", "--generator", "7", "--alfa=-20"},
        {"-o" + folder + "/d.png", "--segm-x=4", "--seed=7", "--alfa", "-20"},
    };
    // The seed is the same 7 in all four, under either of its names, because different starts of
    // the generator could give different pictures. The separate "-20" must be taken as the value
    // of --alfa although it begins with a dash.
    for (const std::vector<std::string>& arguments : ways) {
        const CommandRun run = RunVelmora(arguments);
        EXPECT_EQ(run.Exit, 0) << arguments[0] << run.Err;
        EXPECT_EQ(run.Err, "") << arguments[0];
    }
    const std::string first = ReadFile(folder + "/a.png");
    // Checked first, because four equal files that are not pictures would pass the comparison
    // below. The hex escape ends at P, which is not a hex digit.
    EXPECT_EQ(first.substr(0, 4), "\x89PNG");
    for (const char* name : {"/b.png", "/c.png", "/d.png"}) EXPECT_EQ(ReadFile(folder + name), first) << name;
}

TEST_F(CommandLine, AMessageOfARenderSaysWhatItMeansAndWhere)
{
    const std::string out = folder + "/out.png";
    // Here err is the whole of the error stream, and it can be filled even when exit is 0: a value
    // that is cut gives a warning, not a failure.
    struct Case {
        std::vector<std::string> options;
        int exit;
        std::string err;
    };
    // Columns count from 1: in "1+LN(X-3)" the L of LN is column 3, and in "X*Y+" the last
    // operator is column 4. A message about the formula or a number ends with 1, an arithmetic
    // error with 2. A roughness of 150 is reported and cut, 100 passes silently as the limit
    // itself, and the spaces around -7 are accepted, unlike those in --starts.
    const Case cases[] = {
        {{"--formula", "1+LN(X-3)"},
         1,
         "velmora: Nepřípustný argument logaritmu — the logarithm of a number that is not positive (column 3)\n"},
        {{"--formula", "X*Y+"},
         1,
         "velmora: Chybný výraz — an operator without its operands, or values side by side (column 4)\n"},
        {{"--dist", "2x5"}, 1, "velmora: Chybne cislo: Center Dist. \"2x5\" — not a number (--dist)\n"},
        {{"--alfa", "90"}, 2, "velmora: Invalid floating point operation. (this view needs --free-view)\n"},
        {{"--alfa", "-180"}, 2, "velmora: Invalid floating point operation. (this view needs --free-view)\n"},
        {{"--beta", "0"}, 2, "velmora: Floating point division by zero. (this view needs --free-view)\n"},
        {{"--beta", "0", "--free-view"}, 0, ""},
        {{"--x1", "1e400"}, 2, "velmora: Floating point overflow.\n"},
        {{"--rough", "150"}, 0, "velmora: --rough 150 is cut to 100, as the panel does\n"},
        {{"--rough", " -7 "}, 0, "velmora: --rough -7 is cut to 0, as the panel does\n"},
        {{"--rough", "100"}, 0, ""},
    };
    for (const Case& c : cases) {
        // OUT has to come straight after --render, so the case's options go at the end. The grid
        // of 4 by 4 keeps the runs short.
        std::vector<std::string> arguments = {"--render", out, "--segm-x", "4", "--segm-y", "4"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const CommandRun run = RunVelmora(arguments);
        EXPECT_EQ(run.Exit, c.exit) << c.options[0];
        EXPECT_EQ(run.Err, c.err) << c.options[0];
    }
    // The roughness is cut as the panel cuts it: the same pixels as 100 (a PPM has no recipe to differ in), from
    // the same start of the generator.
    const std::string ppm = folder + "/out.ppm";
    // Both renders write the same name, so the first result is read before the second run. The
    // asserts matter: if the second render failed and left the file alone, the comparison would
    // find the first picture equal to itself.
    ASSERT_EQ(RunVelmora({"--render", ppm, "--segm-x", "4", "--seed", "0", "--rough", "150"}).Exit, 0);
    const std::string cut = ReadFile(ppm);
    ASSERT_EQ(RunVelmora({"--render", ppm, "--segm-x", "4", "--seed", "0", "--rough", "100"}).Exit, 0);
    // Compared inside EXPECT_TRUE, so a failure does not print the pixels of both files.
    EXPECT_TRUE(ReadFile(ppm) == cut);
}

TEST_F(CommandLine, ARenderReplacesOutOnlyWithAWholeDrawingUnlessAskedToKeepAPartOne)
{
    const std::string out = folder + "/out.png";
    const std::vector<std::string> small = {"--segm-x", "4", "--segm-y", "4"};
    // replaced is independent of exit: a failed render replaces the file when a part of the
    // drawing was asked for.
    struct Case {
        std::vector<std::string> options;
        int exit;
        bool replaced;
    };
    // The three kinds of failure, with statuses 1, 2 and 3, appear once without --keep-partial and
    // once with it. The option changes what happens to the file and leaves the status as it was.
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
        // The unnamed stream is closed at the end of this statement, so the text is in the file
        // before the render starts. It also overwrites the picture of the previous case.
        std::ofstream(out) << "the good file";
        std::vector<std::string> arguments = {"--render", out};
        arguments.insert(arguments.end(), small.begin(), small.end());
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const CommandRun run = RunVelmora(arguments);
        EXPECT_EQ(run.Exit, c.exit) << label << run.Err;
        EXPECT_EQ(ReadFile(out) != "the good file", c.replaced) << label;
        // Differing from the old text would also be true of an empty or cut file, so a replaced
        // file must begin as a PNG too.
        EXPECT_EQ(ReadFile(out).substr(0, 4) == "\x89PNG", c.replaced) << label;
        EXPECT_EQ(Names(folder), std::set<std::string>{"out.png"}) << label; // no temporary left
    }
}

TEST_F(CommandLine, ARenderToStandardOutputWritesThePngThereAndNoFile)
{
    // From inside the empty folder, where a file named "-" or a temporary would show.
    const std::filesystem::path before = std::filesystem::current_path();
    // The current folder belongs to the whole process. No assertion stands between here and the
    // line that restores it, since an early return would leave later tests in this folder.
    std::filesystem::current_path(folder);
    const CommandRun whole = RunVelmora({"--render", "-", "--segm-x", "4"});
    const CommandRun failed = RunVelmora({"--render", "-", "--formula", "LN(X)"});
    std::filesystem::current_path(before);
    EXPECT_EQ(whole.Exit, 0);
    // The full signature holds both a CR LF and a lone LF, so a stream that translated line ends
    // would be noticed.
    EXPECT_EQ(whole.Out.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(failed.Exit, 1);
    // The failure has to be known before the first byte goes out, as bytes sent to a stream cannot
    // be taken back the way a file can be left unreplaced.
    EXPECT_EQ(failed.Out, "");
    EXPECT_EQ(failed.Err,
              "velmora: Nepřípustný argument logaritmu — the logarithm of a number that is not positive (column 1)\n");
    EXPECT_EQ(Names(folder), std::set<std::string>{});
}

} // namespace
