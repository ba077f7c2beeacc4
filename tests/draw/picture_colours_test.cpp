// Colours by height and ambient light in whole drawings, against hand-worked colours; and the pass over the
// heights against the drawing it comes before: the same corners, and the same ending where the drawing ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/draw/cell_color.h"
#include "app/draw/grid_order.h"
#include "app/draw/height_range.h"
#include "app/draw/two_thread_drawing.h"
#include "formula/compile_formula.h"
#include "tests/panel_probe.h"
#include "tests/picture_probe.h"

namespace {

using F = PanelField;

// The colours of a picture's pixels but the background's, as "r,g,b".
std::set<std::string> ColoursOf(const TPicture& picture)
{
    std::set<std::string> colours;
    const TBgr clear{ClearColor.Blue, ClearColor.Green, ClearColor.Red};
    for (const auto& [x, y] : PixelsNotOf(picture, clear)) {
        const TBgr p = PixelAt(picture, x, y);
        colours.insert(std::to_string(p.R) + "," + std::to_string(p.G) + "," + std::to_string(p.B));
    }
    return colours;
}

TDrawingOptions Coloured(const char* palette, std::optional<THeightSpan> span, double ambient)
{
    TDrawingOptions options;
    options.Palette = palette;
    options.HeightSpan = span;
    options.AmbientPercent = ambient;
    return options;
}

// A flat surface, smooth: every cell has one colour, lit with |CosLight| = 0.5 (to within rounding) seen from
// above, in its own shadow seen from below. magma's entry 128 is (183, 55, 121).
TEST(PictureColours, AFlatSurfaceTakesTheHandWorkedColours)
{
    const TPanel above{{{F::Rov, "0"}, {F::Rough, "0"}, {F::SegmX, "5"}, {F::SegmY, "5"}}};
    const TPanel below{{{F::Rov, "0"}, {F::Rough, "0"}, {F::SegmX, "5"}, {F::SegmY, "5"}, {F::Beta, "-30"}}};
    struct TCase {
        const char* Name;
        const TPanel& Panel;
        TDrawingOptions Options;
        const char* Colour;
    };
    const TCase cases[] = {
        {"the panel's colours", above, {}, "71,117,127"},
        {"in its own shadow", below, {}, "0,0,0"},
        // 0.3 + 0.7 x 0.5 = 0.65 of (143, 235, 255): 92.95, 152.75, 165.75
        {"ambient light, lit", above, Coloured("", std::nullopt, 30), "92,152,165"},
        // 0.3 of (255, 188, 112), the rear side's colour: 76.5, 56.4, 33.6
        {"ambient light, in shadow", below, Coloured("", std::nullopt, 30), "76,56,33"},
        // z = 0 in the middle of -1 ... 1: entry 128; half of it 91.5, 27.5, 60.5
        {"by height, lit", above, Coloured("magma", THeightSpan{-1, 1}, 0), "91,27,60"},
        {"by height, in shadow", below, Coloured("magma", THeightSpan{-1, 1}, 0), "0,0,0"},
        // the rear side takes the map's colour too: 0.3 of it, 54.9, 16.5, 36.3
        {"by height, in shadow, ambient light", below, Coloured("magma", THeightSpan{-1, 1}, 30), "54,16,36"},
        // 0.65 of it: 118.95, 35.75, 78.65
        {"by height, lit, ambient light", above, Coloured("magma", THeightSpan{-1, 1}, 30), "118,35,78"},
        // z = 0 at the bottom of 0 ... 1: entry 0 of gray, black whatever the light
        {"at the bottom of the span", above, Coloured("gray", THeightSpan{0, 1}, 30), "0,0,0"},
        // z = 0 above -2 ... -1: entry 255 of gray; 0.65 x 255 = 165.75
        {"above the span", above, Coloured("gray", THeightSpan{-2, -1}, 30), "165,165,165"},
        // every corner at one height: the middle entry, 128 of gray; 64
        {"heights measured, all alike", above, Coloured("gray", std::nullopt, 0), "64,64,64"},
    };
    for (const TCase& c : cases) {
        const TPanelDrawing d = DrawPanel(c.Panel, c.Options);
        EXPECT_EQ(d.Result.End, TSweepEnd::Finished) << c.Name;
        EXPECT_EQ(ColoursOf(d.Draw.Picture), std::set<std::string>{c.Colour}) << c.Name;
    }
}

// z = x over -2 ... 2 in 4 segments, the heights measured: the corners reach from -2 to 3 (the last cell starts at
// x = 2), so the cells' mean heights -1.5, -0.5, 0.5, 1.5, 2.5 take the entries trunc((zc + 2) / 5 x 256).
TEST(PictureColours, TheMeasuredHeightsSpreadTheMapOverTheCorners)
{
    const TPanel panel{{{F::Rov, "X"}, {F::SegmX, "4"}, {F::SegmY, "1"}, {F::Rough, "0"}, {F::X1, "-8"},
                        {F::X2, "8"}, {F::Y1, "-8"}, {F::Y2, "8"}}};
    std::optional<THeightSpan> heights;
    TDraw3D draw;
    draw.PrepareImage(500, 500);
    TFunctionLimits limits;
    TSweepParams params;
    ASSERT_FALSE(ReadParameters(TextsOf(panel), draw, limits, params));
    TSweepOptions options;
    options.Drawing.Palette = "gray";
    options.Drawing.AmbientPercent = 100;
    options.Heights = &heights;
    options.BeforeRows = [&](TDraw3D&) { EXPECT_TRUE(heights); };
    EXPECT_EQ(DrawSurface(draw, limits, params, options).End, TSweepEnd::Finished);
    ASSERT_TRUE(heights);
    EXPECT_EQ(heights->Low, -2);
    EXPECT_EQ(heights->High, 3);
    // In full ambient light every cell has its entry's grey: 0.1, 0.3, 0.5, 0.7 and 0.9 of 256, truncated.
    EXPECT_EQ(ColoursOf(draw.Picture), (std::set<std::string>{"25,25,25", "76,76,76", "128,128,128", "179,179,179",
                                                              "230,230,230"}));
}

// The least and greatest z of every corner the plain row loop evaluates, cells with holes stopping at their first
// corner without a value as the drawing does.
std::optional<THeightSpan> PlainHeights(const TPanel& panel, bool holes)
{
    TDraw3D draw;
    TFunctionLimits limits;
    TSweepParams params;
    EXPECT_FALSE(ReadParameters(TextsOf(panel), draw, limits, params));
    draw.StepX = StoreDouble((static_cast<long double>(limits.BoundX2) - limits.BoundX1) / params.SegmX);
    draw.StepY = StoreDouble((static_cast<long double>(limits.BoundY2) - limits.BoundY1) / params.SegmY);
    std::string err;
    TPostfixProgram program;
    CompileFormula(params.Formula, err, program);
    std::optional<THeightSpan> span;
    draw.VarY = limits.BoundY1;
    do {
        draw.VarX = limits.BoundX1;
        do {
            bool value = true;
            for (int i = 0; i < 4; ++i) {
                if (i == 1) draw.VarX = GridAdd(draw.VarX, draw.StepX);
                if (i == 2) draw.VarY = GridAdd(draw.VarY, draw.StepY);
                if (i == 3) draw.VarX = GridSubtract(draw.VarX, draw.StepX);
                if (!value) continue;
                double z = 0;
                try {
                    z = draw.EvalPostfix(program, err);
                } catch (const FloatFault&) {
                    err = "fault";
                }
                value = err.empty();
                EXPECT_TRUE(value || holes);
                if (!value) continue;
                span = span ? THeightSpan{std::min(span->Low, z), std::max(span->High, z)} : THeightSpan{z, z};
            }
            draw.VarY = GridSubtract(draw.VarY, draw.StepY);
            draw.VarX = GridAdd(draw.VarX, draw.StepX);
        } while (draw.VarX <= limits.BoundX2);
        draw.VarY = GridAdd(draw.VarY, draw.StepY);
    } while (draw.VarY <= limits.BoundY2);
    return span;
}

THeightsMeasured Measure(const TPanel& panel, const TDrawingOptions& drawing)
{
    TDraw3D draw;
    TFunctionLimits limits;
    TSweepParams params;
    EXPECT_FALSE(ReadParameters(TextsOf(panel), draw, limits, params));
    TSweepOptions options;
    options.StopWhenRowsStall = true;
    options.Drawing = drawing;
    return MeasureHeights(draw, limits, params, options);
}

std::string Shown(const std::optional<THeightSpan>& span)
{
    return span ? testing::PrintToString(span->Low) + " ... " + testing::PrintToString(span->High) : "none";
}

TEST(HeightsPass, MeasuresEveryCornerTheDrawingEvaluates)
{
    const TPanel panels[] = {
        {},
        DriftingStepsPanel,
        DispersedNoisePanel,
        {{{F::Rov, "X^3-Y"}, {F::SegmX, "7"}, {F::SegmY, "90"}}},
        {{{F::Rov, "X*Y"}, {F::BoundX1, "0.001"}, {F::BoundX2, "0.0013"}, {F::SegmX, "3"}, {F::BoundY1, "1e6"},
          {F::BoundY2, "1.0000003e6"}, {F::SegmY, "5"}}},
    };
    for (const TPanel& panel : panels) {
        const std::string plain = Shown(PlainHeights(panel, false));
        for (const bool farFirst : {false, true}) {
            TDrawingOptions drawing;
            drawing.FarFirst = farFirst;
            const THeightsMeasured measured = Measure(panel, drawing);
            EXPECT_EQ(measured.Result.End, TSweepEnd::Finished);
            EXPECT_EQ(Shown(measured.Span), plain) << "far first: " << farFirst;
        }
    }
}

TEST(HeightsPass, WithHolesLeavesOutTheCornersWithoutAValue)
{
    const TPanel panels[] = {
        {{{F::Rov, "LN(X)+Y"}}},
        {{{F::Rov, "SQRT(X*Y)"}, {F::SegmX, "9"}}},
        {{{F::Rov, "1/X"}, {F::SegmX, "4"}}},        // a fault at x = 0
        {{{F::Rov, "LN(X-9)"}, {F::SegmX, "4"}}},    // no corner has a value
    };
    for (const TPanel& panel : panels) {
        TDrawingOptions drawing;
        drawing.SkipUndefined = true;
        const THeightsMeasured measured = Measure(panel, drawing);
        EXPECT_EQ(measured.Result.End, TSweepEnd::Finished);
        EXPECT_EQ(Shown(measured.Span), Shown(PlainHeights(panel, true))) << panel.Texts[0].second;
    }
}

// The drawing with a colour map that measures its heights first, against the drawing without: the same ending at
// the same corner, but nothing drawn.
TEST(HeightsPass, EndsWhereTheDrawingEnds)
{
    const TPanel panels[] = {
        {{{F::Rov, "LN(1.5-X)"}}},                                  // a message in the first row
        {{{F::Rov, "LN(1.5-Y)"}}},                                  // a message in a later row
        {{{F::Rov, "EXP(X*Y*200)"}}},                               // an overflow at a corner
        {{{F::Rov, "1/(X+1)"}, {F::SegmX, "8"}}},                 // a division by zero in the first row
        {{{F::Rov, "1/(Y-1)"}, {F::SegmY, "8"}}},                 // and in a later one
        {{{F::BoundY1, "2"}}},                                      // rows that never end
        {{{F::BoundY1, "2"}, {F::BoundY2, "-3"}, {F::SegmY, "1"}}}, // going down for ever
    };
    for (const TPanel& panel : panels) {
        for (const bool farFirst : {false, true}) {
            SCOPED_TRACE(testing::Message() << panel.Texts[0].second << (farFirst ? ", far first" : ""));
            TDrawingOptions plainOptions;
            plainOptions.FarFirst = farFirst;
            TDrawingOptions colouredOptions = plainOptions;
            colouredOptions.Palette = "viridis";
            const TPanelDrawing plain = DrawPanel(panel, plainOptions);
            const TPanelDrawing coloured = DrawPanel(panel, colouredOptions);
            EXPECT_NE(plain.Result.End == TSweepEnd::Finished && plain.Fault.empty(), true);
            EXPECT_EQ(coloured.Result.End, plain.Result.End);
            EXPECT_EQ(coloured.Result.Message, plain.Result.Message);
            EXPECT_EQ(coloured.Result.Rows, plain.Result.Rows);
            EXPECT_EQ(coloured.Result.Cells, 0);
            EXPECT_EQ(coloured.Fault, plain.Fault);
            EXPECT_EQ(coloured.RowsSeen, 0);
            EXPECT_TRUE(PictureIsAll(coloured.Draw.Picture, ClearColor));
            EXPECT_EQ(coloured.GeneratorAfter, 0u); // no noise drawn
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(coloured.Draw.Corner[i].x, plain.Draw.Corner[i].x);
                EXPECT_EQ(coloured.Draw.Corner[i].y, plain.Draw.Corner[i].y);
            }
            EXPECT_EQ(coloured.Draw.VarX, plain.Draw.VarX);
            EXPECT_EQ(coloured.Draw.VarY, plain.Draw.VarY);
        }
    }
}

