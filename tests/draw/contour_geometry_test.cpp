// Where contour levels lie and where they cross a triangle: the rule's crossing points, and the levels that
// --contours, A:B:STEP and a list of levels give.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/draw/contour_levels.h"
#include "app/draw/contour_segment.h"

namespace {

TEST(ContourSegment, ALevelCrossesATriangleOnTheEdgesWhoseCornersLieOnDifferentSides)
{
    struct Case {
        const char* name;
        double z0, z1, z2, c;
        bool crosses;
    };
    for (const Case c : {Case{"all below", 0, 1, 2, 3, false}, Case{"all above", 3, 4, 5, 3, false},
                         Case{"one at the level counts as above", 3, 1, 2, 3, true},
                         Case{"all at the level are above", 3, 3, 3, 3, false}, Case{"two above", 5, 5, 0, 2, true},
                         Case{"one above", 0, 5, 0, 2, true}}) {
        SCOPED_TRACE(c.name);
        TPoint3D a, b;
        EXPECT_EQ(CrossTriangle({0, 0, c.z0}, {1, 0, c.z1}, {1, 1, c.z2}, c.c, a, b), c.crosses);
        if (c.crosses) {
            EXPECT_EQ(a.z, c.c);
            EXPECT_EQ(b.z, c.c);
        }
    }
}

// The crossing points of z = x + 2y lie on the level's line, to the last bits, on many triangles and levels.
TEST(ContourSegment, ThePointsOfAPlanesLevelLieOnItsLine)
{
    const auto plane = [](double x, double y) { return TPoint3D{x, y, x + 2 * y}; };
    int crossings = 0;
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j) {
            const double x = -2 + 0.2 * i, y = -2 + 0.2 * j;
            const TPoint3D p0 = plane(x, y), p1 = plane(x + 0.2, y), p2 = plane(x + 0.2, y + 0.2);
            for (double c = -6; c <= 6; c += 0.25) {
                TPoint3D a, b;
                if (!CrossTriangle(p0, p1, p2, c, a, b)) continue;
                ++crossings;
                EXPECT_NEAR(a.x + 2 * a.y, c, 1e-13);
                EXPECT_NEAR(b.x + 2 * b.y, c, 1e-13);
                EXPECT_EQ(a.z, c);
            }
        }
    EXPECT_GT(crossings, 900);
}

// The crossing is worked out from the edge's first corner: t of the way along P0→P1 is its own point.
TEST(ContourSegment, TheCrossingIsTheFractionOfTheWayAlongTheEdge)
{
    TPoint3D a, b;
    ASSERT_TRUE(CrossTriangle({0, 0, 0}, {4, 0, 8}, {0, 4, 8}, 2, a, b));
    EXPECT_EQ(a.x, 1.0); // a quarter of the way from P0 to P1
    EXPECT_EQ(a.y, 0.0);
    EXPECT_EQ(b.x, 0.0); // and of the way back from P2 to P0
    EXPECT_EQ(b.y, 1.0);
}

TEST(ContourLevels, EachWayOfAskingGivesItsLevelsWithinTheRange)
{
    struct Case {
        const char* name;
        TContourLevels asked;
        double low, high;
        std::vector<double> levels;
    };
    TContourLevels count;
    count.Count = 5;
    TContourLevels stepped;
    stepped.From = -1;
    stepped.To = 1;
    stepped.Step = 0.5;
    TContourLevels listed;
    listed.List = {3, -7, 1, 3, 0.5};
    for (const Case& c : {Case{"about 5 round ones", count, -0.9, 1.3, {-0.5, 0, 0.5, 1}},
                          Case{"A:B:STEP", stepped, -0.75, 10, {-0.5, 0, 0.5, 1}},
                          Case{"a list, sorted, once each", listed, -1, 5, {0.5, 1, 3}}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ContourLevelValues(c.asked, c.low, c.high), c.levels);
    }
}

TEST(ContourLevels, AStepTooFineForTheRangeStopsAtTheMostLevels)
{
    TContourLevels fine;
    fine.From = 0;
    fine.To = 1;
    fine.Step = 1e-9;
    EXPECT_EQ(ContourLevelValues(fine, 0, 1).size(), static_cast<std::size_t>(MaxContourLevels));
    fine.Step = 0;
    EXPECT_TRUE(ContourLevelValues(fine, 0, 1).empty());
}

} // namespace
