// Which corners are one vertex, what the counts come to, and that a mesh file is written as safely as a picture.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "app/mesh/mesh_builder.h"
#include "tests/file_probe.h"
#include "tests/mesh/mesh_probe.h"

namespace {

// GoogleTest makes a new fixture for each test, so each has an empty folder of its own and can
// check the exact set of names in it.
class MeshBuilder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "mesh_builder_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // Set only once mkdtemp has filled in the name, since TearDown deletes what this names.
        folder = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

    std::string folder;
};

// Cells of 1 x 1 from (0, 0), Columns to a row.
TTestGrid UnitGrid(int columns, int rows)
{
    TTestGrid grid;
    grid.X1 = grid.Y1 = 0.0;
    // Half a step short of the right edge: for 4 columns the bound is 3.5, past the start of the
    // last cell at 3 and clear of the next at 4, so rounding cannot add or drop a column.
    grid.X2 = columns - 0.5;
    grid.StepX = grid.StepY = 1.0;
    grid.Rows = rows;
    return grid;
}

TValueAt Without(std::vector<std::pair<double, double>> holes)
{
    // The holes are captured by copy because the function outlives this call. Comparing doubles
    // exactly works here, as the corners of a unit grid are whole numbers.
    return [holes](double x, double y) -> std::optional<double> {
        for (const auto& [hx, hy] : holes)
            if (x == hx && y == hy) return std::nullopt;
        return x * y;
    };
}

// Vertices counts the surface's vertices and Places their distinct positions; the two differ where
// one position carries two vertices.
struct TSharingCase {
    const char* Name;
    std::vector<std::pair<double, double>> Holes; // corners without value on the 3 x 3 corners of 2 x 2 cells
    std::size_t Vertices, Places;
};

TEST_F(MeshBuilder, CornersAreOneVertexWhereCellsShareAnEdge)
{
    // A hole at an outer corner removes the one cell that uses it. Holes at (2, 0) and (0, 2)
    // leave two cells that touch only at (1, 1): 4 + 4 vertices, but 7 places, as the middle is
    // there twice.
    const TSharingCase cases[] = {
        {"no hole", {}, 9, 9},
        {"one corner cell missing", {{2, 2}}, 8, 8},
        {"the first cell missing", {{0, 0}}, 8, 8},
        {"cells meeting at a corner, first and last", {{2, 0}, {0, 2}}, 8, 7},
        {"cells meeting at a corner, second and third", {{0, 0}, {2, 2}}, 8, 7},
    };
    for (const TSharingCase& sharing : cases) {
        SCOPED_TRACE(sharing.Name);
        const std::string path = folder + "/grid.ply";
        TMeshBuilder builder;
        std::string error;
        TMeshOptions options;
        options.Format = TMeshFormat::Ply;
        options.SolidThickness = 1.0;
        ASSERT_TRUE(StartMesh(builder, path, options, error)) << error;
        FeedGrid(builder, UnitGrid(2, 2), Without(sharing.Holes));
        ASSERT_TRUE(FinishMesh(builder, error)) << error;
        const TReadMesh mesh = ReadPly(ReadFile(path));
        // A solid has every surface vertex again in its base, and the surface's come first, so the
        // first half of the points is the surface.
        const std::size_t surface = mesh.Points.size() / 2;
        EXPECT_EQ(surface, sharing.Vertices);
        std::set<std::array<double, 3>> places(mesh.Points.begin(), mesh.Points.begin() + surface);
        EXPECT_EQ(places.size(), sharing.Places);
        // Were the middle corner one vertex for both cells, the walls of the two would meet in the
        // same upright edge and run along it twice in each direction.
        for (const auto& [edge, count] : DirectedEdges(mesh)) EXPECT_EQ(count, 1);
    }
}

