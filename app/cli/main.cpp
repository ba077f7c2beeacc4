// Velmora: draws z = f(x, y) as a shaded, roughened surface in perspective.
// With --eval, --render or --mesh it works headless and loads no toolkit; otherwise it starts the windows' program.

#include <cstdio>
#include <optional>

#include "app/cli/gui_launcher.h"
#include "app/cli/headless_commands.h"
#include "app/cli/render_watch.h"
#include "base/standard_streams.h"

int main(int argc, char** argv)
{
    // Before anything is opened, so that no file gets the number of a closed standard stream.
    if (!OpenClosedStandardStreams()) return 1;
    if (const std::optional<int> status = RunHeadlessCommand(argc, argv, stdout, stderr)) {
        std::fflush(stdout);
        EndLikeTheSignal(*status);
        return *status;
    }
    return StartWindowsProgram(argv, stderr);
}
