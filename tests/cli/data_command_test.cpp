// velmora --render and --mesh with --data and --data-out, in-process: the heights a formula's drawing writes out
// draw the same picture and the same mesh again from the file, on random panels, with holes where the formula had
// no value; bad data is refused with its place and nothing is written.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/image_io/read_picture_png.h"
#include "tests/cli/in_process_run.h"
#include "tests/file_probe.h"
#include "tests/temp_folder.h"

namespace {

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string Shortest(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// A panel with holes where the square root has no value, on a random grid, seen from a random side. On an even
// trial the limits and steps are multiples of a power of two, so the grid position never drifts.
std::vector<std::string> RandomPanel(std::mt19937& random, int trial)
{
    std::uniform_real_distribution<double> value(-2.0, 2.0), angle(-180.0, 180.0);
    std::uniform_int_distribution<int> segments(3, 40), eighths(-16, 16), shift(2, 4);
    char formula[200];
    std::snprintf(formula, sizeof formula, "sqrt(%.3f%+.3f*x*y-x*x*%.3f)%+.3f*sin(2*y)", value(random) / 2 + 0.8,
                  value(random), std::abs(value(random)) + 0.2, value(random));
    const int segmX = segments(random), segmY = segments(random);
    double x1 = value(random), y1 = value(random);
    double x2 = x1 + 1 + std::abs(value(random)), y2 = y1 + 1 + std::abs(value(random));
    if (trial % 2 == 0) {
        x1 = eighths(random) / 8.0;
        y1 = eighths(random) / 8.0;
        x2 = x1 + segmX * std::ldexp(1.0, -shift(random));
        y2 = y1 + segmY * std::ldexp(1.0, -shift(random));
    }
    std::vector<std::string> panel = {"--formula",
                                      formula,
                                      "--bound-x1",
                                      Shortest(x1),
                                      "--bound-x2",
                                      Shortest(x2),
                                      "--bound-y1",
                                      Shortest(y1),
                                      "--bound-y2",
                                      Shortest(y2),
                                      "--segm-x",
                                      std::to_string(segmX),
                                      "--segm-y",
                                      std::to_string(segmY),
                                      "--alfa",
                                      Shortest(angle(random)),
                                      "--beta",
                                      Shortest(angle(random) / 4),
                                      "--skip-undefined",
                                      "--seed",
                                      "0"};
    if (trial % 3 == 1) panel.insert(panel.end(), {"--far-first", "--free-view"});
    if (trial % 4 == 1) panel.insert(panel.end(), {"--palette", "viridis"});
    if (trial % 4 == 3) panel.insert(panel.end(), {"--palette", "turbo", "--z-range", "-1:2", "--ambient", "20"});
    if (trial % 5 == 2) panel.push_back("--fit");
    return panel;
}

TPicture PictureOf(const std::string& path)
{
    const std::string bytes = ReadFile(path);
    TPicture picture;
    const auto problem =
        ReadPicturePng(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), picture);
    EXPECT_FALSE(problem) << path << ": " << *problem;
    return picture;
}

// Whether two doubles are at most two units of the last place apart.
bool NearlySame(double a, double b) { return a == b || std::abs(a - b) <= 2 * std::abs(std::nextafter(a, b) - a); }

// Whether two OBJ texts have the same faces and vertices, the vertices' numbers up to their last bits.
bool SameMeshUpToLastBits(const std::string& a, const std::string& b)
{
    std::istringstream first(a), second(b);
    std::string lineA, lineB;
    while (std::getline(first, lineA)) {
        if (!std::getline(second, lineB)) return false;
        if (lineA.rfind("v ", 0) != 0) {
            if (lineA != lineB) return false;
            continue;
        }
        double pa[3], pb[3];
        if (std::sscanf(lineA.c_str(), "v %lf %lf %lf", &pa[0], &pa[1], &pa[2]) != 3 ||
            std::sscanf(lineB.c_str(), "v %lf %lf %lf", &pb[0], &pb[1], &pb[2]) != 3)
            return false;
        for (int i = 0; i < 3; ++i)
            if (!NearlySame(pa[i], pb[i])) return false;
    }
    return !std::getline(second, lineB);
}

// An OBJ's vertices and faces, its comments (the recipe) left out.
std::string WithoutComments(const std::string& text)
{
    std::string kept;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (text[start] != '#') kept.append(text, start, end + 1 - start);
        start = end + 1;
    }
    return kept;
}

class DataCommand : public ::testing::Test {
protected:
    TTempFolder temp{"data_command"};
    const std::string folder = temp.Path();
};