TEST_F(MeshBuilder, CornersWithoutAFiniteValueMakeHoles)
{
    const std::string path = folder + "/grid.ply";
    TMeshBuilder builder;
    std::string error;
    TMeshOptions options;
    options.Format = TMeshFormat::Ply;
    ASSERT_TRUE(StartMesh(builder, path, options, error)) << error;
    // The three cells span x from 0 to 3. The infinity at 1 spoils the first two and the NaN at 3
    // the last, so no cell is left, yet the file must still be finished and readable.
    FeedGrid(builder, UnitGrid(3, 1), [](double x, double) -> std::optional<double> {
        if (x == 1) return std::numeric_limits<double>::infinity();
        if (x == 3) return std::numeric_limits<double>::quiet_NaN();
        return x;
    });
    ASSERT_TRUE(FinishMesh(builder, error)) << error;
    EXPECT_EQ(MeshCounts(builder).Triangles, 0u);
    EXPECT_EQ(ReadPly(ReadFile(path)).Faces.size(), 0u);
}

TEST_F(MeshBuilder, CountsOfAWholeGridAndItsSolid)
{
    for (bool solid : {false, true}) {
        const std::string path = folder + "/grid.stl";
        TMeshBuilder builder;
        std::string error;
        TMeshOptions options;
        options.SolidThickness = solid ? 0.5 : 0.0;
        ASSERT_TRUE(StartMesh(builder, path, options, error)) << error;
        FeedGrid(builder, UnitGrid(4, 3), [](double x, double y) { return x - y; });
        ASSERT_TRUE(FinishMesh(builder, error)) << error;
        const TMeshCounts counts = MeshCounts(builder);
        // 4 x 3 cells have 5 x 4 corners, and the base doubles them.
        EXPECT_EQ(counts.Vertices, (solid ? 2u : 1u) * 5 * 4);
        // 24 triangles on the surface; the base as many, and two on each of the 14 edges of the rim
        EXPECT_EQ(counts.Triangles, solid ? 24u + 24u + 28u : 24u);
        EXPECT_EQ(ReadStl(ReadFile(path)).Faces.size(), counts.Triangles);
    }
}

TEST_F(MeshBuilder, ARowCutShortStillClosesIntoASolid)
{
    const std::string path = folder + "/part.obj";
    TMeshBuilder builder;
    std::string error;
    TMeshOptions options;
    options.Format = TMeshFormat::Obj;
    options.SolidThickness = 2.0;
    ASSERT_TRUE(StartMesh(builder, path, options, error)) << error;
    FeedGrid(builder, UnitGrid(5, 2), [](double x, double y) { return x + y; });
    for (int column = 0; column < 3; ++column) {
        TMeshCell cell;
        // The corners go round the cell from the lower left: (0, 2), (1, 2), (1, 3), (0, 3) for
        // the first. Their heights follow x + y like the grid's, so the cells join the row below
        // at y = 2.
        for (int k = 0; k < 4; ++k) {
            const double x = column + (k == 1 || k == 2), y = 2.0 + (k >= 2);
            cell[k] = {x, y, x + y, true};
        }
        AddMeshCell(builder, cell);
    }
    ASSERT_TRUE(FinishMesh(builder, error)) << error;
    const TReadMesh mesh = ReadObj(ReadFile(path));
    // 10 cells and 3 more make 13, with two triangles each on the surface and in the base. The
    // step in the last row leaves the rim as long as that of a full 5 x 3 block, 16 edges with two
    // triangles each: 84 in all.
    EXPECT_EQ(mesh.Faces.size(), 2u * (2 * 13) + 2 * 16);
    const auto edges = DirectedEdges(mesh);
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1);
        // Each edge is also run the other way by a neighbour, so there is no gap and no facet
        // turned against the next.
        EXPECT_EQ(edges.count({edge.second, edge.first}), 1u);
    }
    // A solid turned inside out would pass the edge checks too, but its volume would be negative.
    EXPECT_GT(SignedVolume(mesh), 0.0);
}

