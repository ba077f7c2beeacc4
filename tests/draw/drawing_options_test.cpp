// The drawing beside the plain row loop: corners worked out once, the free view, far cells first, holes, and the
// fitted picture window. Each is held against the plain loop written out here cell by cell, or pinned by hash.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "app/image_io/atomic_file.h"
#include "app/draw/cell_color.h"
#include "app/draw/grid_order.h"
#include "app/draw/sweep_run.h"
#include "app/image_io/picture_png.h"
#include "app/panel/read_parameters.h"
#include "app/draw/surface_sweep.h"
#include "base/float_faults.h"
#include "formula/compile_formula.h"
#include "raster/random.h"
#include "tests/draw/facet_probe.h"
#include "tests/panel_probe.h"
#include "tests/picture_probe.h"

namespace {

// The plain loop: every corner evaluated, every facet projected, cell after cell from the lower left.
TPanelDrawing DrawPlainly(const TPanel& panel)
{
    TPanelDrawing d;
    TDraw3D& draw = d.Draw;
    draw.PrepareImage(500, 500);
    TFunctionLimits limits;
    TSweepParams params;
    EXPECT_FALSE(ReadParameters(TextsOf(panel), draw, limits, params));
    RandomSeed = 0;
    draw.ClearImage(255, 255, 230);
    draw.SetViewport(draw.WinX1, draw.WinX2, draw.WinY1, draw.WinY2);
    draw.SetView(params.Alfa, params.Beta, draw.CenterDist, draw.ProjCenter);
    draw.LightDir = draw.SetLight(draw.AlfaLight, draw.BetaLight);
    draw.StepX = StoreDouble((static_cast<long double>(limits.BoundX2) - limits.BoundX1) / params.SegmX);
    draw.StepY = StoreDouble((static_cast<long double>(limits.BoundY2) - limits.BoundY1) / params.SegmY);
    std::string err;
    TPostfixProgram program;
    CompileFormula(params.Formula, err, program);
    draw.VarY = limits.BoundY1;
    do {
        draw.VarX = limits.BoundX1;
        do {
            const auto corner = [&](int i) { draw.Corner[i] = {draw.VarX, draw.VarY, draw.EvalPostfix(program, err)}; };
            corner(0);
            draw.VarX = GridAdd(draw.VarX, draw.StepX);
            corner(1);
            draw.VarY = GridAdd(draw.VarY, draw.StepY);
            corner(2);
            draw.VarX = GridSubtract(draw.VarX, draw.StepX);
            corner(3);
            const TColorRGB c = draw.FaceColor = CellColor(draw);
            DrawFacet(draw, RandomSeed, draw.Corner[0], draw.Corner[1], draw.Corner[2], c.Red, c.Green, c.Blue,
                      params.Rough, params.Disp);
            DrawFacet(draw, RandomSeed, draw.Corner[2], draw.Corner[3], draw.Corner[0], c.Red, c.Green, c.Blue,
                      params.Rough, params.Disp);
            ++d.Result.Cells;
            draw.VarY = GridSubtract(draw.VarY, draw.StepY);
            draw.VarX = GridAdd(draw.VarX, draw.StepX);
        } while (draw.VarX <= limits.BoundX2);
        draw.VarY = GridAdd(draw.VarY, draw.StepY);
        ++d.Result.Rows;
    } while (draw.VarY <= limits.BoundY2);
    d.GeneratorAfter = RandomSeed;
    return d;
}

// FNV-1a of the picture's bytes: a pin for a picture. With VELMORA_TEST_PICTURES set to a folder, the picture is
// also saved there, so a pinned picture can be looked at.
uint64_t PictureHash(const TPicture& picture)
{
    if (const char* folder = std::getenv("VELMORA_TEST_PICTURES")) {
        static int saved = 0;
        const std::string name = std::string(folder) + "/" +
                                 testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                                 std::to_string(++saved) + ".png";
        std::string error;
        WriteFileAtomically(name, EncodePicturePng(picture), error);
    }
    uint64_t hash = 14695981039346656037u;
    for (uint8_t byte : picture.Bytes) hash = (hash ^ byte) * 1099511628211u;
    return hash;
}

const TPanel DefaultPanel{};

TEST(CornerReuse, DrawsThePlainLoopsPictureToTheByte)
{
    using F = PanelField;
    const TPanel panels[] = {
        DefaultPanel,
        DriftingStepsPanel,
        DispersedNoisePanel,
        {{{F::Rov, "X^2-Y^2"}, {F::SegmX, "7"}, {F::SegmY, "90"}, {F::Rough, "0"}}},
        {{{F::Rov, "X*Y"},
          {F::BoundX1, "0.001"},
          {F::BoundX2, "0.0013"},
          {F::SegmX, "3"},
          {F::BoundY1, "1e6"},
          {F::BoundY2, "1.0000003e6"},
          {F::SegmY, "5"}}},
    };
    for (const TPanel& panel : panels) {
        const TPanelDrawing reused = DrawPanel(panel);
        const TPanelDrawing plain = DrawPlainly(panel);
        SCOPED_TRACE(testing::Message() << "panel with " << panel.Texts.size() << " texts");
        EXPECT_EQ(reused.Result.End, TSweepEnd::Finished);
        EXPECT_EQ(reused.Result.Rows, plain.Result.Rows);
        EXPECT_EQ(reused.Result.Cells, plain.Result.Cells);
        EXPECT_EQ(reused.GeneratorAfter, plain.GeneratorAfter);
        EXPECT_TRUE(reused.Draw.Picture.Bytes == plain.Draw.Picture.Bytes);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(reused.Draw.Corner[i].x, plain.Draw.Corner[i].x);
            EXPECT_EQ(reused.Draw.Corner[i].y, plain.Draw.Corner[i].y);
            EXPECT_EQ(reused.Draw.Corner[i].z, plain.Draw.Corner[i].z);
        }
    }
}

