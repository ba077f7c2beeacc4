/*
 * Tries to become the windows' program from two folders in turn. A successful execv does not
 * return, so any code after it handles a failure.
 */
#include "app/cli/gui_launcher.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

namespace {

constexpr const char* WindowsProgram = "velmora-gui";

// This program's folder, from the kernel, so that neither PATH nor argv[0] matter.
std::string OwnFolder()
{
    char path[PATH_MAX];
    // readlink adds no terminator, hence the explicit length.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return ".";
    const std::string own(path, static_cast<std::size_t>(length));
    return own.substr(0, own.rfind('/'));
}

} // namespace

int StartWindowsProgram(char** argv, std::FILE* Err)
{
    const std::string folder = OwnFolder();
    const std::string places[] = {folder, folder + "/" VELMORA_GUI_FROM_BIN};
    int lastError = ENOENT;
    for (const std::string& place : places) {
        const std::string program = place + "/" + WindowsProgram;
        execv(program.c_str(), argv);
        // A more telling error, such as a denied permission, is kept even if the other place
        // merely lacks the file.
        if (errno != ENOENT) lastError = errno;
    }
    std::fprintf(Err,
                 "velmora: cannot start the windows: %s/%s: %s (nor in %s)\n"
                 "The headless modes work without them: velmora --help\n",
                 places[0].c_str(), WindowsProgram, std::strerror(lastError), places[1].c_str());
    return 1;
}
