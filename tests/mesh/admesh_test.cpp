// STL solids read by admesh, a checker of its own: it must find one part, every facet connected, and nothing to
// mend.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include "app/mesh/mesh_builder.h"
#include "tests/mesh/mesh_probe.h"

namespace {

#ifdef ADMESH_PROGRAM
std::string Output(const std::string& command)
{
    std::string text;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, got);
        pclose(pipe);
    }
    return text;
}

// The number admesh reports after "Label :", or -1.
long Reported(const std::string& report, const std::string& label)
{
    std::smatch match;
    if (!std::regex_search(report, match, std::regex(label + R"(\s*:\s*(-?[0-9]+))"))) return -1;
    return std::stol(match[1]);
}
#endif

struct TAdmeshCase {
    const char* Name;
    TValueAt Value;
};

TEST(Admesh, FindsNothingToMendInTheSolids)
{
#ifndef ADMESH_PROGRAM
    GTEST_SKIP() << "admesh is not installed";
#else
    const TAdmeshCase cases[] = {
        {"whole", [](double x, double y) -> std::optional<double> { return std::sin(x) * std::cos(y); }},
        // a hole in the middle, and one at the rim where its staircase meets cells at a corner only
        {"holes",
         [](double x, double y) -> std::optional<double> {
             if (x * x + y * y < 0.5 || (x - 2) * (x - 2) + (y - 1) * (y - 1) < 0.3) return std::nullopt;
             return std::sin(x) * std::cos(y);
         }},
        // holes at two grid points: the cells left between them meet at a corner only
        {"cells meeting at a corner",
         [](double x, double y) -> std::optional<double> {
             const long column = std::lround((x + 2) * 7.5), row = std::lround((y + 2) * 7.5);
             if (column == row && (column == 12 || column == 14)) return std::nullopt;
             return std::sin(x) * std::cos(y);
         }},
    };
    std::string pattern = ::testing::TempDir() + "admesh_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string path = pattern + "/solid.stl";
    for (const TAdmeshCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TMeshBuilder builder;
        std::string error;
        TMeshOptions options;
        options.SolidThickness = 0.5;
        ASSERT_TRUE(StartMesh(builder, path, options, error)) << error;
        // The panel's first grid, whose position drifts in the last bit in two columns and two rows.
        TTestGrid grid;
        grid.X1 = grid.Y1 = -2.0;
        grid.X2 = 2.0;
        grid.StepX = grid.StepY = 4.0 / 30;
        grid.Rows = 31;
        FeedGrid(builder, grid, test.Value);
        ASSERT_TRUE(FinishMesh(builder, error)) << error;
        const std::string report = Output(std::string(ADMESH_PROGRAM) + " '" + path + "' 2>&1");
        SCOPED_TRACE(report);
        EXPECT_EQ(Reported(report, "Number of facets"), static_cast<long>(MeshCounts(builder).Triangles));
        EXPECT_EQ(Reported(report, "Total disconnected facets"), 0);
        EXPECT_EQ(Reported(report, "Number of parts"), 1);
        for (const char* mend : {"Degenerate facets", "Edges fixed", "Facets removed", "Facets added",
                                 "Facets reversed", "Backwards edges", "Normals fixed"})
            EXPECT_EQ(Reported(report, mend), 0) << mend;
    }
    std::system(("rm -rf '" + pattern + "'").c_str());
#endif
}

} // namespace