// No ambient light and no colour map: the painter's one rule of colours gives the plain loop's colours (the
// panel's two colours, shaded, black in shadow) on panels of every kind.
TEST(AmbientLight, NoneDrawsThePlainLoopsPictureOnRandomPanels)
{
    using F = PanelField;
    const char* formulas[] = {"-4*exp(-x^2-y^2)", "SIN(X)*COS(Y)", "X*Y/3", "X^2-Y^2", "ABS(X)-Y/2"};
    std::mt19937 random(20261216);
    const auto between = [&random](int low, int high) {
        return std::to_string(std::uniform_int_distribution<int>(low, high)(random));
    };
    for (int i = 0; i < 12; ++i) {
        // The panel's texts live here while it is drawn.
        const std::vector<std::pair<F, std::string>> texts = {
            {F::Rov, formulas[i % std::size(formulas)]},
            // Away from the quarter turns and the level view, where the construction of the view fails.
            {F::Alfa, std::to_string(90 * (i % 4)) + "." + between(1, 8) + between(0, 9)},
            {F::Beta, (i % 2 ? "-" : "") + between(5, 70)},
            {F::AlfaLight, between(-180, 180)},
            {F::BetaLight, between(-90, 90)},
            {F::SegmX, between(2, 25)},
            {F::SegmY, between(2, 25)},
            {F::Rough, between(0, 100)},
        };
        TPanel panel;
        for (const auto& [field, text] : texts) panel.Texts.emplace_back(field, text.c_str());
        panel.Disp = i % 3 == 0;
        SCOPED_TRACE(testing::PrintToString(texts));
        const TPanelDrawing drawn = DrawPanel(panel, {.AmbientPercent = 0});
        const TPanelDrawing plain = DrawPlainly(panel);
        EXPECT_EQ(drawn.Result.End, TSweepEnd::Finished);
        EXPECT_EQ(drawn.Fault, "");
        EXPECT_EQ(drawn.GeneratorAfter, plain.GeneratorAfter);
        EXPECT_TRUE(drawn.Draw.Picture.Bytes == plain.Draw.Picture.Bytes);
        EXPECT_EQ(drawn.Draw.FaceColor.Red, plain.Draw.FaceColor.Red);
        EXPECT_EQ(drawn.Draw.FaceColor.Green, plain.Draw.FaceColor.Green);
        EXPECT_EQ(drawn.Draw.FaceColor.Blue, plain.Draw.FaceColor.Blue);
    }
}

TPanel Angles(const char* alfa, const char* beta) { return {{{PanelField::Alfa, alfa}, {PanelField::Beta, beta}}}; }

TEST(FreeView, DrawsTheConstructionsPictureWhereThatWorks)
{
    for (const auto& [alfa, beta] :
         {std::pair{"20", "30"}, {"100", "30"}, {"200", "45"}, {"300", "60"}, {"45", "80"}}) {
        const TPanelDrawing free = DrawPanel(Angles(alfa, beta), {.FreeView = true});
        EXPECT_EQ(free.Result.End, TSweepEnd::Finished);
        EXPECT_TRUE(free.Draw.Picture.Bytes == DrawPanel(Angles(alfa, beta)).Draw.Picture.Bytes) << alfa << " " << beta;
    }
}

