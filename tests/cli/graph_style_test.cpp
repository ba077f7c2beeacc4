// --graph on the command line: the values it implies, an explicit option beside it winning, the recipe keeping
// what was used, and pictures and turning frames with nothing cut at the picture's edges.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/recipe_source.h"
#include "app/cli/render_request.h"
#include "app/draw/cell_color.h"
#include "app/image_io/read_picture_png.h"
#include "app/motion/animation_drawing.h"
#include "app/panel/graph_style.h"
#include "app/panel/picture_recipe.h"
#include "tests/cli/in_process_run.h"
#include "tests/file_probe.h"
#include "tests/picture_probe.h"
#include "tests/temp_folder.h"

namespace {

// Draws pictures with --graph through the command line run in process, then judges what was
// written: the pixels, the recipe read back out of the PNG, and whether a second run draws the
// same. Tests on the fixture call Render, which writes into the test's own temporary folder, and
// then PictureOf or RecipeOfPicture with the same name. Render hands back the exit code unchecked,
// so it has to be asserted before the file is read. The last two tests stand apart from the
// fixture and call the parsing, framing and style functions directly on values in memory.
class GraphStyle : public ::testing::Test {
protected:
    // Must stay declared before folder, whose initialiser calls Path() on it: members are
    // initialised in the order of their declaration.
    TTempFolder temp{"graph_style"};
    const std::string folder = temp.Path();

    std::string Path(const std::string& name) const { return folder + "/" + name; }

