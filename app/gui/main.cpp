// velmora-gui: the control panel and the view window of Velmora. The program velmora starts it, with the same
// arguments, when it is given no headless command.

#include <QApplication>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "app/gui/control_panel.h"
#include "app/gui/view_window.h"
#include "base/standard_streams.h"

namespace {

constexpr const char* HowToRunWithoutADisplay =
    "Run it under a virtual X server instead:  xvfb-run -s '-screen 0 1280x800x24' velmora\n"
    "The headless modes need no display: velmora --help\n";

const char* Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// The value of a toolkit option such as -platform or -display, or null.
const char* ArgumentOf(int argc, char** argv, const char* option)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], option) == 0) return argv[i + 1];
    return nullptr;
}

bool HasDisplay(int argc, char** argv)
{
    return Environment("DISPLAY") || Environment("WAYLAND_DISPLAY") || Environment("QT_QPA_PLATFORM") ||
           ArgumentOf(argc, argv, "-platform");
}

// Whether Qt will talk to an X server: asked for by name, or by default outside a Wayland session.
bool UsesX(int argc, char** argv)
{
    const char* asked = ArgumentOf(argc, argv, "-platform");
    if (!asked) asked = Environment("QT_QPA_PLATFORM");
    if (asked) {
        const std::string_view name = asked;
        return name.substr(0, name.find(':')) == "xcb";
    }
    const char* session = Environment("XDG_SESSION_TYPE");
    return !Environment("WAYLAND_DISPLAY") && !(session && std::strcmp(session, "wayland") == 0);
}

// Qt ends the process with an abort when the X display does not open; this asks first.
bool XDisplayOpens(const char* name)
{
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(name, &screen);
    const bool opens = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return opens;
}

int RunGui(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setDesktopFileName(QStringLiteral("velmora"));
    // The view window is the main window: closing it ends the program, closing the panel only hides it.
    QApplication::setQuitOnLastWindowClosed(false);
    TControl_Panel panel;
    panel.show();
    // A picture named on the command line opens once the windows stand, so that a box about it has a place.
    QTimer::singleShot(0, &panel, [&panel] { panel.OpenRecipeOfArguments(QApplication::arguments().mid(1)); });
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    // Before anything is opened, so that no file gets the number of a closed standard stream.
    if (!OpenClosedStandardStreams()) return 1;
    if (!HasDisplay(argc, argv)) {
        std::fputs("velmora: no display to open the windows on (DISPLAY is not set).\n", stderr);
        std::fputs(HowToRunWithoutADisplay, stderr);
        return 1;
    }
    if (UsesX(argc, argv)) {
        const char* display = ArgumentOf(argc, argv, "-display");
        if (!display) display = Environment("DISPLAY");
        if (!XDisplayOpens(display)) {
            std::fprintf(stderr,
                         "velmora: cannot open the display '%s' (is its X server running, and may you use it?)\n",
                         display ? display : "");
            std::fputs(HowToRunWithoutADisplay, stderr);
            return 1;
        }
    }
    return RunGui(argc, argv);
}