TEST(FreeView, DrawsAtEveryAngle)
{
    struct TCase {
        const char *Alfa, *Beta;
        uint64_t Hash;
    };
    const TCase cases[] = {
        {"0", "30", 17568419818150242685u},   {"90", "30", 3668075507683027869u}, {"200", "30", 16729163154896709369u},
        {"400", "30", 12854360666361274614u}, {"30", "-30", 615163815712244272u}, {"30", "0", 11102433642879354784u},
        {"30", "90", 8166351064062640295u},
    };
    for (const TCase& c : cases) {
        const TPanelDrawing d = DrawPanel(Angles(c.Alfa, c.Beta), {.FreeView = true});
        EXPECT_EQ(d.Result.End, TSweepEnd::Finished) << c.Alfa << " " << c.Beta;
        EXPECT_EQ(PictureHash(d.Draw.Picture), c.Hash) << c.Alfa << " " << c.Beta;
    }
}

TEST(FarFirst, TurnsTheOrderOnlyWhereTheEyeLooksFromTheOtherSide)
{
    struct TCase {
        const char* Alfa;
        bool SameAsPlain;
        uint64_t Hash;
    };
    // The eye at 200 degrees looks from below both midpoints, at 110 from below the middle of x only, at 20 from
    // above both: that order is the plain one.
    for (const TCase& c : {TCase{"200", false, 5748718572760741803u}, TCase{"110", false, 1412636410024942130u},
                           TCase{"20", true, 3450909508351397780u}}) {
        const TPanelDrawing plain = DrawPanel(Angles(c.Alfa, "30"), {.FreeView = true});
        const TPanelDrawing far = DrawPanel(Angles(c.Alfa, "30"), {.FreeView = true, .FarFirst = true});
        EXPECT_EQ(far.Result.Cells, plain.Result.Cells) << c.Alfa;
        EXPECT_EQ(far.Result.Rows, plain.Result.Rows) << c.Alfa;
        EXPECT_EQ(far.Draw.Picture.Bytes == plain.Draw.Picture.Bytes, c.SameAsPlain) << c.Alfa;
        EXPECT_EQ(PictureHash(far.Draw.Picture), c.Hash) << c.Alfa;
    }
}

TEST(FarFirst, FromOverTheGridTheNearRimHidesTheFarSide)
{
    // At 355 degrees the eye is over the rows of the default grid, beyond its cells in x: the rows beyond the eye's
    // y go down towards it, the others up, and the funnel's far inside no longer shows through its near wall
    // (as it did when every row went one way).
    const TPanelDrawing far = DrawPanel(Angles("355", "30"), {.FreeView = true, .FarFirst = true});
    TDraw3D draw;
    TFunctionLimits limits;
    TSweepParams params;
    ASSERT_FALSE(ReadParameters(TextsOf(Angles("355", "30")), draw, limits, params));
    EXPECT_GT(far.Draw.ProjCenter.y, limits.BoundY1);
    EXPECT_LT(far.Draw.ProjCenter.y, limits.BoundY2);
    EXPECT_GT(far.Draw.ProjCenter.x, limits.BoundX2);
    EXPECT_FALSE(far.Draw.Picture.Bytes == DrawPanel(Angles("355", "30"), {.FreeView = true}).Draw.Picture.Bytes);
    EXPECT_EQ(PictureHash(far.Draw.Picture), 6670414429195097221u);
}

TEST(FarFirst, RowsLongerThanTheKeptCornersDrawTheSameCells)
{
    // 70000 cells in a row, more than corners are kept for, so every corner is worked out in place; a thin strip
    // in y keeps the triangles small.
    using F = PanelField;
    const TPanel panel{
        {{F::SegmX, "70000"}, {F::SegmY, "1"}, {F::BoundY1, "-0.01"}, {F::BoundY2, "0.01"}, {F::Alfa, "200"}}};
    const TPanelDrawing far = DrawPanel(panel, {.FreeView = true, .FarFirst = true});
    const TPanelDrawing plain = DrawPanel(panel, {.FreeView = true});
    EXPECT_EQ(far.Result.Cells, plain.Result.Cells);
    EXPECT_EQ(far.Result.Rows, plain.Result.Rows);
    EXPECT_GE(far.Result.Cells, 2 * 70000);
}