// Where the grid position drifts in the last bit (a step such as 0.1), the formula's own corners of one row can
// differ in their last bits from cell to cell, which a file of one y a row cannot hold: the mesh's vertices then
// agree up to those bits. On grids that do not drift the mesh is the same to the byte.
TEST_F(DataCommand, HeightsWrittenOutDrawTheSamePictureAndMeshAgain)
{
    std::mt19937 random(20270103);
    int holed = 0, drawn = 0;
    for (int trial = 0; trial < 40; ++trial) {
        const std::vector<std::string> panel = RandomPanel(random, trial);
        SCOPED_TRACE(testing::Message() << "trial " << trial << ": " << panel[1]);
        const std::string csv = folder + "/heights" + std::to_string(trial) + ".csv";
        const TCommandRun formula = RunVelmora(Joined({"--render", folder + "/formula.png", "--data-out", csv}, panel));
        const TCommandRun data = RunVelmora(Joined({"--render", folder + "/data.png", "--data", csv}, panel));
        if (formula.Exit != 0) { // a fit to no corner at all: nothing drawn, nothing written
            EXPECT_NE(formula.Err.find("no value at any corner"), std::string::npos) << formula.Err;
            EXPECT_NE(data.Exit, 0);
            continue;
        }
        ++drawn;
        ASSERT_EQ(data.Exit, 0) << data.Err;
        holed += formula.Err.find("left out") != std::string::npos;
        EXPECT_EQ(data.Out, formula.Out); // the fitted window, with --fit
        const TPicture picture = PictureOf(folder + "/formula.png"), again = PictureOf(folder + "/data.png");
        EXPECT_TRUE(picture.Bytes == again.Bytes);

        std::vector<std::string> meshPanel;
        for (const std::string& option : panel)
            if (option != "--fit") meshPanel.push_back(option);
        ASSERT_EQ(RunVelmora(Joined({"--mesh", folder + "/formula.obj"}, meshPanel)).Exit, 0);
        ASSERT_EQ(RunVelmora(Joined({"--mesh", folder + "/data.obj", "--data", csv}, meshPanel)).Exit, 0);
        const std::string formulaMesh = WithoutComments(ReadFile(folder + "/formula.obj"));
        const std::string dataMesh = WithoutComments(ReadFile(folder + "/data.obj"));
        if (trial % 2 == 0) EXPECT_EQ(dataMesh, formulaMesh);
        else EXPECT_TRUE(SameMeshUpToLastBits(dataMesh, formulaMesh));
    }
    EXPECT_GE(drawn, 30);
    EXPECT_GE(holed, 10) << "the panels should have holes";
}

// Frames drawn side by side share the data, read once; each is the formula's frame again.
TEST_F(DataCommand, ATurntableOfTheHeightsWrittenOutIsTheFormulasTurntable)
{
    const std::vector<std::string> panel = {
        "--formula", "sin(3*x)*cos(2*y)", "--bound-x1", "-1.5",   "--bound-x2", "1.5",       "--segm-x",
        "24",        "--segm-y",          "12",         "--seed", "0",          "--palette", "viridis"};
    const std::string csv = folder + "/turn.csv";
    ASSERT_EQ(RunVelmora(Joined({"--render", folder + "/still.png", "--data-out", csv}, panel)).Exit, 0);
    const std::vector<std::string> turn = {"--frames", "4", "--turn", "180", "--jobs", "2"};
    const TCommandRun formula = RunVelmora(Joined(Joined({"--render", folder + "/f%d.png"}, panel), turn));
    ASSERT_EQ(formula.Exit, 0) << formula.Err;
    const TCommandRun data = RunVelmora(Joined(Joined({"--render", folder + "/d%d.png", "--data", csv}, panel), turn));
    ASSERT_EQ(data.Exit, 0) << data.Err;
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        const TPicture drawn = PictureOf(folder + "/f" + std::to_string(frame) + ".png");
        const TPicture again = PictureOf(folder + "/d" + std::to_string(frame) + ".png");
        EXPECT_TRUE(drawn.Bytes == again.Bytes);
    }
}

TEST_F(DataCommand, BadDataIsRefusedWithItsPlaceAndNothingIsWritten)
{
    const std::string csv = folder + "/bad.csv", out = folder + "/out.png";
    MakeFile(csv, "1,2,3\n4,5\n");
    const TCommandRun run = RunVelmora({"--render", out, "--data", csv});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Err, "velmora: " + csv + ":2:4: 2 numbers where the first row has 3\n");
    EXPECT_TRUE(ReadFile(out).empty());
    const TCommandRun mesh = RunVelmora({"--mesh", folder + "/out.stl", "--data", folder + "/absent.csv"});
    EXPECT_EQ(mesh.Exit, 1);
    EXPECT_EQ(mesh.Err, "velmora: cannot open " + folder + "/absent.csv: No such file or directory\n");
}

TEST_F(DataCommand, AFitToDataWithoutAnyHeightSaysSoAndDrawsNothing)
{
    const std::string csv = folder + "/missing.csv", out = folder + "/p.png";
    MakeFile(csv, "nan,-\n,nan\n");
    const TCommandRun run = RunVelmora({"--render", out, "--data", csv, "--fit"});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Err, "velmora: the data has no height at any corner of its grid\n");
    EXPECT_TRUE(ReadFile(out).empty());
}