// A span given, or heights asked for without a colour map, change nothing in the picture; the drawing on two
// threads colours as the one on one.
TEST(HeightsPass, LeavesThePictureAsItIsWithoutAColourMap)
{
    const TPanelDrawing plain = DrawPanel(DispersedNoisePanel);
    TDrawingOptions spanned;
    spanned.HeightSpan = THeightSpan{-1, 1};
    EXPECT_TRUE(DrawPanel(DispersedNoisePanel, spanned).Draw.Picture.Bytes == plain.Draw.Picture.Bytes);

    TDraw3D draw;
    draw.PrepareImage(500, 500);
    TFunctionLimits limits;
    TSweepParams params;
    ASSERT_FALSE(ReadParameters(TextsOf(DispersedNoisePanel), draw, limits, params));
    std::optional<THeightSpan> heights;
    TSweepOptions options;
    options.Heights = &heights;
    uint32_t generator = 0;
    options.Generator = &generator;
    DrawSurface(draw, limits, params, options);
    EXPECT_TRUE(draw.Picture.Bytes == plain.Draw.Picture.Bytes);
    EXPECT_EQ(generator, plain.GeneratorAfter);
    EXPECT_EQ(Shown(heights), Shown(PlainHeights(DispersedNoisePanel, false)));
}

