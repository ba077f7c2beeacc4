// The files of a single cell, byte by byte, as written by hand.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/mesh/mesh_builder.h"
#include "tests/file_probe.h"
#include "tests/mesh/mesh_probe.h"

namespace {

// Bytes from hexadecimal digits; spaces are for reading.
std::string Hex(const std::string& digits)
{
    std::string bytes;
    std::string pair;
    for (char digit : digits) {
        // Spaces and newlines may stand anywhere, even inside a pair. Any other character is taken
        // for a digit and ends up in std::stoi.
        if (digit == ' ' || digit == '\n') continue;
        pair += digit;
        if (pair.size() == 2) {
            // The pair "80" parses to 128, and the cast keeps its low eight bits, so the byte is
            // 0x80 even where char is signed.
            bytes += static_cast<char>(std::stoi(pair, nullptr, 16));
            pair.clear();
        }
    }
    // A last digit without a partner is dropped, so the digits passed in must be even in number.
    return bytes;
}

// Each test gets a new folder of its own, so equal file names in two tests or two running programs
// do not meet.
class MeshBytes : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "mesh_bytes_XXXXXX";
        // mkdtemp overwrites the six X characters in place, hence the writable data(). A fatal
        // failure in SetUp makes GoogleTest skip the test body, so no test writes without a
        // folder.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

    // The one cell from (0, 0) to (1, 1).
    std::string Write(const std::string& name, const TMeshOptions& options, const TValueAt& value)
    {
        TTestGrid grid;
        grid.X1 = 0.0;
        // FeedGrid goes on while the next cell starts at most at X2. After the first cell x is 1,
        // past 0.5, so the row ends; with X2 at 1 a second cell from 1 to 2 would follow.
        grid.X2 = 0.5;
        grid.Y1 = 0.0;
        grid.StepX = grid.StepY = 1.0;
        grid.Rows = 1;
        TMeshBuilder builder;
        std::string error;
        // EXPECT and not ASSERT, because a function that returns a value cannot hold a fatal
        // assertion.
        EXPECT_TRUE(StartMesh(builder, folder + "/" + name, options, error)) << error;
        FeedGrid(builder, grid, value);
        EXPECT_TRUE(FinishMesh(builder, error)) << error;
        // Read only after FinishMesh, so that the bytes compared are those of the finished file,
        // with the base and walls of a solid in it.
        return ReadFile(folder + "/" + name);
    }

    std::string folder;
};

TEST_F(MeshBytes, StlOfOneFlatCell)
{
    TMeshOptions options;
    options.Format = TMeshFormat::Stl;
    // The title has 32 characters and the 48 spaces fill it up to the 80 bytes of an STL header.
    const std::string header = "Velmora surface mesh, binary STL" + std::string(48, ' ');
    // The count 2 follows as a little-endian 32-bit number. Each triangle then takes 50 bytes:
    // twelve floats and a two-byte attribute, which makes 80 + 4 + 2 * 50 = 184 bytes in all.
    const std::string expected = header + Hex("02000000") +
                                 // normal (0, 0, 1), corners (0, 0, 0.5), (1, 0, 0.5), (1, 1, 0.5), attribute
                                 Hex("00000000 00000000 0000803f"
                                     "00000000 00000000 0000003f  0000803f 00000000 0000003f"
                                     "0000803f 0000803f 0000003f  0000") +
                                 // corners (1, 1, 0.5), (0, 1, 0.5), (0, 0, 0.5)
                                 Hex("00000000 00000000 0000803f"
                                     "0000803f 0000803f 0000003f  00000000 0000803f 0000003f"
                                     "00000000 00000000 0000003f  0000");
    EXPECT_EQ(Write("cell.stl", options, [](double, double) { return 0.5; }), expected);
}

TEST_F(MeshBytes, ObjOfOneCellClosedIntoASolid)
{
    TMeshOptions options;
    options.Format = TMeshFormat::Obj;
    // The lowest corner is 0.1 at (0, 0), so the flat base lies at 0.1 - 0.5 = -0.4 under all four
    // corners.
    options.SolidThickness = 0.5;
    options.Recipe = "formula: x + 2*y + 0.1\nsegments: 1\n";
    // Vertices 1 to 4 are the surface and 5 to 8 the base below them in the same order. Every edge
    // must be run once each way: the surface has 1 to 2, so the wall there starts with 2 to 1. Two
    // triangles each for the surface, the base and the four walls give 12. The 17 significant
    // digits are what makes 0.1 appear as 0.10000000000000001.
    const std::string expected = "# Velmora surface mesh\n"
                                 "# formula: x + 2*y + 0.1\n"
                                 "# segments: 1\n"
                                 "v 0 0 0.10000000000000001\n"
                                 "v 1 0 1.1000000000000001\n"
                                 "v 1 1 3.1000000000000001\n"
                                 "v 0 1 2.1000000000000001\n"
                                 "f 1 2 3\n"
                                 "f 3 4 1\n"
                                 // the base, 0.5 below the lowest corner, its triangles turned round
                                 "v 0 0 -0.40000000000000002\n"
                                 "v 1 0 -0.40000000000000002\n"
                                 "v 1 1 -0.40000000000000002\n"
                                 "v 0 1 -0.40000000000000002\n"
                                 "f 5 7 6\n"
                                 "f 7 5 8\n"
                                 // the walls on the lower, right, left and upper edges
                                 "f 2 1 5\nf 5 6 2\n"
                                 "f 3 2 6\nf 6 7 3\n"
                                 "f 1 4 8\nf 8 5 1\n"
                                 "f 4 3 7\nf 7 8 4\n";
    EXPECT_EQ(Write("cell.obj", options, [](double x, double y) { return x + 2 * y + 0.1; }), expected);
}

TEST_F(MeshBytes, PlyOfOneCellScaled)
{
    TMeshOptions options;
    options.Format = TMeshFormat::Ply;
    options.Scale = 2.0;
    // Heights take both factors, 1 * 0.25 * 2 = 0.5, while x and y take Scale alone, so the corner
    // (1, 1) moves to (2, 2).
    options.ZScale = 0.25;
    options.Recipe = "formula: 1";
    // The recipe has no newline at its end and still fills one whole comment line. After the
    // header come 4 * 24 bytes of vertices and 2 * 13 bytes of faces, whose vertex numbers start
    // at 0, not at 1 as in OBJ.
    const std::string expected = "ply\n"
                                 "format binary_little_endian 1.0\n"
                                 "comment Velmora surface mesh\n"
                                 "comment formula: 1\n"
                                 "element vertex 4\n"
                                 "property double x\n"
                                 "property double y\n"
                                 "property double z\n"
                                 "element face 2\n"
                                 "property list uchar int vertex_indices\n"
                                 "end_header\n" +
                                 // (0, 0, 0.5), (2, 0, 0.5), (2, 2, 0.5), (0, 2, 0.5)
                                 Hex("0000000000000000 0000000000000000 000000000000e03f"
                                     "0000000000000040 0000000000000000 000000000000e03f"
                                     "0000000000000040 0000000000000040 000000000000e03f"
                                     "0000000000000000 0000000000000040 000000000000e03f") +
                                 Hex("03 00000000 01000000 02000000  03 02000000 03000000 00000000");
    EXPECT_EQ(Write("cell.ply", options, [](double, double) { return 1.0; }), expected);
}

} // namespace