TEST_F(DataCommand, DataWithoutItsOwnXAndYSpansTheLimitsGiven)
{
    const std::string csv = folder + "/plain.csv", out = folder + "/heights.csv";
    MakeFile(csv, "0 1 2\n3 4 nan\n");
    const TCommandRun run = RunVelmora(
        {"--render", folder + "/p.png", "--data", csv, "--bound-x1", "-1", "--bound-x2", "1", "--data-out", out});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(run.Err, "velmora: left out 1 cells where the data has no height\n");
    EXPECT_EQ(ReadFile(out), ",-1,0,1\n0,0,1,2\n1,3,4,nan\n");
}

} // namespace

namespace {

// The recipe's lines of a PNG, as the program wrote them (uncompressed).
std::string RecipeOfPng(const std::string& path)
{
    const std::string bytes = ReadFile(path);
    const std::size_t at = bytes.find("Velmora recipe");
    if (at == std::string::npos) return {};
    const std::size_t start = at + std::string("Velmora recipe").size() + 1;
    const uint32_t length = static_cast<uint32_t>(static_cast<unsigned char>(bytes[at - 8])) << 24 |
                            static_cast<uint32_t>(static_cast<unsigned char>(bytes[at - 7])) << 16 |
                            static_cast<uint32_t>(static_cast<unsigned char>(bytes[at - 6])) << 8 |
                            static_cast<unsigned char>(bytes[at - 5]);
    return bytes.substr(start, length - (start - at));
}

TEST_F(DataCommand, SmallDataTravelsInTheRecipesOfPicturesAndMeshesAndDrawsWithoutItsFile)
{
    const std::string csv = folder + "/small.csv";
    MakeFile(csv, ",0,1,2\n0,1,2,nan\n1,3,4,5\n2,2,1,0\n");
    const std::vector<std::string> view = {"--dist", "20", "--palette", "magma", "--axes", "--seed", "7"};
    ASSERT_EQ(RunVelmora(Joined({"--render", folder + "/a.png", "--data", csv}, view)).Exit, 0);
    const std::string recipe = RecipeOfPng(folder + "/a.png");
    EXPECT_NE(recipe.find("\ndata: " + csv + "\n"), std::string::npos) << recipe;
    EXPECT_NE(recipe.find("\ndata-sha256: "), std::string::npos) << recipe;
    EXPECT_NE(recipe.find("\ndata-bytes: "), std::string::npos) << recipe;
    ASSERT_EQ(RunVelmora({"--mesh", folder + "/a.obj", "--data", csv, "--solid", "0.5"}).Exit, 0);
    MakeFile(csv, "changed 1 2\n");
    const TCommandRun again = RunVelmora({"--render", folder + "/b.png", "--recipe", folder + "/a.png"});
    ASSERT_EQ(again.Exit, 0) << again.Err;
    EXPECT_EQ(ReadFile(folder + "/b.png"), ReadFile(folder + "/a.png"));
    // A mesh's recipe carries the data as well.
    const TCommandRun mesh = RunVelmora({"--mesh", folder + "/b.obj", "--recipe", folder + "/a.obj"});
    ASSERT_EQ(mesh.Exit, 0) << mesh.Err;
    EXPECT_EQ(ReadFile(folder + "/b.obj"), ReadFile(folder + "/a.obj"));
}

TEST_F(DataCommand, LargeDataIsLookedForByNameAndRefusedWhenItsHashDiffers)
{
    // Random digits, 3.4 MB of them, pack to more than a recipe carries.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> height(-1.0, 1.0);
    std::string text;
    for (int row = 0; row < 420; ++row)
        for (int column = 0; column < 420; ++column) text += Shortest(height(random)) + (column < 419 ? " " : "\n");
    const std::string csv = folder + "/large.txt";
    MakeFile(csv, text);
    const std::vector<std::string> view = {"--dist", "2000", "--seed", "0"};
    ASSERT_EQ(RunVelmora(Joined({"--render", folder + "/a.png", "--data", csv}, view)).Exit, 0);
    const std::string recipe = RecipeOfPng(folder + "/a.png");
    EXPECT_NE(recipe.find("\ndata-sha256: "), std::string::npos);
    EXPECT_EQ(recipe.find("\ndata-bytes: "), std::string::npos);
    const TCommandRun same = RunVelmora({"--render", folder + "/b.png", "--recipe", folder + "/a.png"});
    ASSERT_EQ(same.Exit, 0) << same.Err;
    EXPECT_EQ(ReadFile(folder + "/b.png"), ReadFile(folder + "/a.png"));

    text[0] = text[0] == '-' ? '0' : '-';
    MakeFile(csv, text);
    const TCommandRun changed = RunVelmora({"--render", folder + "/c.png", "--recipe", folder + "/a.png"});
    EXPECT_EQ(changed.Exit, 1);
    EXPECT_NE(changed.Err.find(csv + " is not the data the recipe was drawn from: its SHA-256 is "), std::string::npos)
        << changed.Err;
    EXPECT_TRUE(ReadFile(folder + "/c.png").empty());
}

} // namespace