TEST(FarFirst, TheDefaultPictureStaysAsItIs)
{
    EXPECT_TRUE(DrawPanel(DefaultPanel, {.FarFirst = true}).Draw.Picture.Bytes ==
                DrawPanel(DefaultPanel).Draw.Picture.Bytes);
}

TEST(Holes, CellsWithoutAValueAreLeftOut)
{
    using F = PanelField;
    struct TCase {
        const char* Formula;
        const char* Ends; // the message of the plain drawing, or the fault
        uint64_t Hash;
    };
    const TCase cases[] = {
        {"SQRT(1-X^2-Y^2)", "Záporný argument odmocniny", 13284292191575620223u},
        {"EXP(1000*X)", "Floating point overflow", 16037207048636285673u},
    };
    for (const TCase& c : cases) {
        const TPanel panel{{{F::Rov, c.Formula},
                            {F::BoundX1, "-1.5"},
                            {F::BoundX2, "1.5"},
                            {F::BoundY1, "-1.5"},
                            {F::BoundY2, "1.5"}}};
        const TPanelDrawing plain = DrawPanel(panel);
        EXPECT_EQ(plain.Fault.empty() ? plain.Result.Message : plain.Fault, c.Ends);
        const TPanelDrawing holes = DrawPanel(panel, {.SkipUndefined = true});
        EXPECT_EQ(holes.Result.End, TSweepEnd::Finished) << c.Formula;
        EXPECT_GT(holes.Result.Cells, 0) << c.Formula;
        EXPECT_GT(holes.Result.SkippedCells, 0) << c.Formula;
        TPanel flat = panel;
        flat.Texts[0].second = "0";
        EXPECT_EQ(holes.Result.Cells + holes.Result.SkippedCells, DrawPanel(flat).Result.Cells) << c.Formula;
        EXPECT_EQ(PictureHash(holes.Draw.Picture), c.Hash) << c.Formula;
    }
}

TEST(Holes, ACompileErrorStillEndsTheDrawing)
{
    const TPanelDrawing d = DrawPanel({{{PanelField::Rov, "X+*Y"}}}, {.SkipUndefined = true});
    EXPECT_EQ(d.Result.End, TSweepEnd::Message);
    EXPECT_EQ(d.Result.Message, "Chybny vyraz");
}

