// The recipe in an OBJ or PLY file's comments reads back as the text it was written from.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/mesh/mesh_builder.h"
#include "app/mesh/mesh_recipe.h"
#include "tests/file_probe.h"
#include "tests/mesh/mesh_probe.h"

namespace {

// Keeps the files of one test in a new folder, removed with everything in it afterwards, and
// writes meshes that differ only in name, format and recipe.
class MeshRecipe : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "mesh_recipe_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

    std::string Write(const std::string& name, TMeshFormat format, const std::string& recipe)
    {
        const std::string path = folder + "/" + name;
        TMeshBuilder builder;
        TMeshOptions options;
        options.Format = format;
        // A solid, so the recipe is also tried in files that hold a base and walls besides the
        // surface.
        options.SolidThickness = 1.0;
        options.Recipe = recipe;
        std::string error;
        EXPECT_TRUE(StartMesh(builder, path, options, error)) << error;
        // The default grid has four rows of five cells: x = 1 still satisfies x <= X2, so a last
        // cell runs from 1 to 1.25.
        FeedGrid(builder, TTestGrid{}, [](double x, double y) { return x * y; });
        EXPECT_TRUE(FinishMesh(builder, error)) << error;
        return path;
    }

    std::string folder;
};

TEST_F(MeshRecipe, ComesBackFromObjAndPly)
{
    // The hard parts are a value that is only a trailing space, the newline at the end, and a
    // backslash: "\\x8a" is four plain characters here, not one byte, and must come back as those
    // four.
    const std::string recipe = "formula: sin(x)*cos(y)\nalfa: 30\nempty: \nname: Plocha \\x8a\n";
    for (const char* name : {"mesh.obj", "mesh.ply"}) {
        SCOPED_TRACE(name);
        // The format follows from the name, so the same two names drive both the writing and the
        // reading.
        const std::string path = Write(name, *MeshFormatFor(name), recipe);
        std::string problem;
        EXPECT_EQ(ReadMeshRecipe(path, problem), recipe) << problem;
    }
}

TEST_F(MeshRecipe, IsMissingFromOtherFiles)
{
    // The files are written and read while the array is being filled, so the loop works on bytes
    // alone and the reader has no file name to go by. An STL file is refused even though a recipe
    // was given to its writer.
    struct TCase {
        std::string Bytes, Problem;
    } cases[] = {
        {ReadFile(Write("mesh.stl", TMeshFormat::Stl, "formula: 1\n")), "an STL file carries no recipe"},
        {ReadFile(Write("bare.obj", TMeshFormat::Obj, "")), "the file carries no recipe"},
        {ReadFile(Write("bare.ply", TMeshFormat::Ply, "")), "the file carries no recipe"},
        {"# Blender\nv 0 0 0\n", "the file was not written by Velmora"},
        {"ply\nformat ascii 1.0\nelement vertex 0\nend_header\n", "the file was not written by Velmora"},
        {"", "the file was not written by Velmora"},
    };
    for (const TCase& test : cases) {
        std::string problem;
        EXPECT_EQ(MeshRecipeFromBytes(test.Bytes, problem), std::nullopt);
        EXPECT_EQ(problem, test.Problem);
    }
    std::string problem;
    // No test writes this name into the folder, so opening it fails and the problem is the
    // system's own text for a missing file.
    EXPECT_EQ(ReadMeshRecipe(folder + "/none.obj", problem), std::nullopt);
    EXPECT_EQ(problem, "No such file or directory");
}

} // namespace