TEST_F(MeshBuilder, TheTargetIsReplacedOnlyWhenAllIsWritten)
{
    const std::string path = folder + "/old.stl";
    MakeFile(path, "the old mesh");
    TMeshBuilder builder;
    std::string error;
    TMeshOptions options;
    options.SolidThickness = 1.0;
    ASSERT_TRUE(StartMesh(builder, path, options, error)) << error;
    FeedGrid(builder, UnitGrid(3, 3), [](double, double) { return 0.0; });
    EXPECT_EQ(ReadFile(path), "the old mesh");
    AbandonMesh(builder);
    EXPECT_EQ(ReadFile(path), "the old mesh");
    EXPECT_EQ(Names(folder), std::set<std::string>{"old.stl"});

    // An abandoned builder can be started again.
    ASSERT_TRUE(StartMesh(builder, path, options, error)) << error;
    FeedGrid(builder, UnitGrid(3, 3), [](double, double) { return 0.0; });
    ASSERT_TRUE(FinishMesh(builder, error)) << error;
    // 9 cells give 18 triangles on each side, and the 12 edges of the rim two each.
    EXPECT_EQ(ReadStl(ReadFile(path)).Faces.size(), 18u + 18u + 24u);
    EXPECT_EQ(Names(folder), std::set<std::string>{"old.stl"});
}

TEST_F(MeshBuilder, AFullDiskLeavesTheOldFile)
{
    const std::string path = folder + "/old.ply";
    MakeFile(path, "the old mesh");
    for (TMeshFormat format : {TMeshFormat::Stl, TMeshFormat::Obj, TMeshFormat::Ply}) {
        rlimit limit{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
        // The hard limit stays as it was, since a process without privileges could not raise it
        // again afterwards.
        const rlimit small{100000, limit.rlim_max};
        // Ignored, the signal no longer ends the process and the write fails with an error
        // instead.
        const auto earlier = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        TMeshBuilder builder;
        TMeshOptions options;
        options.Format = format;
        options.SolidThickness = 1.0;
        std::string error;
        // The results are kept and checked only after the limit is restored, so that a failed
        // check cannot leave it in force for later tests.
        const bool started = StartMesh(builder, path, options, error);
        // 20000 triangles on the surface, as many in the base and 800 on the rim: 100000 bytes
        // leave less than 3 for each, too few in any format.
        FeedGrid(builder, UnitGrid(100, 100), [](double x, double y) { return x * y; });
        const bool written = started && FinishMesh(builder, error);
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, earlier);

        EXPECT_TRUE(started);
        EXPECT_FALSE(written);
        EXPECT_EQ(error, "File too large");
        EXPECT_EQ(ReadFile(path), "the old mesh");
        // The builder still exists here, so the failed FinishMesh itself must have removed the
        // temporary file.
        EXPECT_EQ(Names(folder), std::set<std::string>{"old.ply"});
    }
}

TEST_F(MeshBuilder, RefusesPlacesAndOptionsItCannotWrite)
{
    TMeshBuilder builder;
    std::string error;
    EXPECT_FALSE(StartMesh(builder, folder + "/missing/mesh.stl", TMeshOptions{}, error));
    EXPECT_EQ(error, "No such file or directory");
    TMeshOptions options;
    options.Scale = 0.0;
    EXPECT_FALSE(StartMesh(builder, folder + "/mesh.stl", options, error));
    EXPECT_EQ(error, "the scale must be above 0");
    // After a refused start there is nothing to finish, and this must fail rather than create a
    // file.
    EXPECT_FALSE(FinishMesh(builder, error));
    EXPECT_TRUE(Names(folder).empty());
}

TEST(MeshFormat, ComesFromTheSuffixInAnyCase)
{
    EXPECT_EQ(MeshFormatFor("a.stl"), TMeshFormat::Stl);
    EXPECT_EQ(MeshFormatFor("dir.x/A.STL"), TMeshFormat::Stl);
    EXPECT_EQ(MeshFormatFor("a.Obj"), TMeshFormat::Obj);
    EXPECT_EQ(MeshFormatFor("a.ply"), TMeshFormat::Ply);
    EXPECT_EQ(MeshFormatFor("a.png"), std::nullopt);
    // A name without a dot has no suffix, even if it spells one.
    EXPECT_EQ(MeshFormatFor("stl"), std::nullopt);
    EXPECT_EQ(MeshFormatFor("a.stl/b"), std::nullopt);
}

} // namespace
