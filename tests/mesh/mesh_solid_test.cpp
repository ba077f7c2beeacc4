// Random grids with random holes: the solid is closed (every directed edge once, its reverse once), encloses a
// positive volume, its surface faces up, and the three formats hold the same triangles.

#include <gtest/gtest.h>

#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <random>
#include <set>

#include "app/mesh/mesh_builder.h"
#include "tests/file_probe.h"
#include "tests/mesh/mesh_probe.h"

namespace {

// Writes a grid to a file and reads it back, so the checks see the triangles as stored and not the
// builder's own state.
class MeshSolid : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "mesh_solid_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

    // The mesh of the grid in the format, read back, with the number of surface triangles.
    TReadMesh Write(const TTestGrid& grid, const TValueAt& value, TMeshOptions options, uint64_t& surface)
    {
        const char* suffix[] = {".stl", ".obj", ".ply"};
        // The suffixes are picked by the enumerator's number, so their order here must stay that
        // of TMeshFormat.
        const std::string path = folder + "/mesh" + suffix[static_cast<int>(options.Format)];
        TMeshBuilder builder;
        std::string error;
        EXPECT_TRUE(StartMesh(builder, path, options, error)) << error;
        FeedGrid(builder, grid, value);
        // Taken before FinishMesh, which adds the base and walls of a solid. The tests rely on the
        // surface triangles being the first ones in the file.
        surface = builder.Writer.TriangleCount;
        EXPECT_TRUE(FinishMesh(builder, error)) << error;
        const std::string bytes = ReadFile(path);
        switch (options.Format) {
        case TMeshFormat::Stl: return ReadStl(bytes);
        case TMeshFormat::Obj: return ReadObj(bytes);
        case TMeshFormat::Ply: return ReadPly(bytes);
        }
        return {};
    }

    std::string folder;
};

// No value where a hash of the position's doubles says so, nor inside a disc: single holes, and the staircase
// of a disc's rim, where cells meet at a corner only.
TValueAt HoledSurface(std::mt19937& random, int holesInHundred)
{
    std::uniform_real_distribution<double> coefficient(-2.0, 2.0);
    // The order of the draws matters: one more, or one moved, changes every later grid of the same
    // seed.
    const double a = coefficient(random), b = coefficient(random), c = coefficient(random);
    const double cx = coefficient(random), cy = coefficient(random), radius = std::abs(coefficient(random)) / 2;
    const uint64_t salt = random();
    // Captures by copy, since the function outlives these locals. Equal doubles always get the
    // same answer, which lets a test ask again for a vertex it has read back.
    return [=](double x, double y) -> std::optional<double> {
        // Works on the bits, so positions that differ only in the last bit may get different
        // answers. A multiplication carries bits only upwards, so the shifts below bring the upper
        // ones down again.
        uint64_t h = std::bit_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ std::bit_cast<uint64_t>(y) ^ salt;
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 32;
        // With holesInHundred at 10, remainders 0 to 9 are holes, about a tenth of the positions.
        if (static_cast<int>(h % 100) < holesInHundred) return std::nullopt;
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < radius * radius) return std::nullopt;
        return a * std::sin(x * b) + std::cos(y * c) + 0.25 * x * y;
    };
}

TTestGrid RandomGrid(std::mt19937& random)
{
    std::uniform_real_distribution<double> place(-3.0, 1.0), size(0.5, 4.0);
    std::uniform_int_distribution<int> segments(1, 25);
    TTestGrid grid;
    grid.X1 = place(random);
    grid.X2 = grid.X1 + size(random);
    grid.Y1 = place(random);
    // With 4 segments the fifth cell would start at about X2, and the rounding of the sums decides
    // whether the row has four cells or five.
    grid.StepX = (grid.X2 - grid.X1) / segments(random);
    grid.Rows = segments(random) + 1;
    // Rows is at least 2, so the divisor is at least 1. With 5 rows, dividing by 4 puts the start
    // of the last row at the far end, and dividing by 5 puts its end there.
    grid.StepY = size(random) / (grid.Rows - 1 + (random() % 2));
    if (random() % 4 == 0) grid.StepY = -grid.StepY; // rows going down: triangles turned round
    return grid;
}

void ExpectClosed(const TReadMesh& mesh)
{
    // In a closed surface two neighbouring triangles run their common edge in opposite directions.
    // A count of 2 means a triangle turned the wrong way or more than two meeting at one edge; a
    // missing reverse means an opening.
    const auto edges = DirectedEdges(mesh);
    for (const auto& [edge, count] : edges) {
        ASSERT_EQ(count, 1) << edge.first << " -> " << edge.second;
        ASSERT_EQ(edges.count({edge.second, edge.first}), 1u) << edge.first << " -> " << edge.second << " alone";
    }
    // The edge check alone would let a triangle 5, 5, 6 pass: its edges 5 to 5, 5 to 6 and 6 to 5
    // each occur once and have their reverse.
    for (const auto& face : mesh.Faces)
        ASSERT_TRUE(face[0] != face[1] && face[1] != face[2] && face[2] != face[0]);
}

