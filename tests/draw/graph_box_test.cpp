// The box a graph is drawn into and the exact grid: where the corners stand, what the walk hands over and what the
// picture of a placed surface shows.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <set>
#include <vector>

#include "app/draw/drawing_axes.h"
#include "app/draw/grid_order.h"
#include "app/draw/surface_sweep.h"
#include "app/draw/sweep_run.h"
#include "base/float_faults.h"
#include "geometry/corner_placement.h"
#include "tests/panel_probe.h"

namespace {

using F = PanelField;

// Comparing bit patterns makes a check stricter than == on doubles: a difference in the last place
// fails, and so does 0.0 against -0.0.
uint64_t Bits(double value) { return std::bit_cast<uint64_t>(value); }

// Each axis by the rule written out: (x - (a + b) / 2) * (side / (b - a)) in extended precision, rounded once.
double ByTheRule(double x, double a, double b, double side)
{
    long double span = static_cast<long double>(b) - a;
    // With a = b the quotient side / span would divide by zero, and the zero offset times infinity
    // would give NaN. A span of 1 puts the flat value in the middle instead: for 5 in 5 .. 5 it
    // gives (5 - 5) * 0.75 = 0.
    if (span == 0) span = 1;
    // Casting a before the sum keeps the midpoint in extended precision too, so the outer cast is
    // the only rounding to double. Dividing side by span first is part of the rule, as another
    // order of operations could change the last bit.
    return static_cast<double>((x - (static_cast<long double>(a) + b) / 2) * (side / span));
}

TEST(BoxPlacement, EveryCornerStandsWhereTheRuleOfTheBoxPutsIt)
{
    struct Case {
        TAxisSpan X, Y, Z;
        TPoint3D Corner;
    };
    // The spans are picked to strain the rounding: limits without an exact double, a tiny span, a
    // small span far from zero and a very large one. In the second case z = 1000.5 lies 0.5 above
    // the midpoint 1000 and lands at 0.5 * (0.75 / 4) = 0.09375.
    const Case cases[] = {
        {{-8, 8}, {-8, 8}, {-0.217, 1}, {-8, 8.0 / 3, 0.1}},
        {{0.1, 0.7}, {-1e-9, 3e-9}, {1000 - 2, 1000 + 2}, {0.3, 1e-9, 1000.5}},
        {{-2, 2}, {-2, 2}, {0, 4e6}, {1.9999999999999998, -0.1, 3.1e6}},
        {{-1, 1}, {-1, 1}, {5, 5}, {0.25, -0.75, 5}}, // a flat surface: its span of 0 counts as 1
    };
    const TPoint3D shape{1, 1, 0.75};
    for (const Case& c : cases) {
        const TCornerPlacement placement = BoxPlacement(c.X, c.Y, c.Z, shape);
        const TPoint3D placed = PlacedCorner(placement, c.Corner.x, c.Corner.y, c.Corner.z);
        EXPECT_EQ(Bits(placed.x), Bits(ByTheRule(c.Corner.x, c.X.Low, c.X.High, shape.x)));
        EXPECT_EQ(Bits(placed.y), Bits(ByTheRule(c.Corner.y, c.Y.Low, c.Y.High, shape.y)));
        EXPECT_EQ(Bits(placed.z), Bits(ByTheRule(c.Corner.z, c.Z.Low, c.Z.High, shape.z)));
    }
    // The region's ends land on the box's faces.
    const TCornerPlacement box = BoxPlacement({-3, 5}, {10, 11}, {-1, 0}, {2, 1, 0.5});
    // The midpoint of x is 1 and its scale 2 / 8, so -3 goes to -1 and 5 to 1; z = 0 goes to (0 +
    // 0.5) * 0.5 = 0.25. All these numbers are exact in binary, so plain equality holds.
    const TPoint3D low = PlacedCorner(box, -3, 10, -1), high = PlacedCorner(box, 5, 11, 0);
    EXPECT_EQ(low.x, -1.0);
    EXPECT_EQ(high.x, 1.0);
    EXPECT_EQ(low.y, -0.5);
    EXPECT_EQ(high.z, 0.25);
}

TEST(BoxPlacement, AnUnmovedCornerAndTheEyeStayToTheBit)
{
    const TCornerPlacement unmoved;
    // Values of such different sizes would show any stray shift or rounding: adding even a small
    // offset to -1e-300 would swallow it.
    const TPoint3D corner{0.1, -1e-300, 7.5e200};
    const TPoint3D placed = PlacedCorner(unmoved, corner.x, corner.y, corner.z);
    EXPECT_EQ(Bits(placed.x), Bits(corner.x));
    EXPECT_EQ(Bits(placed.y), Bits(corner.y));
    EXPECT_EQ(Bits(placed.z), Bits(corner.z));
    const TPoint3D eye = UnplacedPoint(unmoved, corner);
    EXPECT_EQ(Bits(eye.z), Bits(corner.z));
}

TEST(ExactGrid, TheCornersDivideTheLimitsAndTheLastIsTheUpperLimit)
{
    struct Case {
        double Low, High;
        int32_t Segments;
    };
    for (const Case c : {Case{-8, 8, 30}, Case{0.1, 0.7, 3}, Case{-1.3, 2.9, 7}, Case{1e6, 1e6 + 1, 1000}}) {
        // The last argument is the most corners allowed, here far above the 1001 that the longest
        // case needs.
        const std::vector<double> corners = ExactCorners(c.Low, c.High, c.Segments, 1u << 20);
        ASSERT_EQ(corners.size(), static_cast<std::size_t>(c.Segments) + 1);
        EXPECT_EQ(corners.front(), c.Low);
        EXPECT_EQ(corners.back(), c.High);
        for (int32_t i = 0; i < c.Segments; ++i) {
            // Each corner is worked out from the lower limit and not from its neighbour, so no
            // error builds up along the row: corner 15 of -8 .. 8 in 30 is -8 + 15 * 16 / 30 = 0.
            const long double exact = c.Low + i * (static_cast<long double>(c.High) - c.Low) / c.Segments;
            EXPECT_EQ(Bits(corners[static_cast<std::size_t>(i)]), Bits(static_cast<double>(exact))) << i;
        }
    }
    EXPECT_TRUE(ExactCorners(0, 1, 0, 100).empty());
    // 101 segments need 102 corners, over the limit of 100, and the answer is an empty list, not a
    // shortened one.
    EXPECT_TRUE(ExactCorners(0, 1, 101, 100).empty());
}

// The sets merge equal coordinates, so corners shared by neighbouring cells count once only if
// they agree exactly.
struct TCornersSeen {
    std::set<double> Xs, Ys;
    int64_t Cells = 0;
    int32_t Rows = 0;
};

TCornersSeen SweptCorners(const TPanel& panel, bool exact, bool farFirst)
{
    TDraw3D draw;
    draw.PrepareImage(100, 100);
    TFunctionLimits limits;
    TSweepParams params;
    EXPECT_FALSE(ReadParameters(TextsOf(panel), draw, limits, params));
    TSweepOptions options;
    options.Drawing.ExactGrid = exact;
    options.Drawing.FarFirst = farFirst;
    TCornersSeen seen;
    TCellSink sink;
    sink.Cell = [&seen](const TCellCorners& cell) {
        ++seen.Cells;
        for (const TKnownCorner& corner : cell) {
            seen.Xs.insert(corner.X);
            seen.Ys.insert(corner.Y);
        }
    };
    sink.RowEnd = [&seen] { ++seen.Rows; };
    EXPECT_EQ(SweepCells(draw, limits, params, options, sink).End, TSweepEnd::Finished);
    return seen;
}

const TPanel EightBy30{{{F::Rov, "X*Y"},
                        {F::BoundX1, "-8"},
                        {F::BoundX2, "8"},
                        {F::BoundY1, "-8"},
                        {F::BoundY2, "8"},
                        {F::SegmX, "30"},
                        {F::SegmY, "30"}}};

// The stepped grid runs a cell past 8 over -8 .. 8 in 30 segments; the exact one has 30 x 30 cells ending at 8.
TEST(ExactGrid, TheWalkHandsOverTheSegmentsAskedForAndEndsAtTheLimits)
{
    const TCornersSeen stepped = SweptCorners(EightBy30, false, false);
    // A step is 16 / 30, about 0.53, and a cell still starts at about 8, so its far corner lies
    // beyond the limit.
    EXPECT_GT(*stepped.Xs.rbegin(), 8.0);
    const TCornersSeen exact = SweptCorners(EightBy30, true, false);
    EXPECT_EQ(exact.Cells, 30 * 30);
    EXPECT_EQ(exact.Rows, 30);
    EXPECT_EQ(exact.Xs.size(), 31u);
    EXPECT_EQ(*exact.Xs.begin(), -8.0);
    EXPECT_EQ(*exact.Xs.rbegin(), 8.0);
    EXPECT_EQ(*exact.Ys.rbegin(), 8.0);
    const std::vector<double> corners = ExactCorners(-8, 8, 30, 1000);
    EXPECT_EQ(exact.Xs, std::set<double>(corners.begin(), corners.end()));
}

// The picture of a surface in a box: the drawing far cells first and in the grid's order cover the same cells, and
// the box with --box differs from the drawing where the surface stands.
TEST(BoxDrawing, TheBoxChangesThePictureAndNotTheCellsDrawn)
{
    // Each call starts with a new TDraw3D and its own generator at 0, so two pictures can differ
    // only through the drawing options.
    const auto drawn = [](const TDrawingOptions& drawing, TSweepResult& result) {
        TDraw3D draw;
        draw.PrepareImage(120, 120);
        TFunctionLimits limits;
        TSweepParams params;
        EXPECT_FALSE(ReadParameters(TextsOf(EightBy30), draw, limits, params));
        uint32_t generator = 0;
        TSweepOptions options;
        options.Generator = &generator;
        options.Drawing = drawing;
        result = DrawSurface(draw, limits, params, options);
        return draw.Picture.Bytes;
    };
    TSweepResult plain, boxed, boxedFar;
    // The options build up from one drawing to the next: the box is added to the exact grid, then
    // the far-first order to both.
    TDrawingOptions drawing;
    drawing.ExactGrid = true;
    const auto plainBytes = drawn(drawing, plain);
    drawing.Box = TBoxShape{};
    const auto boxBytes = drawn(drawing, boxed);
    drawing.FarFirst = true;
    drawn(drawing, boxedFar);
    EXPECT_NE(plainBytes, boxBytes);
    EXPECT_EQ(plain.Cells, 900);
    EXPECT_EQ(boxed.Cells, 900);
    EXPECT_EQ(boxedFar.Cells, 900);
}

} // namespace