// The drawing takes the formula's outcomes from the pass instead of evaluating again: it draws what the same
// span given, with every corner evaluated by the drawing, draws. Holes with messages and faults included, on one
// thread and on two.
TEST(HeightsPass, TheDrawingAfterThePassDrawsAsWithTheSpanGiven)
{
    using F = PanelField;
    const TPanel panels[] = {
        DriftingStepsPanel,
        {{{F::Rov, "LN(X)+1/(Y-1)"}, {F::SegmY, "8"}, {F::Rough, "30"}}},
        {{{F::Rov, "SQRT(1-X^2-Y^2)"}, {F::BoundX1, "-1.5"}, {F::BoundX2, "1.5"}, {F::BoundY1, "-1.5"},
          {F::BoundY2, "1.5"}}},
    };
    const TDrawFunction twoThreads = [](TDraw3D& draw, const TFunctionLimits& limits, const TSweepParams& params,
                                        const TSweepOptions& sweep) {
        TSweepOptions always = sweep;
        always.SecondThread = TSweepOptions::TSecondThread::Always;
        return DrawSurfaceInTwoThreads(draw, limits, params, always);
    };
    for (const TPanel& panel : panels) {
        for (const bool farFirst : {false, true}) {
            SCOPED_TRACE(testing::Message() << panel.Texts[0].second << (farFirst ? ", far first" : ""));
            TDrawingOptions measured = Coloured("inferno", std::nullopt, 20);
            measured.SkipUndefined = true;
            measured.FarFirst = farFirst;
            const THeightsMeasured span = Measure(panel, measured);
            ASSERT_TRUE(span.Span);
            TDrawingOptions given = measured;
            given.HeightSpan = span.Span;
            const TPanelDrawing reference = DrawPanel(panel, given);
            for (const TDrawFunction draw : {TDrawFunction{DrawSurface}, twoThreads}) {
                const TPanelDrawing drawn = DrawPanel(panel, measured, draw);
                EXPECT_EQ(drawn.Result.End, TSweepEnd::Finished);
                EXPECT_EQ(drawn.Result.Cells, reference.Result.Cells);
                EXPECT_EQ(drawn.Result.SkippedCells, reference.Result.SkippedCells);
                EXPECT_EQ(drawn.GeneratorAfter, reference.GeneratorAfter);
                EXPECT_TRUE(drawn.Draw.Picture.Bytes == reference.Draw.Picture.Bytes);
                for (int i = 0; i < 4; ++i) EXPECT_EQ(drawn.Draw.Corner[i].z, reference.Draw.Corner[i].z);
            }
            EXPECT_GT(reference.Result.Cells, 0);
        }
    }
}

TEST(HeightsPass, TheDrawingOnTwoThreadsColoursAsTheOneOnOne)
{
    for (const TDrawingOptions& options : {Coloured("turbo", std::nullopt, 15), Coloured("cividis", THeightSpan{-3, 0.5}, 0)}) {
        const TPanelDrawing one = DrawPanel(DriftingStepsPanel, options);
        const TPanelDrawing two = DrawPanel(DriftingStepsPanel, options, [](TDraw3D& draw, const TFunctionLimits& limits,
                                                                            const TSweepParams& params,
                                                                            const TSweepOptions& sweep) {
            TSweepOptions always = sweep;
            always.SecondThread = TSweepOptions::TSecondThread::Always;
            return DrawSurfaceInTwoThreads(draw, limits, params, always);
        });
        EXPECT_TRUE(one.Draw.Picture.Bytes == two.Draw.Picture.Bytes) << options.Palette;
        EXPECT_EQ(one.GeneratorAfter, two.GeneratorAfter);
        EXPECT_FALSE(PictureIsAll(one.Draw.Picture, ClearColor));
    }
}

} // namespace
