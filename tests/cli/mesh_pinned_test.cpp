// velmora --mesh pinned by the hash of its files: solids and surfaces of every format, a file of several
// megabytes among them, holes, scales that put exponents into the OBJ numbers. A faster writer must give these
// bytes.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/in_process_run.h"
#include "tests/file_probe.h"
#include "tests/temp_folder.h"

namespace {

uint64_t BytesHash(const std::string& bytes)
{
    uint64_t hash = 14695981039346656037u;
    for (unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211u;
    return hash;
}

struct TPinnedMesh {
    const char* Name; // the file's, whose suffix picks the format
    const char* Options;
    std::size_t Size;
    uint64_t Hash;
};

TEST(MeshPinned, FilesOfEveryFormatAreTheseBytes)
{
    // Options split at spaces; the generator named, since the recipe in the comments tells it.
    const char* large = "--segm-x 150 --segm-y 140 --solid 1 --generator 0";
    const char* holes = "--formula sqrt(x*x+y*y-0.7)+sqrt(4-x*x)*y/3 --skip-undefined --segm-x 40 --segm-y 37 --solid "
                        "0.5 --scale 20 --generator 0";
    const char* tiny = "--formula sin(3*x)*y-x/9 --free-view --far-first --segm-x 11 --segm-y 6 --scale 1e-7 --z-scale "
                       "3e12 --generator 0";
    const TPinnedMesh cases[] = {
        {"large.stl", large, 4316684, 11802262497472550454u}, {"large.obj", large, 3975407, 14686820839575891412u},
        {"large.ply", large, 2159061, 3568336519941463773u},  {"holes.stl", holes, 271284, 14132858839082844102u},
        {"holes.obj", holes, 243495, 5152844232909199932u},   {"holes.ply", holes, 136347, 11222349622916721131u},
        {"tiny.stl", tiny, 7784, 15770245699079006488u},      {"tiny.obj", tiny, 8637, 6497628160819433681u},
        {"tiny.ply", tiny, 5063, 6686976973256739656u},
    };

    TTempFolder temp{"mesh_pinned"};
    for (const TPinnedMesh& pinned : cases) {
        SCOPED_TRACE(pinned.Name);
        const std::string path = temp.Path() + "/" + pinned.Name;
        std::vector<std::string> arguments = {"--mesh", path};
        std::istringstream options(pinned.Options);
        for (std::string option; options >> option;) arguments.push_back(option);
        const TCommandRun run = RunVelmora(arguments);
        ASSERT_EQ(run.Exit, 0) << run.Err;
        const std::string bytes = ReadFile(path);
        EXPECT_EQ(bytes.size(), pinned.Size);
        EXPECT_EQ(BytesHash(bytes), pinned.Hash);
    }
}

} // namespace
