#include "app/cli/headless_commands.h"

#include <string_view>

#include "app/cli/eval_command.h"
#include "app/cli/exit_status.h"
#include "app/cli/render_command.h"
#include "app/cli/standard_output.h"
#include "app/cli/usage_error.h"
#include "app/panel/version.h"

namespace {

constexpr const char* Help =
    "Velmora draws the graph of z = f(x, y) as a shaded, roughened surface in perspective.\n"
    "\n"
    "usage: velmora                       the control panel and the view window (needs a display)\n"
    "       velmora --eval FORMULA [--x NUMBER] [--y NUMBER]\n"
    "                                     prints the value of FORMULA at X, Y\n"
    "       velmora --render OUT [--formula TEXT] [--alfa TEXT] ... [--disp] [--starts N] [--keep-partial]\n"
    "                            [--generator N] [--recipe IN.png] [--free-view] [--far-first]\n"
    "                            [--skip-undefined] [--fit]\n"
    "                                     draws what Start would draw and writes the 500 x 500 picture\n"
    "       velmora --help                this text\n"
    "       velmora --version             the program's version\n"
    "\n"
    "The options of --render take the texts of the panel's edits: --formula --alfa --beta --dist --x1 --x2\n"
    "--y1 --y2 --bound-x1 --bound-x2 --bound-y1 --bound-y2 --segm-x --segm-y --rough --alfa-light\n"
    "--beta-light; --disp checks \"Color Dispersion\"; --starts N presses Start N times; --generator N (0 to\n"
    "4294967295) starts the random generator at N instead of 0.\n"
    "Drawing options, all off unless given: --free-view sets up the view from the angles' closed formulas, so\n"
    "every angle draws; --far-first draws the cells from the side away from the eye; --skip-undefined leaves\n"
    "out the cells where the formula has no value (their count goes to standard error) instead of stopping;\n"
    "--fit fits the picture window to the surface and prints it as --x1 --x2 --y1 --y2 options on standard\n"
    "output (standard error when OUT is -) before drawing with it.\n"
    "Every PNG carries its recipe (the texts, options and generator value it was drawn from) in text chunks;\n"
    "--recipe IN.png draws from IN's recipe, the same picture to the byte, with the other options given\n"
    "overriding single texts; --recipe - reads the PNG from standard input.\n"
    "OUT is a .png file (8-bit RGB), a .ppm file (binary PPM), or - for a PNG on standard output. It is\n"
    "checked before the drawing starts and replaced only once the whole picture is written. A drawing that\n"
    "ends with a message, a fault or rows that never end writes nothing and leaves OUT as it was, unless\n"
    "--keep-partial is given: then the picture is written as it stands. Ctrl+C ends a drawing and writes\n"
    "nothing; a drawing that takes longer than a second shows its progress when standard error is a terminal.\n"
    "Exit status of the headless modes: 0 done, 1 a message of the formula engine or the panel, or OUT\n"
    "cannot be written, 2 a floating-point fault, 3 rows that never end (--render), 64 wrong usage,\n"
    "130 ended by Ctrl+C.\n";

std::optional<int> RunCommand(int argc, char** argv, std::FILE* Out, std::FILE* Err)
{
    if (argc < 2) return std::nullopt;
    const std::string_view command = argv[1];
    if (command == "--eval") return RunEvalCommand(argc, argv, Out, Err);
    if (command == "--render") return RunRenderCommand(argc, argv, Out, Err);
    if (command == "--help" || command == "-h") {
        std::fputs(Help, Out);
        return ExitFinished;
    }
    if (command == "--version") {
        std::fprintf(Out, "velmora %s\n", VelmoraVersion);
        return ExitFinished;
    }
    // A single dash starts the toolkit's own options, which the windows' program reads.
    if (command.substr(0, 2) != "--") return std::nullopt;
    return ReportUsageError(Err, UnknownOption(command, {"--eval", "--render", "--help", "--version"}), Help);
}

} // namespace

std::optional<int> RunHeadlessCommand(int argc, char** argv, std::FILE* Out, std::FILE* Err)
{
    const std::optional<int> status = RunCommand(argc, argv, Out, Err);
    // A command that failed has said why already; one that did its work has not yet seen its output arrive.
    if (status == ExitFinished) {
        if (const std::optional<std::string> failure = OutputFailure(Out)) {
            std::fprintf(Err, "velmora: %s\n", failure->c_str());
            return ExitMessage;
        }
    }
    return status;
}