    // The name may be a frame pattern such as f%02d.png; the frames are then read back by their
    // finished names, f00.png onwards.
    TCommandRun Render(const std::string& out, std::vector<std::string> options)
    {
        std::vector<std::string> arguments = {"--render", Path(out), "--generator", "0"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return RunVelmora(arguments);
    }

    TPicture PictureOf(const std::string& name)
    {
        TPicture picture;
        const std::string bytes = ReadFile(Path(name));
        // The reader returns a problem or nothing, so nullopt is success. A failed expectation
        // does not stop the test: the picture is still returned, as the reader left it.
        EXPECT_EQ(ReadPicturePng({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, picture), std::nullopt)
            << name;
        return picture;
    }

    TRecipe RecipeOfPicture(const std::string& name)
    {
        std::string problem;
        const std::optional<TRecipe> recipe = ReadPictureRecipe(Path(name), problem);
        EXPECT_TRUE(recipe) << problem;
        // EXPECT_TRUE does not leave the function, so a recipe that could not be read is replaced
        // by a default one instead of dereferencing an empty optional.
        return recipe.value_or(TRecipe{});
    }
};

// Nothing drawn within Band pixels of the picture's edges: the fitted window holds the box and its texts.
bool EdgesAreClear(const TPicture& picture, int32_t band)
{
    const TBgr clear{ClearColor.Blue, ClearColor.Green, ClearColor.Red};
    for (int32_t y = 0; y < picture.Height; ++y)
        for (int32_t x = 0; x < picture.Width; ++x) {
            // With a width of 240 and a band of 3, columns 0 to 2 and 237 to 239 belong to the
            // edge; rows are counted the same way.
            const bool edge = x < band || y < band || x >= picture.Width - band || y >= picture.Height - band;
            if (edge && !(PixelAt(picture, x, y) == clear)) return false;
        }
    return true;
}

TEST_F(GraphStyle, GraphImpliesItsValuesAndAnExplicitOptionWins)
{
    ASSERT_EQ(Render("plain.png", {"--graph", "--segm-x", "8", "--segm-y", "8"}).Exit, 0);
    const TRecipe plain = RecipeOfPicture("plain.png");
    EXPECT_TRUE(plain.Drawing.Graph);
    // Stops the test here when the box is missing, because the next lines dereference it.
    ASSERT_TRUE(plain.Drawing.Box);
    EXPECT_EQ(plain.Drawing.Box->X, 1.0);
    EXPECT_EQ(plain.Drawing.Box->Z, 0.75);
    EXPECT_EQ(plain.Texts[PanelField::D], "3");
    EXPECT_EQ(plain.Texts[PanelField::Rough], "0");
    EXPECT_TRUE(plain.Drawing.ExactGrid && plain.Drawing.SkipUndefined && plain.Drawing.FreeView &&
                plain.Drawing.FarFirst && plain.Drawing.Axes);
    EXPECT_EQ(plain.Drawing.Palette, "viridis");
    EXPECT_EQ(plain.Drawing.AmbientPercent, 30.0);

    // The palette stands before --graph, the distance and the box after it: an explicit option has
    // to win on either side, whatever the order of reading.
    ASSERT_EQ(Render("own.png", {"--palette", "magma", "--graph", "--dist", "4", "--box", "2:1:1", "--segm-x", "8",
                                 "--segm-y", "8"})
                  .Exit,
              0);
    const TRecipe own = RecipeOfPicture("own.png");
    EXPECT_EQ(own.Drawing.Palette, "magma");
    EXPECT_EQ(own.Texts[PanelField::D], "4");
    EXPECT_EQ(own.Drawing.Box->X, 2.0);
    // An option not given keeps its implied value even when others beside it are overridden.
    EXPECT_EQ(own.Drawing.AmbientPercent, 30.0);

    // The recipe draws the same picture again, to the byte.
    ASSERT_EQ(Render("again.png", {"--recipe", Path("own.png")}).Exit, 0);
    EXPECT_EQ(PictureOf("again.png").Bytes, PictureOf("own.png").Bytes);
}

TEST_F(GraphStyle, EveryGraphFillsThePictureWithNothingCut)
{
    struct Case {
        const char* Formula;
        const char* Limit;
    };
    // Several surfaces are awkward on purpose of the check: 1/x, arctan(y/x) and sin(r)/r have no
    // value where 24 even segments put a node at 0, the square root has none outside the unit
    // circle, 1000+x varies by only 4 around a large offset, and x^2*1000000 climbs to 4000000.
    const Case cases[] = {
        {"x^2+y^2", "2"},
        {"x^2-y^2", "2"},
        {"sin(sqrt(x^2+y^2))/sqrt(x^2+y^2)", "8"},
        {"exp(-(x^2+y^2))", "2"},
        {"1/x", "2"},
        {"sin(x*y)", "5"},
        {"1000+x", "2"},
        {"x^2*1000000", "2"},
        {"arctan(y/x)", "2"},
        {"sqrt(1-x^2-y^2)", "1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Formula);
        const std::string low = std::string("-") + c.Limit;
        const TCommandRun run = Render("graph.png", {"--graph", "--formula", c.Formula, "--bound-x1", low, "--bound-x2",
                                                     c.Limit, "--bound-y1", low, "--bound-y2", c.Limit, "--segm-x",
                                                     "24", "--segm-y", "24", "--size", "240x200"});
        ASSERT_EQ(run.Exit, 0) << run.Err;
        const TPicture picture = PictureOf("graph.png");
        EXPECT_TRUE(EdgesAreClear(picture, 3));
        // The box fills the picture: drawn pixels reach both halves' outer quarters.
        const TPixelList drawn = PixelsNotOf(picture, TBgr{ClearColor.Blue, ClearColor.Green, ClearColor.Red});
        // Starting from the opposite sides makes a blank picture fail both checks below. At a
        // width of 240 some drawn pixel must lie left of column 30 and some right of column 210.
        int32_t left = picture.Width, right = 0;
        for (const auto& [x, y] : drawn) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
        EXPECT_LT(left, picture.Width / 8);
        EXPECT_GT(right, picture.Width * 7 / 8);
    }
}

// --graph draws what its parts draw given one by one with the window it fitted: the heights its fit measured and
// handed to the drawing are the drawing's own.
TEST_F(GraphStyle, GraphDrawsWhatItsPartsDrawInTheFittedWindow)
{
    const std::vector<std::string> surface = {"--formula",  "sin(sqrt(x^2+y^2))/sqrt(x^2+y^2)",
                                              "--bound-x1", "-8",
                                              "--bound-x2", "8",
                                              "--bound-y1", "-8",
                                              "--bound-y2", "8",
                                              "--segm-x",   "40",
                                              "--segm-y",   "40",
                                              "--size",     "200x160"};
    std::vector<std::string> graph = surface;
    // With --fit the run prints the fitted window as the first line of its output, which is read
    // below.
    graph.insert(graph.end(), {"--graph", "--fit"});
    const TCommandRun fitted = Render("graph.png", graph);
    ASSERT_EQ(fitted.Exit, 0) << fitted.Err;
    std::vector<std::string> parts = surface;
    std::string window = fitted.Out.substr(0, fitted.Out.find('\n'));
    // Cuts the line at single spaces into separate arguments. For "--a 1" the first round takes
    // "--a" and moves to 4; the second finds no further space, takes "1" to the end and sets at to
    // npos, which ends the loop. Two spaces in a row would yield an empty argument.
    for (std::size_t at = 0; at != std::string::npos;) {
        const std::size_t next = window.find(' ', at);
        parts.push_back(window.substr(at, next == std::string::npos ? next : next - at));
        at = next == std::string::npos ? next : next + 1;
    }
    // These repeat by hand the values --graph implies, so a change to the style has to be made
    // here as well as in the expectations of the first test.
    parts.insert(parts.end(), {"--box", "1:1:0.75", "--dist", "3", "--exact-grid", "--skip-undefined", "--free-view",
                               "--far-first", "--rough", "0", "--ambient", "30", "--palette", "viridis", "--axes"});
    ASSERT_EQ(Render("parts.png", parts).Exit, 0);
    // Decoded pictures are compared, not files: the recipes inside need not agree, as one run was
    // asked for --graph and the other for its parts.
    EXPECT_EQ(PictureOf("graph.png").Bytes, PictureOf("parts.png").Bytes);
}

// One window for every frame of a turntable: no frame runs off the picture.
TEST_F(GraphStyle, EveryFrameOfATurnIsWhole)
{
    const TCommandRun run =
        Render("f%02d.png", {"--graph", "--formula",  "x^2-y^2", "--bound-x1", "-2", "--bound-x2", "2",  "--bound-y1",
                             "-2",      "--bound-y2", "2",       "--segm-x",   "10", "--segm-y",   "10", "--size",
                             "120x120", "--frames",   "72",      "--turn",     "360"});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    for (int frame = 0; frame < 72; ++frame) {
        char name[16];
        std::snprintf(name, sizeof name, "f%02d.png", frame);
        SCOPED_TRACE(name);
        // An expectation rather than an assertion, so that one cut frame does not hide the others;
        // the trace names the frame.
        EXPECT_TRUE(EdgesAreClear(PictureOf(name), 2));
    }
}

// Without --graph, --fit of a turntable fits the window to every frame too.
TEST_F(GraphStyle, TheFitOfAnAnimationHoldsEveryFrame)
{
    const std::vector<std::string> options = {
        "--formula", "x^2-y^2", "--bound-x1", "-2", "--bound-x2", "2",       "--bound-y1", "-2", "--bound-y2", "2",
        "--segm-x",  "10",      "--segm-y",   "10", "--size",     "100x100", "--dist",     "20", "--fit"};
    std::vector<std::string> turning = options;
    turning.insert(turning.end(), {"--frames", "8", "--turn", "360"});
    const TCommandRun run = Render("t%d.png", turning);
    ASSERT_EQ(run.Exit, 0) << run.Err;
    for (int frame = 0; frame < 8; ++frame)
        EXPECT_TRUE(EdgesAreClear(PictureOf("t" + std::to_string(frame) + ".png"), 1));
}

// Frames whose heights change keep one box, over the heights of every frame.
TEST(GraphStyleFrames, TheBoxOfChangingFramesSpansTheHeightsOfThemAll)
{
    std::vector<std::string> arguments = {"velmora",  "--render", "f%d.png",  "--graph", "--formula",
                                          "sin(x)*t", "--frames", "5",        "--vary",  "t=0.5:3",
                                          "--segm-x", "12",       "--segm-y", "12"};
    // The pointers lead into the strings of arguments, so that vector must not change while argv
    // is in use. The first entry is the program's name, as in main.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    TRenderRequest request;
    ASSERT_EQ(ParseRenderRequest(static_cast<int>(argv.size()), argv.data(), request), std::nullopt);
    TDraw3D draw;
    const std::optional<TAxesValues> kept = FramesAxes(request, draw);
    ASSERT_TRUE(kept);
    // The last frame's T is 3: its heights reach nearly 3 sin(x) at the grid's largest |sin x|.
    EXPECT_LT(kept->Box.Z1, -2.5);
    // sin(x)*t cannot exceed t. In five even steps t is 0.5, 1.125, 1.75, 2.375 and 3, so only the
    // last frame can pass 2.5, and a box taken from the first would end by 0.5.
    EXPECT_GT(kept->Box.Z2, 2.5);
}

TEST(GraphStyleList, EveryImpliedOptionIsARowAndReadsItsText)
{
    TOptionValues values;
    // No option is marked as given here, so the style is free to set each of its parts.
    ApplyGraphStyle(values, {});
    EXPECT_TRUE(values.Drawing.Graph == false); // the style sets its parts, not itself
    EXPECT_TRUE(values.Drawing.Box && values.Drawing.ExactGrid && values.Drawing.Axes);
    // One flag for each option row, found by the row's index; a set flag means the user gave that
    // option and the style must leave it alone.
    std::array<bool, OptionRowCount> given{};
    given[RowIndex(*FindOptionRow("--axes"))] = true;
    TOptionValues kept;
    ApplyGraphStyle(kept, given);
    EXPECT_FALSE(kept.Drawing.Axes);
    // The call writes to the flags too: only --axes was marked above, yet the palette's row reads
    // true afterwards, so what the style filled in counts as given from then on.
    EXPECT_TRUE(given[RowIndex(*FindOptionRow("--palette"))]);
}

} // namespace
