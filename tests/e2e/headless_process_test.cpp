// The headless program as a process: what it loads, which files it leaves whatever happens, names as bytes,
// Ctrl+C and the progress bar.

#include <gtest/gtest.h>

#include <QImage>

#include <sys/stat.h>

#include <csignal>
#include <set>

#include "child_process.h"
#include "tests/build_paths.h"
#include "tests/file_probe.h"
#include "tests/temp_folder.h"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TChildRun Velmora(std::vector<std::string> arguments, TChildOptions options = {})
{
    options.Arguments = std::move(arguments);
    return RunChild(VelmoraExecutable, options);
}

// A folder with good.png, a picture the program drew, and folder.png, a folder.
class HeadlessProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(Velmora({"--render", good}).Exit, 0);
        goodBytes = ReadFile(good);
        ASSERT_EQ(mkdir((folder + "/folder.png").c_str(), 0777), 0);
    }

    // The folder holds what it held after SetUp, good.png with its bytes, and nothing else.
    void ExpectUntouched(const std::string& what)
    {
        EXPECT_EQ(ReadFile(good), goodBytes) << what;
        EXPECT_EQ(Names(folder), (std::set<std::string>{"folder.png", "good.png"})) << what;
    }

    TTempFolder temp{"velmora_e2e"};
    const std::string folder = temp.Path();
    const std::string good = folder + "/good.png";
    std::string goodBytes;
};

TEST_F(HeadlessProcess, MapsNoQtLibrary)
{
    struct Case {
        std::vector<std::string> arguments;
        int exit;
        const char* mapped; // a library the command does map, to show that the loader reported
    };
    const Case cases[] = {
        {{"--render", folder + "/out.png"}, 0, "libpng16.so"},
        {{"--render", "-"}, 0, "libpng16.so"},
        {{"--render", folder + "/out.ppm", "--formula", "LN(X)"}, 1, "libc.so"},
        {{"--eval", "SIN(X)", "--x", "1"}, 0, "libc.so"},
        {{"--version"}, 0, "libc.so"},
        {{"--rendr"}, 64, "libc.so"},
    };
    for (const Case& c : cases) {
        TChildOptions options;
        options.Environment = {"LD_DEBUG=libs"};
        const TChildRun run = Velmora(c.arguments, options);
        const std::string what = c.arguments[0];
        EXPECT_EQ(run.Exit, c.exit) << what;
        EXPECT_TRUE(Contains(run.Err, c.mapped)) << what;
        EXPECT_FALSE(Contains(run.Err, "libQt")) << what;
        EXPECT_FALSE(Contains(run.Err, "libxcb")) << what;
    }
}

TEST_F(HeadlessProcess, AGoodFileSurvivesEveryFailureAndNoTemporaryIsLeft)
{
    struct Case {
        std::vector<std::string> arguments;
        rlim_t fileSizeLimit;
        int exit;
        std::string err; // the first line
    };
    const Case cases[] = {
        {{good, "--formula", "LN(X)"}, RLIM_INFINITY, 1, "velmora: Nepřípustný argument logaritmu"},
        {{good, "--x1", "1e400"}, RLIM_INFINITY, 2, "velmora: Floating point overflow."},
        {{good, "--bound-y1", "2"}, RLIM_INFINITY, 3, "velmora: the rows never end"},
        {{good}, 20000, 1, "velmora: cannot write '" + good + "': File too large"}, // a full disk
        // Checked before the drawing, which would end with a message of its own.
        {{folder + "/missing/out.png", "--formula", "LN(X)"},
         RLIM_INFINITY,
         1,
         "velmora: cannot write '" + folder + "/missing/out.png': No such file or directory"},
        {{folder + "/folder.png", "--formula", "LN(X)"},
         RLIM_INFINITY,
         1,
         "velmora: cannot write '" + folder + "/folder.png': Is a directory"},
        {{folder + "/good.png.gif"}, RLIM_INFINITY, 64, "velmora: OUT '" + folder + "/good.png.gif' ends in '.gif'"},
    };
    for (const Case& c : cases) {
        TChildOptions options;
        options.FileSizeLimit = c.fileSizeLimit;
        std::vector<std::string> arguments = {"--render"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const TChildRun run = Velmora(arguments, options);
        EXPECT_EQ(run.Exit, c.exit) << c.err;
        EXPECT_EQ(run.Err.substr(0, c.err.size()), c.err);
        ExpectUntouched(c.err);
    }
}

TEST_F(HeadlessProcess, AFileNameIsWrittenAsItsBytes)
{
    const std::string name = "\xff\xfe.png"; // not UTF-8: no text encoding can carry it
    ASSERT_EQ(Velmora({"--render", folder + "/" + name}).Exit, 0);
    EXPECT_EQ(Names(folder), (std::set<std::string>{"folder.png", "good.png", name}));
    EXPECT_EQ(ReadFile(folder + "/" + name), goodBytes);
}

TEST_F(HeadlessProcess, ASignalEndsTheRenderLeavingNoFile)
{
    struct Case {
        bool errOnTerminal;
        int signal;
    };
    for (const Case c : {Case{true, SIGINT}, Case{false, SIGINT}, Case{false, SIGTERM}}) {
        const std::string what = std::string(c.errOnTerminal ? "terminal " : "pipe ") + strsignal(c.signal);
        TChildOptions options;
        options.ErrOnTerminal = c.errOnTerminal;
        options.Signal = c.signal;
        // Once the bar shows on a terminal; elsewhere, where no bar ever shows, once the render watches for it.
        options.SignalWhen = [&](const std::string& err, pid_t child) {
            return c.errOnTerminal ? Contains(err, " rows, ") : CatchesSignal(child, c.signal);
        };
        // Sixteen million cells: many seconds of drawing.
        const TChildRun run = Velmora({"--render", good, "--segm-x", "4000", "--segm-y", "4000"}, options);
        EXPECT_EQ(run.Signal, c.signal) << what; // ended by the signal, as a shell expects of it
        const std::string message = "velmora: interrupted; nothing written";
        if (c.errOnTerminal) {
            EXPECT_EQ(run.Err.rfind("\rvelmora: drawing [", 0), 0u) << what;
            EXPECT_TRUE(Contains(run.Err, " of 4001 rows, ")) << what;
            EXPECT_TRUE(Contains(run.Err, "\r\033[K" + message)) << what; // the bar cleared first
        } else {
            EXPECT_EQ(run.Err, message + "\n") << what;
        }
        ExpectUntouched(what);
    }
}

} // namespace
