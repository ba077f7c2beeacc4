// velmora --mesh against hostile input, in-process: recipes that are not regular files, coordinates beyond the
// numbers of the file, grids whose rows are more than memory holds, and a standard output that cannot be written.
// Whatever fails leaves the file as it was and nothing beside it.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tests/cli/in_process_run.h"
#include "tests/file_probe.h"
#include "tests/temp_folder.h"

namespace {

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class MeshSafety : public ::testing::Test {
protected:
    TTempFolder temp{"mesh_safety"};
    const std::string folder = temp.Path();

    // Runs the mesh into a file that holds "as it was" and expects it refused with Err, the file untouched.
    void ExpectRefused(const std::string& name, const std::vector<std::string>& options, const std::string& err)
    {
        const std::string path = folder + "/" + name;
        MakeFile(path, "as it was");
        const std::set<std::string> before = Names(folder);
        const TCommandRun run = RunVelmora(Joined({"--mesh", path}, options));
        EXPECT_EQ(run.Exit, 1);
        EXPECT_EQ(run.Err, err);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(ReadFile(path), "as it was");
        EXPECT_EQ(Names(folder), before);
    }
};

TEST_F(MeshSafety, ARecipeThatIsNotARegularFileIsRefusedUnread)
{
    const std::string zero = folder + "/zero.obj", box = folder + "/box.ply";
    ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
    ASSERT_EQ(mkdir(box.c_str(), 0755), 0);
    for (const std::string& recipe : {zero, box}) {
        SCOPED_TRACE(recipe);
        const std::string err = "velmora: '" + recipe + "': not a regular file\n";
        ExpectRefused("out.stl", {"--recipe", recipe}, err);
        const TCommandRun render = RunVelmora({"--render", folder + "/out.png", "--recipe", recipe});
        EXPECT_EQ(render.Exit, 1);
        EXPECT_EQ(render.Err, err);
    }
}

TEST_F(MeshSafety, ACoordinateBeyondTheFilesNumbersIsRefused)
{
    // exp(400 x) passes a float's 3.4e38 where x passes 0.22, and a double's range nowhere on the grid.
    const std::vector<std::string> steep = {"--formula", "EXP(X*400)", "--skip-undefined", "--bound-x2", "0.5"};
    ExpectRefused(
        "steep.stl", steep,
        "velmora: cannot write '" + folder +
            "/steep.stl': a vertex's z, 2.68811714e+43, is beyond the range of an STL file's 32-bit numbers\n");
    struct TCase {
        std::string Name;
        std::vector<std::string> Options;
        std::string Reason;
    };
    const TCase cases[] = {
        {"scaled.ply", {"--scale", "1e308"}, "a vertex's x, -inf, is beyond the range of a PLY file's 64-bit numbers"},
        {"scaled.obj", {"--scale", "1e308"}, "a vertex's x, -inf, is beyond the range of an OBJ file's numbers"},
        {"scaled.stl",
         {"--scale", "1e39"},
         "a vertex's x, -2e+39, is beyond the range of an STL file's 32-bit numbers"},
        {"base.ply",
         {"--solid", "1e308", "--z-scale", "10"},
         "the solid's base z, -inf, is beyond the range of a PLY file's 64-bit numbers"},
        {"base.stl",
         {"--solid", "1e39"},
         "the solid's base z, -1e+39, is beyond the range of an STL file's 32-bit numbers"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectRefused(c.Name, c.Options, "velmora: cannot write '" + folder + "/" + c.Name + "': " + c.Reason + "\n");
    }
    // Just inside a float's range it is written.
    const TCommandRun inside = RunVelmora({"--mesh", folder + "/inside.stl", "--scale", "5e37"});
    EXPECT_EQ(inside.Exit, 0) << inside.Err;
}

} // namespace
