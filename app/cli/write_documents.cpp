// velmora-documents MAN_PAGE COMPLETION: writes the manual page and the bash completion that the build installs,
// both from the option table, so that a new option is documented where it is defined.

#include <cstdio>
#include <fstream>
#include <string>

#include "app/cli/completion_script.h"
#include "app/cli/manual_page.h"

namespace {

bool Write(const char* path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    file.close();
    if (file) return true;
    std::fprintf(stderr, "velmora-documents: cannot write %s\n", path);
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: velmora-documents MAN_PAGE COMPLETION\n", stderr);
        return 64;
    }
    return Write(argv[1], ManualPage()) && Write(argv[2], BashCompletion()) ? 0 : 1;
}