void ExpectSurfaceFacesUp(const TReadMesh& mesh, uint64_t surface)
{
    // Guards the indexing in the loop below.
    ASSERT_LE(surface, mesh.Faces.size());
    // The z part of the normal is twice the signed area of the triangle seen from above, so it is
    // positive on any slope as long as the corners run anticlockwise.
    for (uint64_t i = 0; i < surface; ++i) ASSERT_GT(FaceNormal(mesh, mesh.Faces[i])[2], 0.0) << "triangle " << i;
}

TEST_F(MeshSolid, RandomGridsWithHolesCloseIntoSolidsWithPositiveVolume)
{
    std::mt19937 random(20261216);
    int pinches = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const TTestGrid grid = RandomGrid(random);
        const TValueAt value = HoledSurface(random, static_cast<int>(random() % 30));
        TMeshOptions options;
        // Eighths and quarters are exact in binary; the thickness runs from 0.125 to 1.875.
        options.SolidThickness = 0.125 + (random() % 8) / 4.0;
        options.Format = TMeshFormat::Ply;
        uint64_t surface = 0;
        const TReadMesh ply = Write(grid, value, options, surface);
        // When holes take every cell there is no solid, and its volume could not be positive.
        if (surface == 0) continue;
        ExpectClosed(ply);
        ExpectSurfaceFacesUp(ply, surface);
        EXPECT_GT(SignedVolume(ply), 0.0);

        // Two vertices at one place: cells meeting at a corner only.
        std::set<std::array<double, 3>> places(ply.Points.begin(), ply.Points.end());
        // Counts rounds, not vertices. Where two cells touch only at a corner, four walls meet in
        // one upright edge; with a single vertex there each direction would occur twice and
        // ExpectClosed would fail, so the corner needs two.
        pinches += places.size() < ply.Points.size();

        options.Format = TMeshFormat::Obj;
        uint64_t objSurface = 0;
        const TReadMesh obj = Write(grid, value, options, objSurface);
        // Exact equality holds because 17 significant digits bring a double back unchanged, and
        // ReadObj has already lowered the vertex numbers to start at 0.
        EXPECT_EQ(obj.Points, ply.Points);
        EXPECT_EQ(obj.Faces, ply.Faces);

        options.Format = TMeshFormat::Stl;
        uint64_t stlSurface = 0;
        const TReadMesh stl = Write(grid, value, options, stlSurface);
        ASSERT_EQ(stl.Faces.size(), ply.Faces.size());
        // STL stores floats and repeats the corners for each triangle, so the comparison goes
        // through the faces and narrows the PLY doubles first. The order of triangles and of their
        // corners must agree as well.
        for (std::size_t i = 0; i < stl.Faces.size(); ++i)
            for (int k = 0; k < 3; ++k)
                for (int axis = 0; axis < 3; ++axis)
                    ASSERT_EQ(stl.Points[stl.Faces[i][k]][axis],
                              static_cast<float>(ply.Points[ply.Faces[i][k]][axis]));
        for (uint64_t i = 0; i < surface; ++i) ASSERT_GT(stl.Normals[i][2], 0.0f);
    }
    // Without such a round the loop would pass without having tried the hardest case.
    EXPECT_GT(pinches, 0) << "no grid had cells meeting at a corner only";
}

TEST_F(MeshSolid, SurfaceAloneFacesUpAndItsVerticesLieOnTheFormula)
{
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const TTestGrid grid = RandomGrid(random);
        const TValueAt value = HoledSurface(random, 10);
        TMeshOptions options;
        options.Format = TMeshFormat::Ply;
        uint64_t surface = 0;
        const TReadMesh ply = Write(grid, value, options, surface);
        // With no thickness set, finishing adds no triangles.
        ASSERT_EQ(ply.Faces.size(), surface);
        ExpectSurfaceFacesUp(ply, surface);
        // Compares exactly, so the file must keep each position to the last bit. A vertex in a
        // hole has no value, and value() would throw.
        for (const auto& point : ply.Points) ASSERT_EQ(point[2], value(point[0], point[1]).value());
        // Inner edges are shared the other way round; the rest are the surface's rim.
        const auto edges = DirectedEdges(ply);
        // Only the count is checked, since an edge on the rim has no reverse.
        for (const auto& [edge, count] : edges) ASSERT_EQ(count, 1);
    }
}

} // namespace
