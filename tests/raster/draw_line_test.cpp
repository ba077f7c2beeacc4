/*
 * Draws single segments with DrawLine into a small black picture and compares the pixels that are
 * no longer black with lists worked by hand or with general properties. The fixture's Line helper
 * clears, draws and collects, so each segment is judged alone, and its result comes back sorted
 * for direct comparison. Drawing from either end must give the same pixels, a rule the triangle
 * outlines also rest on.
 */
#include <algorithm>
#include <cstdlib>
#include <random>

#include <gtest/gtest.h>

#include "raster/rasterizer.h"
#include "tests/picture_probe.h"

namespace {

constexpr TBgr Black{0, 0, 0};

class DrawLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PreparePicture(picture, 20, 12);
        ClearPicture(picture, 0, 0, 0);
    }
    // Needs a colour other than black, or the drawn pixels would not be found. The picture keeps
    // the last segment afterwards, so a test may look at its bytes as well.
    TPixelList Line(TPixelPoint a, TPixelPoint b)
    {
        ClearPicture(picture, 0, 0, 0);
        DrawLine(picture, a, b, 10, 20, 30);
        return PixelsNotOf(picture, Black);
    }
    TPicture picture;
};

TEST_F(DrawLineTest, TiesStayOnTheSideOfTheLeftEndPoint)
{
    struct TCase {
        TPixelPoint A, B;
        TPixelList Pixels;
    };
    // In the first case the true row at x = 1 is 0.5, a tie, and the pixel stays in row 0 with the
    // left end; at x = 3, 1.5 stays in row 1. In the third case the left end is lower, so 1.5 at x
    // = 1 goes to row 2 instead.
    const TCase cases[] = {
        {{0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {{0, 0}, {2, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
        {{0, 2}, {4, 0}, {{0, 2}, {1, 2}, {2, 1}, {3, 1}, {4, 0}}},
        {{0, 4}, {2, 0}, {{0, 4}, {0, 3}, {1, 2}, {1, 1}, {2, 0}}},
        {{3, 3}, {3, 3}, {{3, 3}}},
        {{5, 1}, {5, 4}, {{5, 1}, {5, 2}, {5, 3}, {5, 4}}},
        {{5, 4}, {5, 1}, {{5, 1}, {5, 2}, {5, 3}, {5, 4}}},
        {{1, 6}, {4, 6}, {{1, 6}, {2, 6}, {3, 6}, {4, 6}}},
        {{1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {{1, 4}, {4, 1}, {{1, 4}, {2, 3}, {3, 2}, {4, 1}}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Line(c.A, c.B), Sorted(c.Pixels)) << c.A.X << "," << c.A.Y << " - " << c.B.X << "," << c.B.Y;
        // The left end is decided by the coordinates and not by the argument order, so swapping
        // the ends must not move a tie.
        EXPECT_EQ(Line(c.B, c.A), Sorted(c.Pixels)) << "drawn from the other end";
    }
}

TEST_F(DrawLineTest, WritesTheColourAsBlueGreenRed)
{
    Line({2, 2}, {2, 2});
    EXPECT_EQ(PixelAt(picture, 2, 2), (TBgr{30, 20, 10}));
}

TEST_F(DrawLineTest, AnEndPointOutsideThePictureDropsTheWholeLine)
{
    // Column 20 and row 12 are the first ones past a 20 x 12 picture. The other end is inside, so
    // a line that was clipped instead of dropped would leave pixels.
    const TPixelPoint outside[] = {{20, 3}, {3, 12}, {-1, 3}, {3, -1}};
    for (TPixelPoint p : outside) {
        EXPECT_TRUE(Line({0, 0}, p).empty()) << p.X << "," << p.Y;
        EXPECT_TRUE(Line(p, {0, 0}).empty()) << p.X << "," << p.Y;
    }
}

// Over many segments: the same pixels both ways, max(dx, |dy|) + 1 of them, both end points, one or more in every
// row between the ends, none outside the rectangle the ends span.
TEST_F(DrawLineTest, SegmentPropertiesHoldBothWays)
{
    std::mt19937 random(12345);
    std::uniform_int_distribution<int32_t> column(0, 19), row(0, 11);
    for (int i = 0; i < 3000; ++i) {
        const TPixelPoint a{column(random), row(random)};
        const TPixelPoint b{column(random), row(random)};
        const TPixelList forward = Line(a, b);
        ASSERT_EQ(Line(b, a), forward) << a.X << "," << a.Y << " - " << b.X << "," << b.Y;
        const int32_t dx = std::abs(b.X - a.X), dy = std::abs(b.Y - a.Y);
        ASSERT_EQ(forward.size(), static_cast<std::size_t>(std::max(dx, dy) + 1));
        // The binary search relies on the (x, y) order in which PixelsNotOf returns its list.
        ASSERT_TRUE(std::binary_search(forward.begin(), forward.end(), std::make_pair(a.X, a.Y)));
        ASSERT_TRUE(std::binary_search(forward.begin(), forward.end(), std::make_pair(b.X, b.Y)));
        // A triangle fill looks for outline pixels row by row, so a row skipped by a steep segment
        // would leave a gap in the fill.
        for (int32_t y = std::min(a.Y, b.Y); y <= std::max(a.Y, b.Y); ++y)
            ASSERT_TRUE(std::any_of(forward.begin(), forward.end(), [y](auto p) { return p.second == y; }));
        for (auto [x, y] : forward) {
            ASSERT_GE(x, std::min(a.X, b.X));
            ASSERT_LE(x, std::max(a.X, b.X));
            ASSERT_GE(y, std::min(a.Y, b.Y));
            ASSERT_LE(y, std::max(a.Y, b.Y));
        }
    }
}

} // namespace
