// Velmora: draws z = f(x, y) as a shaded, roughened surface in perspective.
// With --eval or --render it works headless; otherwise it opens the control panel and the view window.

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "app/cli/eval_command.h"
#include "app/cli/render_command.h"
#include "app/gui/control_panel.h"

namespace {

constexpr const char* Help =
    "Velmora draws the graph of z = f(x, y) as a shaded, roughened surface in perspective.\n"
    "\n"
    "usage: velmora                       the control panel and the view window (needs a display)\n"
    "       velmora --eval FORMULA [--x NUMBER] [--y NUMBER]\n"
    "                                     prints the value of FORMULA at X, Y\n"
    "       velmora --render OUT.png [--formula TEXT] [--alfa TEXT] ... [--disp] [--starts N]\n"
    "                                     draws what Start would draw and writes the 500 x 500 picture\n"
    "       velmora --help                this text\n"
    "\n"
    "The options of --render take the texts of the panel's edits: --formula --alfa --beta --dist --x1 --x2\n"
    "--y1 --y2 --bound-x1 --bound-x2 --bound-y1 --bound-y2 --segm-x --segm-y --rough --alfa-light\n"
    "--beta-light; --disp checks \"Color Dispersion\"; --starts N presses Start N times.\n"
    "Exit status of the headless modes: 0 done, 1 a message of the formula engine or the panel, 2 a\n"
    "floating-point fault, 3 rows that never end (--render), 64 wrong usage.\n";

bool HasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return platform && *platform;
}

bool AsksForPlatform(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0) return true;
    return false;
}

int RunGui(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    // The view window is the main window: closing it ends the program, closing the panel only hides it.
    QApplication::setQuitOnLastWindowClosed(false);
    TControl_Panel panel;
    Control_Panel = &panel;
    panel.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2) {
        const std::string_view command = argv[1];
        if (command == "--eval") return RunEvalCommand(argc, argv, stdout, stderr);
        if (command == "--render") return RunRenderCommand(argc, argv, stdout, stderr);
        if (command == "--help" || command == "-h") {
            std::fputs(Help, stdout);
            return 0;
        }
        if (command.substr(0, 2) == "--") {
            std::fputs(Help, stderr);
            return 64;
        }
    }
    if (!HasDisplay() && !AsksForPlatform(argc, argv)) {
        std::fputs("velmora: no display to open the windows on (DISPLAY is not set).\n"
                   "Run it under a virtual X server instead:  xvfb-run -s '-screen 0 1280x800x24' velmora\n"
                   "The headless modes need no display: velmora --help\n",
                   stderr);
        return 1;
    }
    return RunGui(argc, argv);
}