TEST(Fit, TheSurfaceFillsTheSquareBetweenMarginsOf5Percent)
{
    using F = PanelField;
    const TPanel wide{{{F::BoundX1, "-6"}, {F::BoundX2, "6"}, {F::BoundY1, "-6"}, {F::BoundY2, "6"}}};
    TDraw3D draw;
    draw.PrepareImage(500, 500);
    TFunctionLimits limits;
    TSweepParams params;
    ASSERT_FALSE(ReadParameters(TextsOf(wide), draw, limits, params));
    std::string message;
    const std::optional<TPictureWindow> window = FitPictureWindow(draw, limits, params, {}, message);
    ASSERT_TRUE(window) << message;
    EXPECT_DOUBLE_EQ(window->X2 - window->X1, window->Y2 - window->Y1);

    draw.WinX1 = window->X1;
    draw.WinX2 = window->X2;
    draw.WinY1 = window->Y1;
    draw.WinY2 = window->Y2;
    RandomSeed = 0;
    DrawSurface(draw, limits, params, TSweepOptions{});
    const TPixelList drawn = PixelsNotOf(draw.Picture, TBgr{230, 255, 255});
    ASSERT_FALSE(drawn.empty());
    int32_t minX = 500, maxX = 0, minY = 500, maxY = 0;
    for (auto [x, y] : drawn) {
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    // 5 % of 500 / 1.1 is 22.7 pixels on each side; the longer extent reaches both margins.
    for (int32_t edge : {minX, minY}) EXPECT_GE(edge, 21);
    for (int32_t edge : {maxX, maxY}) EXPECT_LE(edge, 478);
    EXPECT_TRUE((minX <= 24 && maxX >= 475) || (minY <= 24 && maxY >= 475));
}

// A picture of another shape gets a window of its shape that holds the surface as the square one does.
TEST(Fit, PicturesOfOtherShapesHoldTheSurfaceBetweenMarginsOf5Percent)
{
    using F = PanelField;
    const TPanel wide{{{F::BoundX1, "-6"}, {F::BoundX2, "6"}, {F::BoundY1, "-6"}, {F::BoundY2, "6"}}};
    for (const auto& [width, height] : {std::pair{800, 400}, std::pair{300, 600}, std::pair{700, 700}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        TDraw3D draw;
        draw.PrepareImage(width, height);
        TFunctionLimits limits;
        TSweepParams params;
        ASSERT_FALSE(ReadParameters(TextsOf(wide), draw, limits, params));
        std::string message;
        const std::optional<TPictureWindow> window =
            FitPictureWindow(draw, limits, params, {}, width, height, message);
        ASSERT_TRUE(window) << message;
        EXPECT_NEAR((window->X2 - window->X1) / (window->Y2 - window->Y1), static_cast<double>(width) / height, 1e-12);
        if (width == height) {
            const std::optional<TPictureWindow> square = FitPictureWindow(draw, limits, params, {}, message);
            ASSERT_TRUE(square);
            EXPECT_EQ(square->X1, window->X1);
            EXPECT_EQ(square->Y2, window->Y2);
        }
        draw.WinX1 = window->X1;
        draw.WinX2 = window->X2;
        draw.WinY1 = window->Y1;
        draw.WinY2 = window->Y2;
        RandomSeed = 0;
        DrawSurface(draw, limits, params, TSweepOptions{});
        const TPixelList drawn = PixelsNotOf(draw.Picture, TBgr{230, 255, 255});
        ASSERT_FALSE(drawn.empty());
        int32_t minX = width, maxX = 0, minY = height, maxY = 0;
        for (auto [x, y] : drawn) {
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
        // 5 % / 1.1 of each side on each side, less a pixel and a half of rounding; one extent reaches both.
        const double marginX = width * 0.05 / 1.1, marginY = height * 0.05 / 1.1;
        EXPECT_GE(minX, marginX - 1.5);
        EXPECT_GE(minY, marginY - 1.5);
        EXPECT_LE(maxX, width - 1 - marginX + 1.5);
        EXPECT_LE(maxY, height - 1 - marginY + 1.5);
        EXPECT_TRUE((minX <= marginX + 1.5 && maxX >= width - 1 - marginX - 1.5) ||
                    (minY <= marginY + 1.5 && maxY >= height - 1 - marginY - 1.5));
    }
}

TEST(Fit, NeedsACornerWithAValue)
{
    TDraw3D draw;
    TFunctionLimits limits;
    TSweepParams params;
    TPanelTexts texts;
    texts[PanelField::Rov] = "SQRT(-1-X^2)";
    ASSERT_FALSE(ReadParameters(texts, draw, limits, params));
    std::string message;
    EXPECT_FALSE(FitPictureWindow(draw, limits, params, {}, message));
    EXPECT_EQ(message, NothingToFitText);
}

TEST(GridOrder, CellStartsAreThoseOfTheRowLoop)
{
    // Limits -2 .. 2: 8 segments give 9 cells, 10 give 11, 40 give 40.
    for (const auto& [segments, cells] : {std::pair{8, 9u}, {10, 11u}, {11, 11u}, {40, 40u}}) {
        const double step = StoreDouble(4.0L / segments);
        EXPECT_EQ(CellStartsOfRow(-2, 2, step, 1000).size(), cells) << segments;
    }
    EXPECT_TRUE(CellStartsOfRow(-2, 2, 0.1, 10).empty());   // more than the most kept
    EXPECT_TRUE(CellStartsOfRow(-2, 2, 0.0, 1000).empty()); // never ends
    EXPECT_TRUE(RowStarts(-2, 2, 0.1, 40, 10).empty());
    EXPECT_EQ(RowStarts(-2, 2, 4.0 / 30, 31, 1000).size(), 31u);
}

TEST(GridOrder, FarFirstGoesFromBothEndsTowardsTheEye)
{
    struct TCase {
        double Eye;
        std::vector<std::size_t> Order; // the places of the starts 0, 1, 2, 3, 4 as they are drawn
    };
    const std::vector<double> starts{0, 1, 2, 3, 4};
    const TCase cases[] = {
        {-1, {4, 3, 2, 1, 0}}, {0, {4, 3, 2, 1, 0}}, {0.5, {4, 3, 2, 1, 0}}, {1, {0, 4, 3, 2, 1}},
        {2.5, {0, 1, 4, 3, 2}}, {3.99, {0, 1, 2, 4, 3}}, {4, {0, 1, 2, 3, 4}},  {9, {0, 1, 2, 3, 4}},
        {std::nan(""), {4, 3, 2, 1, 0}},
    };
    for (const TCase& c : cases) {
        const std::size_t split = FarFirstSplit(starts, c.Eye);
        std::vector<std::size_t> order;
        for (std::size_t step = 0; step < starts.size(); ++step)
            order.push_back(FarFirstPosition(step, starts.size(), split));
        EXPECT_EQ(order, c.Order) << c.Eye;
    }
    EXPECT_EQ(FarFirstPosition(0, 1, FarFirstSplit({7}, 0)), 0u);
    EXPECT_EQ(FarFirstPosition(0, 1, FarFirstSplit({7}, 8)), 0u);
}

// The cells a far-first sweep hands on, as (column, row) in the order it hands them on, with the eye put at
// EyeX, EyeY over a grid of 5 x 4 cells whose corners are whole numbers.
std::vector<std::pair<int, int>> FarFirstCells(double eyeX, double eyeY)
{
    using F = PanelField;
    TDraw3D draw;
    draw.PrepareImage(50, 50);
    TFunctionLimits limits;
    TSweepParams params;
    const TPanel panel{{{F::Rov, "X+Y"}, {F::BoundX1, "0"}, {F::BoundX2, "4"}, {F::SegmX, "4"},
                        {F::BoundY1, "0"}, {F::BoundY2, "3"}, {F::SegmY, "3"}}};
    EXPECT_FALSE(ReadParameters(TextsOf(panel), draw, limits, params));
    TSweepOptions options;
    options.Drawing = {.FreeView = true, .FarFirst = true};
    TSweepRun run = SweepRunOf(draw, limits, params, options);
    EXPECT_TRUE(PrepareSweep(run));
    draw.ProjCenter.x = eyeX;
    draw.ProjCenter.y = eyeY;
    struct TSeen {
        std::vector<std::pair<int, int>> Cells;
        void Cell(const TCellCorners& corners, bool)
        {
            Cells.emplace_back(static_cast<int>(corners[0].X), static_cast<int>(corners[0].Y));
        }
        void RowEnd() {}
    } seen;
    EXPECT_EQ(Sweep(run, ConsumerOf(seen, false)).End, TSweepEnd::Finished);
    const std::vector<std::pair<int, int>> cells = seen.Cells;
    return cells;
}

TEST(FarFirst, EachRowFromBothEndsTowardsTheEyeTheRowsLikewise)
{
    struct TCase {
        double EyeX, EyeY;
        std::vector<int> Columns, Rows; // in the order they are drawn
    };
    const TCase cases[] = {
        {-5, -5, {4, 3, 2, 1, 0}, {3, 2, 1, 0}}, // left of and below the grid
        {2.5, 1.5, {0, 1, 4, 3, 2}, {0, 3, 2, 1}}, // over the grid
        {9, 9, {0, 1, 2, 3, 4}, {0, 1, 2, 3}},     // right of and above it
        {0.5, 7, {4, 3, 2, 1, 0}, {0, 1, 2, 3}},   // over the first column, above the rows
        {3, -1, {0, 1, 2, 4, 3}, {3, 2, 1, 0}},    // over a corner's x, below the rows
    };
    for (const TCase& c : cases) {
        std::vector<std::pair<int, int>> expected;
        for (int row : c.Rows)
            for (int column : c.Columns) expected.emplace_back(column, row);
        EXPECT_EQ(FarFirstCells(c.EyeX, c.EyeY), expected) << c.EyeX << " " << c.EyeY;
    }
}

} // namespace

TEST(FormulasT, TakesTheValueGivenAndIsZeroOtherwise)
{
    const auto withFormula = [](const char* formula) {
        TPanel panel = DispersedNoisePanel;
        panel.Texts.emplace_back(PanelField::Rov, formula);
        return panel;
    };
    for (const double t : {-1.5, 0.25, 3.0}) {
        char numeral[32];
        std::snprintf(numeral, sizeof numeral, "(%.17g)", t);
        const TPanelDrawing given = DrawPanel(withFormula("SIN(X)*COS(Y)+T*X"), {.T = t});
        const TPanelDrawing typed = DrawPanel(withFormula((std::string("SIN(X)*COS(Y)+") + numeral + "*X").c_str()));
        EXPECT_EQ(given.Result.End, TSweepEnd::Finished);
        EXPECT_TRUE(given.Draw.Picture.Bytes == typed.Draw.Picture.Bytes) << t;
    }
    EXPECT_TRUE(DrawPanel(withFormula("SIN(X)*COS(Y)+T*X")).Draw.Picture.Bytes ==
                DrawPanel(DispersedNoisePanel).Draw.Picture.Bytes);
}
