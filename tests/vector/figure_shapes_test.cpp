// The shapes both figure writers draw: a facet's outline grown half a pixel, as one quadrilateral or, where the
// cell folds over, two triangles turning the same way; the coordinates' text.

#include <gtest/gtest.h>

#include <cmath>

#include "app/vector/figure_shapes.h"

namespace {

// Takes at most four corners, in drawing order. Nothing checks the count, and a missing corner
// stays at 0, 0.
TDrawnFacet Facet(std::initializer_list<std::pair<double, double>> corners)
{
    TDrawnFacet facet{{1, 2, 3}, {}, {}};
    int i = 0;
    for (const auto& [x, y] : corners) {
        facet.X[i] = x;
        facet.Y[i] = y;
        ++i;
    }
    return facet;
}

// Shoelace sum over a closed ring, where % n joins the last point to the first. The sign tells
// which way the points turn, so callers can compare directions.
double SignedArea(const TFigurePoint* p, int n)
{
    double area = 0.0;
    for (int i = 0; i < n; ++i) area += p[i].X * p[(i + 1) % n].Y - p[(i + 1) % n].X * p[i].Y;
    return area / 2.0;
}

TEST(FacetOutline, ASquareGrowsHalfAPixelOnEverySideWhicheverWayItTurns)
{
    // The same square in both turning directions: an outset that ignored the direction would
    // shrink one of them to 10.5..19.5.
    for (const TDrawnFacet& facet :
         {Facet({{10, 10}, {20, 10}, {20, 20}, {10, 20}}), Facet({{10, 10}, {10, 20}, {20, 20}, {20, 10}})}) {
        const TFacetOutline outline = FacetOutline(facet, 1.0);
        ASSERT_EQ(outline.Pieces, 1);
        double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
        for (int i = 0; i < 4; ++i) {
            left = std::min(left, outline.Points[i].X);
            right = std::max(right, outline.Points[i].X);
            top = std::min(top, outline.Points[i].Y);
            bottom = std::max(bottom, outline.Points[i].Y);
        }
        EXPECT_DOUBLE_EQ(left, 9.5);
        EXPECT_DOUBLE_EQ(right, 20.5);
        EXPECT_DOUBLE_EQ(top, 9.5);
        EXPECT_DOUBLE_EQ(bottom, 20.5);
    }
}

TEST(FacetOutline, TheScaleComesFirst)
{
    const TFacetOutline outline = FacetOutline(Facet({{10, 10}, {20, 10}, {20, 20}, {10, 20}}), 0.5);
    // 10 * 0.5 - 0.5 = 4.5; growing before scaling would give (10 - 0.5) * 0.5 = 4.75.
    EXPECT_DOUBLE_EQ(outline.Points[0].X, 4.5);
    EXPECT_DOUBLE_EQ(outline.Points[2].Y, 10.5);
}

TEST(FacetOutline, AFoldedCellIsTwoTrianglesTurningTheSameWay)
{
    // Corners 1 and 3 on the same side of the diagonal 0-2: the two triangles overlap on the picture.
    const TFacetOutline outline = FacetOutline(Facet({{0, 0}, {10, 2}, {20, 0}, {12, 6}}), 1.0);
    ASSERT_EQ(outline.Pieces, 2);
    // The first triangle is in points 0 to 2, the second in 3 to 5. A positive product means equal
    // signs and also rules out a triangle of no area.
    const double first = SignedArea(outline.Points, 3), second = SignedArea(outline.Points + 3, 3);
    EXPECT_GT(first * second, 0.0);
}

TEST(FacetOutline, AnAcuteCornerReachesOutAtMostTwoPixels)
{
    // Corner 0 lies at the origin, so its distance from there is how far it moved. Its edges are
    // about 0.01 radians apart; an unlimited mitre would reach some 100 pixels.
    const TFacetOutline outline = FacetOutline(Facet({{0, 0}, {100, 1}, {100, 1}, {100, 2}}), 1.0);
    ASSERT_EQ(outline.Pieces, 1);
    EXPECT_LE(std::hypot(outline.Points[0].X, outline.Points[0].Y), FacetOutset * MostCornerReach + 1e-9);
}

TEST(FacetOutline, ACellOfNoAreaStaysAsItIs)
{
    // With all corners equal no edge has a direction to move along, and a NaN from dividing by a
    // zero length would fail the comparisons.
    const TFacetOutline outline = FacetOutline(Facet({{5, 5}, {5, 5}, {5, 5}, {5, 5}}), 1.0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(outline.Points[i].X, 5.0);
        EXPECT_EQ(outline.Points[i].Y, 5.0);
    }
}

TEST(CoordinateText, TwoDecimalsWithoutTheZerosThatEndThem)
{
    // -0.004 must not keep its sign as "-0". 1.005 is stored slightly below its decimal value, so
    // it rounds down; 0.125 is exact, and this tie must round up.
    const std::pair<double, const char*> cases[] = {
        {12.5, "12.5"}, {7, "7"},     {-0.25, "-0.25"},  {0.004, "0"},
        {-0.004, "0"},  {1.005, "1"}, {3.14159, "3.14"}, {1e6 + 0.125, "1000000.13"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(CoordinateText(value), text) << value;
}

} // namespace
