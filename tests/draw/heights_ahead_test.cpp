// The heights of the rows ahead worked out on helper threads: whatever the number of helpers, the drawing is the
// one thread's to the byte (picture, generator, result, message, fault and grid position), on the drawings that
// end every way and on random panels; and where the helpers predict the corners the walk asks, it asks its own
// source for none of them.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app/draw/heights_ahead.h"
#include "app/draw/sweep_run.h"
#include "app/draw/two_thread_drawing.h"
#include "app/panel/read_parameters.h"
#include "tests/panel_probe.h"

namespace {

using F = PanelField;

constexpr uint32_t GeneratorStart = 98765;
constexpr int HelperCounts[] = {0, 1, 2, 4, 8, 15};

int helpersAsked = 0;

TSweepResult DrawWithHelpers(TDraw3D& draw, const TFunctionLimits& limits, const TSweepParams& params,
                             const TSweepOptions& options)
{
    TSweepOptions asked = options;
    asked.SecondThread = TSweepOptions::TSecondThread::Always;
    asked.HeightHelpers = helpersAsked;
    return DrawSurfaceInTwoThreads(draw, limits, params, asked);
}

void ExpectSameDrawing(const TPanelDrawing& many, const TPanelDrawing& one, bool paintingFaults)
{
    ExpectSameEnding(many, one);
    if (paintingFaults) return; // the working thread may have gone on a few rows
    ExpectSameGridPosition(many, one);
}

void ExpectTheOneThreadsDrawing(const TPanel& panel, const TDrawingOptions& drawing, bool paintingFaults = false)
{
    const TPanelDrawing one = DrawPanel(panel, drawing, DrawSurface, GeneratorStart);
    for (const int helpers : HelperCounts) {
        SCOPED_TRACE(helpers);
        helpersAsked = helpers;
        ExpectSameDrawing(DrawPanel(panel, drawing, DrawWithHelpers, GeneratorStart), one, paintingFaults);
    }
}

TEST(HeightsAhead, EveryNumberOfHelpersDrawsWhatOneThreadDraws)
{
    struct TCase {
        std::string Name;
        TPanel Panel;
        TDrawingOptions Drawing;
        bool PaintingFaults = false;
    };
    const TPanel narrowWindow{
        {{F::Rov, "0"}, {F::BoundX1, "0"}, {F::BoundY1, "0"}, {F::Alfa, "30"}, {F::Y1, "-1E-7"}, {F::Y2, "1E-7"}}};
    const TCase cases[] = {
        {"default", {}, {}},
        {"drifting steps", DriftingStepsPanel, {}},
        {"dispersed noise", DispersedNoisePanel, {}},
        {"300 x 300", {{{F::SegmX, "300"}, {F::SegmY, "300"}, {F::Rough, "30"}}}, {}},
        {"free view, far cells first", {{{F::Alfa, "200"}, {F::SegmX, "90"}}}, {.FreeView = true, .FarFirst = true}},
        {"holes",
         {{{F::Rov, "SQRT(1-X^2-Y^2)"}, {F::BoundX1, "-1.5"}, {F::BoundX2, "1.5"}, {F::SegmX, "80"}}},
         {.SkipUndefined = true}},
        {"holes from faults", {{{F::Rov, "1/(X*Y-0.5)"}, {F::SegmX, "64"}, {F::SegmY, "64"}}}, {.SkipUndefined = true}},
        {"rows longer than the kept corners",
         {{{F::SegmX, "70000"}, {F::SegmY, "2"}, {F::BoundY1, "-0.01"}, {F::BoundY2, "0.01"}}},
         {}},
        {"rows that never end", {{{F::BoundY1, "2"}, {F::BoundY2, "2"}}}, {}},
        {"a message in the middle of a row", {{{F::Rov, "SQRT(1-X)"}, {F::SegmX, "100"}}}, {}},
        {"a message many rows up", {{{F::Rov, "SQRT(1.5-Y)"}, {F::SegmX, "90"}, {F::SegmY, "90"}}}, {}},
        {"a message from the compiler", {{{F::Rov, "X+*Y"}}}, {}},
        {"a fault of the formula in the middle of a row", {{{F::Rov, "EXP(1000*X)"}, {F::SegmX, "100"}}}, {}},
        {"a fault of the formula many rows up", {{{F::Rov, "EXP(700*Y*Y)"}, {F::SegmY, "120"}}}, {}},
        {"a fault of the colour", {{{F::Rov, "17*10^307*SIN(9*Y)"}}}, {}, true},
        {"a fault of a triangle's pixels", narrowWindow, {}, true},
        // The heights pass of a colour map or the axes is worked out ahead too, before the first row is drawn, on a
        // grid large enough for helpers (16384 cells).
        {"a colour map over 130 x 130", {{{F::SegmX, "130"}, {F::SegmY, "130"}}}, {.Palette = "viridis"}},
        {"a colour map with holes, far cells first",
         {{{F::Rov, "SQRT(1-X^2-Y^2)"}, {F::Alfa, "200"}, {F::SegmX, "130"}, {F::SegmY, "130"}}},
         {.FreeView = true, .FarFirst = true, .SkipUndefined = true, .Palette = "plasma"}},
        {"a colour map and a message many rows up",
         {{{F::Rov, "SQRT(1.5-Y)"}, {F::SegmX, "130"}, {F::SegmY, "130"}}},
         {.Palette = "viridis"}},
        {"a colour map and a fault many rows up",
         {{{F::Rov, "EXP(700*Y*Y)"}, {F::SegmX, "130"}, {F::SegmY, "130"}}},
         {.Palette = "viridis"}},
        {"the axes over 130 x 130", {{{F::SegmX, "130"}, {F::SegmY, "130"}}}, {.Axes = true}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectTheOneThreadsDrawing(c.Panel, c.Drawing, c.PaintingFaults);
    }
}

TEST(HeightsAhead, RandomPanelsDrawWhatOneThreadDraws)
{
    std::mt19937 random(2027);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 24; ++round) {
        std::array<std::string, 9> texts;
        const TPanel panel = RandomPanel(random, texts, 150, 99);
        TDrawingOptions drawing;
        drawing.SkipUndefined = pick(0, 1) == 1;
        drawing.FarFirst = pick(0, 1) == 1;
        SCOPED_TRACE(round);
        ExpectTheOneThreadsDrawing(panel, drawing);
    }
}

struct TCountingConsumer {
    void Cell(const TCellCorners&, bool) {}
    void RowEnd() {}
};

TEST(HeightsAhead, TheHelpersWorkOutEveryCornerTheWalkAsksFor)
{
    // Same cells and same grid position with and without helpers, and the walk asks for no corner itself: the
    // helpers predict every one; a costly formula calls them in after the first rows even when not asked always.
    struct TCase {
        TPanel Panel;
        bool Always;
        TDrawingOptions Drawing;
    };
    const TCase cases[] = {
        {TPanel{{{F::SegmX, "200"}, {F::SegmY, "150"}}}, true},
        {DriftingStepsPanel, true},
        {TPanel{{{F::SegmX, "120"}, {F::SegmY, "90"}, {F::Alfa, "200"}}}, true, {.FarFirst = true}},
        {TPanel{{{F::SegmX, "200"}, {F::SegmY, "20"}, {F::Rov, "0.9999999^30000+X*Y"}}}, false},
    };
    for (const TCase& c : cases) {
        const TPanel& panel = c.Panel;
        TDraw3D draw;
        draw.PrepareImage(100, 100);
        TFunctionLimits limits;
        TSweepParams params;
        ASSERT_FALSE(ReadParameters(TextsOf(panel), draw, limits, params));
        TSweepOptions options;
        options.Drawing = c.Drawing;
        TSweepRun run = SweepRunOf(draw, limits, params, options);
        ASSERT_TRUE(PrepareSweep(run));
        TCountingConsumer counting;
        const TDraw3D start = draw;
        int64_t aloneAsked = 0, helpedAsked = 0;
        const TSweepResult alone =
            SweepWithHeightsAhead(run, ConsumerOf(counting, false), 0, THelpersWhen::Always, &aloneAsked);
        const double endX = draw.VarX, endY = draw.VarY;
        draw = start;
        const TSweepResult helped = SweepWithHeightsAhead(
            run, ConsumerOf(counting, false), 3,
            c.Always ? THelpersWhen::Always : THelpersWhen::FormulaOutweighsPainting, &helpedAsked);
        EXPECT_GT(aloneAsked, alone.Cells);
        if (c.Always) EXPECT_EQ(helpedAsked, 0);
        else EXPECT_LT(helpedAsked, aloneAsked / 4); // the first rows, measured
        EXPECT_EQ(helped.Cells, alone.Cells);
        EXPECT_EQ(helped.Rows, alone.Rows);
        EXPECT_EQ(draw.VarX, endX);
        EXPECT_EQ(draw.VarY, endY);
    }
}

} // namespace
