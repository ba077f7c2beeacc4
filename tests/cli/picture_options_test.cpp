// The picture's options on the command line: what a wrong value says, the picture's size, the upper edge of the
// picture window a size gives, and anti-aliasing as the mean of a larger picture's blocks.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/headless_commands.h"
#include "app/draw/palette.h"
#include "app/panel/option_table.h"
#include "app/image_io/read_picture_png.h"
#include "app/panel/picture_recipe.h"
#include "raster/downsample.h"
#include "tests/file_probe.h"
#include "tests/cli/in_process_run.h"
#include "tests/temp_folder.h"

namespace {

using TRun = TCommandRun;

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

class PictureOptions : public ::testing::Test {
protected:
    TTempFolder temp{"picture_options"};
    const std::string folder = temp.Path();

    // Renders into name.png with a small grid and the options; the picture, or an empty one when it failed.
    TPicture Render(const std::string& name, std::vector<std::string> options)
    {
        // The generator goes on from one drawing to the next in the same process: each starts from 0.
        std::vector<std::string> arguments = {"--render", Path(name), "--segm-x", "6", "--segm-y", "6",
                                              "--generator", "0"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const TRun run = RunVelmora(arguments);
        EXPECT_EQ(run.Exit, 0) << run.Err;
        TPicture picture;
        const std::string bytes = ReadFile(Path(name));
        const std::optional<std::string> problem = ReadPicturePng(
            {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, picture);
        EXPECT_EQ(problem, std::nullopt) << name;
        return picture;
    }

    std::string Y2Of(const std::string& name)
    {
        std::string problem;
        const std::optional<TRecipe> recipe = ReadPictureRecipe(Path(name), problem);
        EXPECT_TRUE(recipe) << problem;
        return recipe ? recipe->Texts[PanelField::Y2] : "";
    }

    std::string Path(const std::string& name) const { return folder + "/" + name + ".png"; }
};

TEST_F(PictureOptions, AWrongValueIsAUsageErrorThatNamesTheLimit)
{
    const std::string out = folder + "/out.png";
    struct TCase {
        std::vector<std::string> Options;
        std::string FirstLine;
    };
    const std::string sizeWanted =
        "velmora: --size needs WxH, two whole numbers from 1 to 16384 with a lower-case x between them, not ";
    const TCase cases[] = {
        {{"--size", "0x5"}, sizeWanted + "'0x5'"},
        {{"--size", "16385x1"}, sizeWanted + "'16385x1'"},
        {{"--size", "5X5"}, sizeWanted + "'5X5'"},
        {{"--size", "+5x5"}, sizeWanted + "'+5x5'"},
        {{"--size", " 5x5"}, sizeWanted + "' 5x5'"},
        {{"--size", "5x"}, sizeWanted + "'5x'"},
        {{"--size", "16384x4097"},
         "velmora: --size 16384x4097 has 67125248 pixels: W x H may be at most 67108864"},
        {{"--aa", "0"}, "velmora: --aa needs a whole number from 1 to 8, not '0'"},
        {{"--aa", "9"}, "velmora: --aa needs a whole number from 1 to 8, not '9'"},
        {{"--size", "8192x8192", "--aa", "3"},
         "velmora: --aa 3 at 8192x8192 draws 24576x24576 = 603979776 pixels: (N W) x (N H) may be at most "
         "268435456"},
        {{"--aa", "3", "--size", "8192x8192"},
         "velmora: --aa 3 at 8192x8192 draws 24576x24576 = 603979776 pixels: (N W) x (N H) may be at most "
         "268435456"},
        {{"--palette", "Viridis"},
         "velmora: --palette needs viridis, magma, inferno, plasma, cividis, turbo or gray, not 'Viridis'"},
        {{"--palette", ""},
         "velmora: --palette needs viridis, magma, inferno, plasma, cividis, turbo or gray, not ''"},
        {{"--z-range", "1:1"}, "velmora: --z-range needs A:B, two numbers with A less than B, not '1:1'"},
        {{"--z-range", "2:1"}, "velmora: --z-range needs A:B, two numbers with A less than B, not '2:1'"},
        {{"--z-range", "1"}, "velmora: --z-range needs A:B, two numbers with A less than B, not '1'"},
        {{"--z-range", "0:1e400"},
         "velmora: --z-range needs A and B within the range of a double (about 1.8e308), not '0:1e400'"},
        {{"--ambient", "100.5"}, "velmora: --ambient needs a percentage from 0 to 100, not '100.5'"},
        {{"--ambient", "-1"}, "velmora: --ambient needs a percentage from 0 to 100, not '-1'"},
        {{"--ambient", "ten"}, "velmora: --ambient needs a percentage from 0 to 100, not 'ten'"},
        {{"--t", "1e400"},
         "velmora: --t needs a number within the range of a double (about 1.8e308), not '1e400'"},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> arguments = {"--render", out};
        arguments.insert(arguments.end(), c.Options.begin(), c.Options.end());
        const TRun run = RunVelmora(arguments);
        EXPECT_EQ(run.Exit, 64) << c.FirstLine;
        EXPECT_EQ(FirstLine(run.Err), c.FirstLine);
        EXPECT_NE(run.Err.find("Try 'velmora --help'."), std::string::npos) << c.FirstLine;
    }
    EXPECT_EQ(Names(folder), std::set<std::string>{}); // nothing was written
}

// The help and the message of a wrong name list the maps the program has, each taken by its name.
TEST_F(PictureOptions, EveryColourMapIsNamedAndTaken)
{
    const TOptionRow* palette = FindOptionRow("--palette");
    ASSERT_TRUE(palette);
    for (const TPalette& map : Palettes()) {
        const std::string name(map.Name);
        EXPECT_NE(std::string(palette->Help).find(name), std::string::npos) << name;
        TOptionValues values;
        EXPECT_EQ(PaletteValue.Read(name, values), std::nullopt) << name;
        EXPECT_EQ(values.Drawing.Palette, name);
        EXPECT_NE(PaletteValue.Read("jet", values)->find(name), std::string::npos) << name;
    }
}

TEST_F(PictureOptions, TheLimitsThemselvesAreTaken)
{
    // A picture one pixel high gets a picture window whose y2 rounds to its y1: y2 is given.
    for (const auto& options : std::vector<std::vector<std::string>>{{"--size", "16384x1", "--y2", "-3"},
                                                                      {"--size", "1x16384"},
                                                                      {"--size", "1x1", "--aa", "8"},
                                                                      {"--ambient", "0"},
                                                                      {"--ambient", " 100,0 "},
                                                                      {"--z-range", "-1e308:1e308"}}) {
        std::vector<std::string> arguments = {"--render", folder + "/out.ppm", "--segm-x", "2", "--segm-y", "2"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const TRun run = RunVelmora(arguments);
        EXPECT_EQ(run.Exit, 0) << ::testing::PrintToString(options) << run.Err;
    }
}

TEST_F(PictureOptions, ThePictureHasTheSizeAskedFor)
{
    for (const auto& [size, width, height] :
         {std::tuple{"37x23", 37, 23}, std::tuple{"1x1", 1, 1}, std::tuple{"640x200", 640, 200}}) {
        const TPicture picture = Render("sized", {"--size", size});
        EXPECT_EQ(picture.Width, width) << size;
        EXPECT_EQ(picture.Height, height) << size;
        const TPicture smooth = Render("smooth", {"--size", size, "--aa", "3"});
        EXPECT_EQ(smooth.Width, width) << size;
        EXPECT_EQ(smooth.Height, height) << size;
    }
}

// As the windows fit the window to the client area when an edit is left: the initial texts give '2.50' for a
// square picture, but the initial '2.25' stays without a size of its own.
TEST_F(PictureOptions, ASizeGivesThePictureWindowItsShapeUnlessY2IsGiven)
{
    Render("square", {"--size", "500x500"});
    EXPECT_EQ(Y2Of("square"), "2.50");
    Render("wide", {"--size", "800x400"});
    EXPECT_EQ(Y2Of("wide"), "-0.75"); // -4 + 6.5 x 400 / 800
    Render("given", {"--size", "800x400", "--y2", "3"});
    EXPECT_EQ(Y2Of("given"), "3");
    Render("smooth", {"--aa", "2"});
    EXPECT_EQ(Y2Of("smooth"), "2.25");
    Render("plain", {});
    EXPECT_EQ(Y2Of("plain"), "2.25");
    // A recipe's y2 was made for the recipe's size, and stays with another size given.
    Render("again", {"--recipe", Path("plain"), "--size", "800x400"});
    EXPECT_EQ(Y2Of("again"), "2.25");
    // Leaving an edit fits the window to the picture's size.
    Render("left", {"--x1", "-3.5", "--size", "800x400"});
    EXPECT_EQ(Y2Of("left"), "-0.75");
}

// Anti-aliasing N is the picture drawn N times as wide and as high, each N x N block averaged down.
TEST_F(PictureOptions, AntiAliasingIsTheMeanOfTheLargerPicturesBlocks)
{
    const std::vector<std::string> window = {"--y2", "2.5", "--rough", "40", "--generator", "77"};
    for (const int n : {2, 3}) {
        std::vector<std::string> small = window, large = window;
        small.insert(small.end(), {"--size", "60x40", "--aa", std::to_string(n)});
        large.insert(large.end(), {"--size", std::to_string(60 * n) + "x" + std::to_string(40 * n)});
        const TPicture smooth = Render("smooth", small);
        const TPicture drawn = Render("large", large);
        TPicture averaged;
        DownsamplePicture(drawn, n, averaged);
        EXPECT_EQ(smooth.Width, 60);
        EXPECT_EQ(smooth.Bytes, averaged.Bytes) << "N = " << n;
    }
}

// Off, or without a colour map to lay it over, an option leaves the picture as it is; ambient light 0 is not even
// kept in the recipe, so the file is the same to the byte.
TEST_F(PictureOptions, OptionsWithoutEffectLeaveThePictureAsItIs)
{
    const TPicture plain = Render("plain", {});
    Render("dark", {"--ambient", "0"});
    EXPECT_EQ(ReadFile(Path("dark")), ReadFile(Path("plain")));
    Render("square", {"--aa", "1", "--size", "500x500", "--y2", "2.25"});
    EXPECT_EQ(ReadFile(Path("square")), ReadFile(Path("plain")));
    EXPECT_TRUE(Render("spanned", {"--z-range", "-1:1"}).Bytes == plain.Bytes);
    EXPECT_FALSE(Render("coloured", {"--palette", "gray"}).Bytes == plain.Bytes);
    EXPECT_FALSE(Render("lit", {"--ambient", "1"}).Bytes == plain.Bytes);
}

// With a colour map the heights are measured before the first row: a drawing that would end there ends with the
// same message and status, and nothing drawn.
TEST_F(PictureOptions, MeasuringTheHeightsEndsAsTheDrawingWould)
{
    const std::vector<std::string> endings[] = {
        {"--formula", "LN(1.5-Y)"}, {"--formula", "EXP(X*Y*200)"}, {"--bound-y1", "2"}};
    for (const std::vector<std::string>& ending : endings) {
        SCOPED_TRACE(ending[1]);
        std::vector<std::string> plain = {"--render", Path("plain"), "--keep-partial"};
        plain.insert(plain.end(), ending.begin(), ending.end());
        std::vector<std::string> coloured = plain;
        coloured[1] = Path("coloured");
        coloured.insert(coloured.end(), {"--palette", "plasma"});
        const TRun drawn = RunVelmora(plain);
        const TRun measured = RunVelmora(coloured);
        EXPECT_NE(drawn.Exit, 0);
        EXPECT_EQ(measured.Exit, drawn.Exit);
        EXPECT_EQ(measured.Err, drawn.Err);
        TPicture picture;
        const std::string bytes = ReadFile(Path("coloured"));
        ASSERT_EQ(ReadPicturePng({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, picture),
                  std::nullopt);
        for (std::size_t i = 0; i + 2 < picture.Bytes.size(); i += 3) {
            if (i % picture.Stride >= 3 * static_cast<std::size_t>(picture.Width)) continue;
            ASSERT_EQ(picture.Bytes[i], 230) << "nothing drawn";
        }
    }
}

} // namespace

namespace {

// A formula written in the relaxed syntax draws the very pixels of the same formula in the panel's language, its
// recipe keeps the syntax and draws the picture again, and a picture in the panel's language says nothing of it.
TEST_F(PictureOptions, TheRelaxedSyntaxDrawsThePanelsPictureAndItsRecipeKeepsIt)
{
    const TPicture panel = Render("panel", {"--formula", "-4*EXP(-X^2-Y^2)+SIN(3*X)/2"});
    const TRun refused = RunVelmora({"--render", Path("refused"), "--syntax", "relaxed", "--formula", "sin(3x)/2"});
    EXPECT_EQ(refused.Exit, 1);
    EXPECT_EQ(refused.Err, "velmora: a missing operator: write 3*x (column 6)\n  sin(3x)/2\n       ^\n");
    EXPECT_EQ(ReadFile(Path("refused")), "");
    const TPicture written =
        Render("relaxed", {"--syntax", "relaxed", "--formula", "r2 = x**2 + y**2; -4 * exp(-r2) + sin(3 * x) / 2"});
    EXPECT_TRUE(written.Bytes == panel.Bytes);

    std::string problem;
    const std::optional<TRecipe> recipe = ReadPictureRecipe(Path("relaxed"), problem);
    ASSERT_TRUE(recipe) << problem;
    EXPECT_TRUE(recipe->Drawing.RelaxedSyntax);
    const std::optional<TRecipe> plain = ReadPictureRecipe(Path("panel"), problem);
    ASSERT_TRUE(plain) << problem;
    EXPECT_FALSE(plain->Drawing.RelaxedSyntax);
    EXPECT_EQ(ReadFile(Path("panel")).find("syntax"), std::string::npos);

    ASSERT_EQ(RunVelmora({"--render", Path("again"), "--recipe", Path("relaxed")}).Exit, 0);
    EXPECT_EQ(ReadFile(Path("again")), ReadFile(Path("relaxed")));
}

// What a newcomer types first all draws in the relaxed syntax; where a formula has no value (log of a negative
// x, 0 to the power -2) the cells are left out as holes, as the panel's language leaves them.
TEST_F(PictureOptions, WhatANewcomerTypesDrawsInTheRelaxedSyntax)
{
    for (const char* formula : {"x^2 + y^2", "sin(x) * cos(y)", "x**2", "exp(-(x^2 + y^2))", "1e-3*x",
                                "atan2(y, x)", "log(x)", "x^-2", "min(x, y)", "r = sqrt(x^2 + y^2); sin(r)/r"}) {
        SCOPED_TRACE(formula);
        const TRun run = RunVelmora({"--render", Path("newcomer"), "--segm-x", "7", "--segm-y", "7", "--syntax",
                                     "relaxed", "--skip-undefined", "--formula", formula});
        EXPECT_EQ(run.Exit, 0) << run.Err;
        EXPECT_FALSE(ReadFile(Path("newcomer")).empty());
    }
}

} // namespace
