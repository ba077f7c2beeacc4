// velmora --mesh in-process: the vertices are the values --eval gives, the solids of random panels with holes
// are closed and face outwards, OBJ and PLY come back to the byte through --recipe, and a mesh that fails leaves
// no file, with the message and exit status of --render.

#include "app/cli/headless_commands.h"
#include "app/cli/usage_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "tests/file_probe.h"
#include "tests/mesh/mesh_probe.h"
#include "tests/cli/in_process_run.h"
#include "tests/temp_folder.h"

namespace {

using TRun = TCommandRun;

// Runs one complete command, from its arguments to the written file, and returns its status and
// both streams. The tests below judge a mesh by reading that file back or by comparing its bytes.
TRun Velmora(std::vector<std::string> arguments) { return RunVelmora(std::move(arguments)); }

// Appends b to a copy of a. The order counts: --mesh and its OUT must lead, since OUT has to come
// before the options.
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Picks the reader by suffix. Whatever is neither .stl nor .obj is read as PLY, so a further
// format needs its own branch.
TReadMesh ReadMeshFile(const std::string& path)
{
    const std::string bytes = ReadFile(path);
    if (path.ends_with(".stl")) return ReadStl(bytes);
    if (path.ends_with(".obj")) return ReadObj(bytes);
    return ReadPly(bytes);
}

// Seventeen significant digits identify a double, so parsing the text gives the same value back:
// 0.1 becomes 0.10000000000000001. The longest result, with sign and a three-digit exponent, is 24
// characters and fits the buffer.
std::string Shortest(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

class MeshCommand : public ::testing::Test {
protected:
    TTempFolder temp{"mesh_command"};
    // Takes its value from temp, which therefore has to be declared first.
    const std::string folder = temp.Path();
};

TEST_F(MeshCommand, EveryVertexHeightIsTheValueEvalGivesAtItsXAndY)
{
    const std::string formula = "sqrt(1.5-x*x)*sin(3*y)+x/7";
    const std::string path = folder + "/surface.ply";
    // Holes where x*x > 1.5, and a grid whose position drifts in the last bit.
    const TRun run =
        Velmora({"--mesh", path, "--formula", formula, "--segm-x", "30", "--segm-y", "30", "--skip-undefined"});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    const TReadMesh mesh = ReadPly(ReadFile(path));
    // With an empty mesh the loop below would check nothing and still pass.
    ASSERT_GT(mesh.Points.size(), 100u);
    // A sample of the vertices, since each one costs a whole run of --eval.
    for (std::size_t i = 0; i < mesh.Points.size(); i += 7) {
        const auto& point = mesh.Points[i];
        // x and y go over with all their digits, so --eval computes at exactly the vertex's
        // position and not at a rounded one.
        const TRun eval = Velmora({"--eval", formula, "--x", Shortest(point[0]), "--y", Shortest(point[1])});
        ASSERT_EQ(eval.Exit, 0) << eval.Err;
        // Equal text at 17 digits means equal doubles. There is no tolerance: mesh and --eval have
        // to agree to the last bit.
        EXPECT_EQ(eval.Out, Shortest(point[2]) + "\n") << "vertex " << i;
    }
}

// Formulas with holes where the square root has no value, on random grids and views.
std::vector<std::string> RandomPanel(std::mt19937& random)
{
    std::uniform_real_distribution<double> value(-2.0, 2.0);
    std::uniform_int_distribution<int> segments(3, 24);
    char formula[200];
    // The + flag prints the sign of a number, which then serves as the operator. Draws of 1, -0.5,
    // 1 and 0.3 give sqrt(1.000-0.500*x*y-x*x*1.200)+0.300*sin(2*y). The factor of x*x is at least
    // 0.2, so along y = 0 the root loses its value once x is far enough from 0.
    std::snprintf(formula, sizeof formula, "sqrt(%.3f%+.3f*x*y-x*x*%.3f)%+.3f*sin(2*y)", value(random) / 2 + 0.5,
                  value(random), std::abs(value(random)) + 0.2, value(random));
    const double x1 = value(random), y1 = value(random);
    // An upper bound lies 1 to 3 above its lower one, so a range is never empty or reversed.
    // --skip-undefined makes holes of the points without a value, where the command would
    // otherwise fail. The formula stays at index 1, where the caller reads it for its trace.
    return {"--formula",       formula,
            "--bound-x1",      Shortest(x1),
            "--bound-x2",      Shortest(x1 + 1 + std::abs(value(random))),
            "--bound-y1",      Shortest(y1),
            "--bound-y2",      Shortest(y1 + 1 + std::abs(value(random))),
            "--segm-x",        std::to_string(segments(random)),
            "--segm-y",        std::to_string(segments(random)),
            "--skip-undefined"};
}

TEST_F(MeshCommand, SolidsOfRandomPanelsWithHolesAreClosedAndFaceOutwards)
{
    // The seed is fixed so that a failure can be repeated. The distributions may still give other
    // values with another standard library, so the checks are about properties of the solids and
    // not about exact numbers.
    std::mt19937 random(20261216);
    const char* suffixes[] = {".stl", ".obj", ".ply"};
    int holed = 0;
    for (int trial = 0; trial < 36; ++trial) {
        const std::vector<std::string> panel = RandomPanel(random);
        // The 36 trials take the three formats in turn, 12 each.
        const std::string path = folder + "/solid" + suffixes[trial % 3];
        SCOPED_TRACE(panel[1] + " " + path);
        const TRun surface = Velmora(Joined({"--mesh", path}, panel));
        ASSERT_EQ(surface.Exit, 0) << surface.Err;
        // Adds 1 when the command reports that something was left out; the total is checked at the
        // end.
        holed += surface.Err.find("left out") != std::string::npos;
        const TReadMesh open = ReadMeshFile(path);
        if (open.Faces.empty()) continue; // every cell a hole
        // A normal with positive z means that the triangle faces up, as the corners of an open
        // height surface should run.
        for (const auto& face : open.Faces) EXPECT_GT(FaceNormal(open, face)[2], 0.0);

        // Writes over the surface's file, which has already been read into open.
        const TRun closed = Velmora(Joined({"--mesh", path, "--solid", "0.25"}, panel));
        ASSERT_EQ(closed.Exit, 0) << closed.Err;
        TReadMesh solid = ReadMeshFile(path);
        if (path.ends_with(".stl")) {
            // STL has no vertex numbers: the same floats are the same vertex.
            std::map<std::array<double, 3>, uint32_t> numbers;
            std::vector<std::array<double, 3>> points;
            for (auto& face : solid.Faces)
                for (uint32_t& vertex : face) {
                    // The number offered is the next free index. emplace keeps an existing entry,
                    // so a point seen before returns its old number: corners A, B, A get 0, 1, 0
                    // and points grows to two.
                    const auto [at, added] =
                        numbers.emplace(solid.Points[vertex], static_cast<uint32_t>(points.size()));
                    if (added) points.push_back(solid.Points[vertex]);
                    vertex = at->second;
                }
            // Replaced only after the loop, because faces not yet renumbered still index the old
            // list.
            solid.Points = points;
        }
        const auto edges = DirectedEdges(solid);
        for (const auto& [edge, count] : edges) {
            // In a closed solid two triangles share an edge and run along it in opposite
            // directions. An edge without its reverse borders an opening, and one counted twice in
            // the same direction has neighbours that face opposite ways.
            EXPECT_EQ(count, 1) << edge.first << " -> " << edge.second;
            const auto back = edges.find({edge.second, edge.first});
            EXPECT_TRUE(back != edges.end() && back->second == 1) << edge.first << " -> " << edge.second;
        }
        // The edges would match just as well if all the faces were turned inwards; the sign of the
        // volume excludes that.
        EXPECT_GT(SignedVolume(solid), 0.0);
    }
    // Guards the test itself: without enough panels with holes it would pass and show little.
    EXPECT_GE(holed, 12) << "the panels should have holes";
}

TEST_F(MeshCommand, ObjAndPlyDrawnAgainFromTheirRecipesAreTheSameBytes)
{
    // The sets include a decimal comma ("0,5") and an exponent ("1e-3"), which must survive being
    // written as text and read again.
    const std::vector<std::string> optionSets[] = {
        {},
        {"--solid", "0,5", "--scale", "10", "--z-scale", "2.5"},
        {"--formula", "sqrt(1-x*x-y*y)", "--skip-undefined", "--solid", "1e-3", "--t", "3", "--generator", "7"},
        {"--free-view", "--far-first", "--segm-x", "9", "--segm-y", "13", "--bound-x2", "3"},
    };
    for (const char* suffix : {".obj", ".ply"})
        for (const auto& options : optionSets) {
            const std::string first = folder + "/first" + suffix, again = folder + "/again" + suffix;
            SCOPED_TRACE(suffix + (options.empty() ? std::string() : " " + options[0]));
            const TRun made = Velmora(Joined({"--mesh", first}, options));
            ASSERT_EQ(made.Exit, 0) << made.Err;
            // No other option is given, so grid, solid, scales and generator all have to come from
            // the comments in the first file.
            const TRun redrawn = Velmora({"--mesh", again, "--recipe", first});
            ASSERT_EQ(redrawn.Exit, 0) << redrawn.Err;
            EXPECT_EQ(ReadFile(again), ReadFile(first));
            // The two runs write to different names, so this text must not depend on the name of
            // the file.
            EXPECT_EQ(redrawn.Out, made.Out);
        }
}

TEST_F(MeshCommand, AMeshThatFailsLeavesNoFileAndEndsAsTheRenderDoes)
{
    // Each entry needs at least two words, since the trace below reads both.
    const std::vector<std::string> failures[] = {
        {"--formula", "1E5"},
        {"--formula", "1/(X-X)"},
        {"--dist", "2x5"},
        {"--segm-x", "0"},
        {"--alfa", "0"},
        {"--x1", "1e400"},
        {"--bound-y1", "2"},
        {"--formula", "sqrt(x)"},
        {"--recipe", "/no/such/picture.png"},
        {"--recipe", "/no/such/mesh.obj"},
    };
    for (const auto& options : failures) {
        SCOPED_TRACE(options[0] + " " + options[1]);
        // The render provides the expected status and message, so none are spelled out here. It
        // must fail, or the comparison would prove nothing.
        const TRun render = Velmora(Joined({"--render", folder + "/picture.png"}, options));
        ASSERT_NE(render.Exit, 0);
        for (const char* suffix : {".stl", ".obj", ".ply"}) {
            const std::string path = folder + "/mesh" + suffix;
            MakeFile(path, "as it was");
            const TRun mesh = Velmora(Joined({"--mesh", path}, options));
            EXPECT_EQ(mesh.Exit, render.Exit);
            EXPECT_EQ(mesh.Err, render.Err);
            EXPECT_EQ(ReadFile(path), "as it was");
            // This also shows that the failed render left no picture behind.
            EXPECT_EQ(Names(folder), (std::set<std::string>{std::string("mesh") + suffix}));
            // Cleared so that the next suffix finds no other name in the folder.
            std::remove(path.c_str());
        }
    }
}

TEST_F(MeshCommand, WhatOnlyShapesThePictureLeavesTheSurfaceAsItIs)
{
    const std::vector<std::string> panel = {"--formula", "sin(x)*y", "--segm-x", "7", "--segm-y", "5"};
    const std::string plain = folder + "/plain.stl";
    ASSERT_EQ(Velmora(Joined({"--mesh", plain}, panel)).Exit, 0);
    const std::vector<std::string> pictureOnly[] = {
        {"--size", "300x120"},
        {"--aa", "3"},
        {"--palette", "viridis"},
        {"--z-range", "-1:1"},
        {"--ambient", "40"},
        {"--axes"},
        {"--size=64x64", "--aa=2", "--palette=gray", "--axes"},
    };
    for (const auto& options : pictureOnly) {
        SCOPED_TRACE(options[0]);
        const std::string path = folder + "/shaped.stl";
        const TRun run = Velmora(Joined(Joined({"--mesh=" + path}, panel), options));
        ASSERT_EQ(run.Exit, 0) << run.Err;
        EXPECT_EQ(run.Err, "");
        // The comparison takes in the header of the STL file as well, so nothing written there may
        // depend on these options.
        EXPECT_EQ(ReadFile(path), ReadFile(plain));
    }
}

TEST_F(MeshCommand, KeepPartialWritesWhatWasSweptAndSaysHowItEnded)
{
    const std::string path = folder + "/partial.obj";
    // The division fails only where a grid position is exactly 0.5, so the number of segments
    // matters: another count could step over that place and the run would succeed.
    const TRun run = Velmora({"--mesh", path, "--formula", "1/(x-0.5)", "--segm-x", "8", "--keep-partial"});
    // The file is written and the status still tells of the failure.
    EXPECT_EQ(run.Exit, 1);
    const std::string text = ReadFile(path);
    EXPECT_NE(text.find("\n# ended: message: "), std::string::npos);
    EXPECT_FALSE(ReadObj(text).Faces.empty());
}

TEST_F(MeshCommand, WrongUsageIsToldInOneLineWithTheWayToHelp)
{
    struct TCase {
        std::vector<std::string> Arguments;
        const char* FirstLine;
    };
    // "-" means standard output to --render but is just a name without a suffix here. --solid and
    // --scale must be above 0, while --z-scale is told only that it needs a number. Options of
    // another command are answered with the commands they belong to.
    const TCase cases[] = {
        {{"--mesh"}, "velmora: --mesh needs OUT: a .stl, .obj or .ply file name"},
        {{"--mesh", "out.png"},
         "velmora: OUT 'out.png' ends in '.png': velmora --mesh writes .stl, .obj and .ply files"},
        {{"--mesh", "out"}, "velmora: OUT 'out' has no suffix: it must end in .stl, .obj or .ply"},
        {{"--mesh", "-"}, "velmora: OUT '-' has no suffix: it must end in .stl, .obj or .ply"},
        {{"--mesh", "--solid", "1"}, "velmora: --mesh needs OUT before its options, not '--solid'"},
        {{"--mesh", "out.stl", "--fit"}, "velmora: --fit is an option of --render, not of --mesh"},
        {{"--mesh", "out.stl", "--frames", "10"}, "velmora: --frames is an option of --render, not of --mesh"},
        {{"--mesh", "out.stl", "--turn=360"}, "velmora: --turn is an option of --render, not of --mesh"},
        {{"--mesh", "out.stl", "--starts", "2"}, "velmora: --starts is an option of --render, not of --mesh"},
        {{"--mesh", "out.stl", "--lossless"},
         "velmora: --lossless is an option of --render and --assemble, not of --mesh"},
        {{"--mesh", "out.stl", "--jobs"}, "velmora: --jobs is an option of --render and --assemble, not of --mesh"},
        {{"--mesh", "out.stl", "--solid", "0"}, "velmora: --solid needs a number above 0, not '0'"},
        {{"--mesh", "out.stl", "--scale", "-2"}, "velmora: --scale needs a number above 0, not '-2'"},
        {{"--mesh", "out.stl", "--z-scale", "x"}, "velmora: --z-scale needs a number, not 'x'"},
        {{"--render", "out.png", "--solid", "2"}, "velmora: --solid is an option of --mesh, not of --render"},
        {{"--render", "out.png", "--scale=-1"}, "velmora: --scale is an option of --mesh, not of --render"},
        {{"--solid", "2"}, "velmora: '--solid' is an option of --mesh: velmora --mesh OUT --solid THICKNESS"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.FirstLine);
        const TRun run = Velmora(test.Arguments);
        EXPECT_EQ(run.Exit, 64);
        // TryHelp supplies the rest of the text, its line end included.
        EXPECT_EQ(run.Err, std::string(test.FirstLine) + "\n" + TryHelp);
    }
}

TEST_F(MeshCommand, AdmeshFindsNothingToMendInASolidWithHoles)
{
#ifndef ADMESH_PROGRAM
    // The test is reported as skipped, not as passed, when the build does not define the program's
    // path.
    GTEST_SKIP() << "admesh is not installed";
#else
    const std::string path = folder + "/holes.stl";
    // The first root has no value within about 0.84 of the origin, the square root of 0.7, which
    // puts a hole inside the surface.
    const TRun run = Velmora({"--mesh", path, "--formula", "sqrt(x*x+y*y-0.7)+sqrt(4-x*x)*y/3", "--skip-undefined",
                              "--segm-x", "40", "--segm-y", "40", "--solid", "0.5", "--scale", "20"});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    std::string report;
    // The path is quoted for the shell, and both output streams go into the report. If the program
    // cannot be started the report stays empty and the checks below fail.
    if (std::FILE* pipe = popen((std::string(ADMESH_PROGRAM) + " '" + path + "' 2>&1").c_str(), "r")) {
        char buffer[4096];
        while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) report.append(buffer, got);
        pclose(pipe);
    }
    SCOPED_TRACE(report);
    auto reported = [&report](const std::string& label) {
        std::smatch match;
        // Takes the first whole number after the label and its colon. A label that is not found
        // gives -1, which matches none of the expected counts, so a changed report cannot pass as
        // 0.
        return std::regex_search(report, match, std::regex(label + R"(\s*:\s*(-?[0-9]+))")) ? std::stol(match[1]) : -1L;
    };
    // The command's output begins with the number of triangles; stol stops at the first character
    // after it.
    const long triangles = std::stol(run.Out);
    EXPECT_EQ(reported("Number of facets"), triangles);
    EXPECT_EQ(reported("Number of parts"), 1);
    EXPECT_EQ(reported("Total disconnected facets"), 0);
    for (const char* mend : {"Degenerate facets", "Edges fixed", "Facets removed", "Facets added", "Facets reversed",
                             "Backwards edges", "Normals fixed"})
        EXPECT_EQ(reported(mend), 0) << mend;
#endif
}

} // namespace
