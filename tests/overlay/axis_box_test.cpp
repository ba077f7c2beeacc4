#include "app/overlay/axis_box.h"

#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "tests/overlay/view_maker.h"

namespace {

const TBoxExtent Cube{-1, 1, -1, 1, -1, 1};

// Whether the whole picture of the box lies on one side of the edge's line.
bool OnOutline(const TBoxOnPicture& box, const TBoxEdge& edge)
{
    const TScreenPoint& a = box.Corners[static_cast<std::size_t>(edge.From)];
    const TScreenPoint& b = box.Corners[static_cast<std::size_t>(edge.To)];
    int sides = 0;
    for (const TScreenPoint& p : box.Corners) {
        const double cross = (b.X - a.X) * (p.Y - a.Y) - (b.Y - a.Y) * (p.X - a.X);
        sides |= cross > 1e-6 ? 1 : cross < -1e-6 ? 2 : 0;
    }
    return sides != 3;
}

TEST(AxisBox, TwelveEdgesAlongTheirAxes)
{
    std::set<std::pair<int32_t, int32_t>> seen;
    for (int32_t e = 0; e < 12; ++e) {
        const TBoxEdge edge = BoxEdge(e);
        EXPECT_EQ(edge.Axis, e / 4);
        EXPECT_EQ(edge.From & (1 << edge.Axis), 0);
        EXPECT_EQ(edge.To, edge.From | (1 << edge.Axis));
        seen.insert({edge.From, edge.To});
    }
    EXPECT_EQ(seen.size(), 12u);
}

TEST(AxisBox, CornersByTheirBits)
{
    const TBoxExtent box{1, 2, 3, 4, 5, 6};
    const TPoint3D c5 = BoxCorner(box, 5);
    EXPECT_EQ(c5.x, 2);
    EXPECT_EQ(c5.y, 3);
    EXPECT_EQ(c5.z, 6);
}

// An eye outside the box in all three coordinates sees exactly the three edges that meet at the nearest corner
// in front of everything inside.
TEST(AxisBox, EdgesInFrontMeetAtTheNearestCorner)
{
    TTestRandom random;
    for (int i = 0; i < 500; ++i) {
        TPoint3D eye{random.Between(-10, 10), random.Between(-10, 10), random.Between(-10, 10)};
        if (std::fabs(eye.x) <= 1 || std::fabs(eye.y) <= 1 || std::fabs(eye.z) <= 1) continue;
        const int32_t nearest = (eye.x > 0 ? 1 : 0) | (eye.y > 0 ? 2 : 0) | (eye.z > 0 ? 4 : 0);
        for (int32_t e = 0; e < 12; ++e) {
            const TBoxEdge edge = BoxEdge(e);
            EXPECT_EQ(EdgeInFront(Cube, eye, e), edge.From == nearest || edge.To == nearest) << e;
        }
    }
}

TEST(AxisBox, EyeAboveTheMiddleSeesOnlyTheTop)
{
    const TPoint3D eye{0, 0, 5};
    for (int32_t axis = 0; axis < 3; ++axis)
        for (int32_t side = 0; side < 2; ++side)
            EXPECT_EQ(FaceTowardsEye(Cube, eye, axis, side), axis == 2 && side == 1);
    for (int32_t e = 0; e < 12; ++e) EXPECT_FALSE(EdgeInFront(Cube, eye, e));
}

TEST(AxisBox, PointsBehindTheEyeHaveNoImage)
{
    const TOverlayView view = MakeView(20, 30, 7, Cube, 500, 500);
    TScreenPoint screen;
    EXPECT_TRUE(ProjectPoint(view, {0, 0, 0}, screen));
    const TPoint3D behind{2 * view.Center.x, 2 * view.Center.y, 2 * view.Center.z};
    EXPECT_FALSE(ProjectPoint(view, behind, screen));
    EXPECT_FALSE(ProjectPoint(view, view.Center, screen));
    EXPECT_FALSE(ProjectBox({-1, 1, -1, 1, -1, 20}, view).Valid);
}

// The pixel of a point is the one the surface's corner gets: the nearest, as raster/viewport.h rounds.
TEST(AxisBox, PixelsAsTheSurfaceRoundsThem)
{
    const TOverlayView view = MakeView(20, 30, 7, Cube, 500, 500);
    TTestRandom random;
    for (int i = 0; i < 200; ++i) {
        const TPoint3D p{random.Between(-1, 1), random.Between(-1, 1), random.Between(-1, 1)};
        TScreenPoint screen;
        ASSERT_TRUE(ProjectPoint(view, p, screen));
        const TPlanePoint q = PlaneCoords(view.AxisU, view.AxisV, CentralProject(view.Center, view.Normal, p));
        EXPECT_EQ(screen.Pixel.X, ToPixelX(view.ScaleX, view.ShiftX, q.u));
        EXPECT_EQ(screen.Pixel.Y, ToPixelY(view.ScaleY, view.ShiftY, q.v));
        EXPECT_LE(std::fabs(screen.X - screen.Pixel.X), 0.5);
        EXPECT_LE(std::fabs(screen.Y - screen.Pixel.Y), 0.5);
    }
}

// The classic view from the front right and above: x and y along the bottom edges nearest the eye, z on the
// left.
TEST(AxisBox, AxesOfAViewFromAbove)
{
    const TOverlayView view = MakeView(20, 30, 7, Cube, 500, 500);
    const TBoxOnPicture box = ProjectBox(Cube, view);
    ASSERT_TRUE(box.Valid);
    const TBoxEdge x = BoxEdge(AxisEdge(box, 0));
    const TBoxEdge y = BoxEdge(AxisEdge(box, 1));
    const TBoxEdge z = BoxEdge(AxisEdge(box, 2));
    EXPECT_EQ(x.From & 4, 0); // at the bottom
    EXPECT_EQ(y.From & 4, 0);
    double left = 1e300;
    for (const TScreenPoint& p : box.Corners) left = std::min(left, p.X);
    EXPECT_EQ(std::min(box.Corners[static_cast<std::size_t>(z.From)].X, box.Corners[static_cast<std::size_t>(z.To)].X),
              left);
    // Every axis edge lies on the outline: the whole picture of the box on one side of it.
    for (const TBoxEdge& edge : {x, y, z}) EXPECT_TRUE(OnOutline(box, edge));
}

TEST(AxisBox, OutwardNormalPointsAwayFromTheBox)
{
    TTestRandom random;
    for (int i = 0; i < 200; ++i) {
        const TOverlayView view =
            MakeView(random.Between(0, 360), random.Between(-80, 80), random.Between(4, 30), Cube, 400, 300);
        const TBoxOnPicture box = ProjectBox(Cube, view);
        if (!box.Valid) continue;
        for (int32_t axis = 0; axis < 3; ++axis) {
            const int32_t e = AxisEdge(box, axis);
            // Some axis edge lies on the outline whenever one of the four does.
            bool any = false;
            for (int32_t k = 4 * axis; k < 4 * axis + 4; ++k) any = any || OnOutline(box, BoxEdge(k));
            EXPECT_EQ(OnOutline(box, BoxEdge(e)), any);
            if (!any) continue;
            double nx = 0, ny = 0;
            OutwardNormal(box, e, nx, ny);
            const TBoxEdge edge = BoxEdge(e);
            const TScreenPoint& a = box.Corners[static_cast<std::size_t>(edge.From)];
            const TScreenPoint& b = box.Corners[static_cast<std::size_t>(edge.To)];
            // A point a little outwards from the middle of an outline edge is outside the box's picture.
            const double mx = (a.X + b.X) / 2 + 3 * nx, my = (a.Y + b.Y) / 2 + 3 * ny;
            EXPECT_FALSE(RectMeetsPolygon(mx, my, mx, my, box.Hull)) << i << " axis " << axis;
        }
    }
}

TEST(AxisBox, RectanglesAgainstAPolygon)
{
    const std::vector<TScreenPoint> diamond{{10, 0, {}}, {20, 10, {}}, {10, 20, {}}, {0, 10, {}}};
    EXPECT_TRUE(RectMeetsPolygon(8, 8, 12, 12, diamond));   // inside
    EXPECT_TRUE(RectMeetsPolygon(-5, -5, 30, 30, diamond)); // around
    EXPECT_FALSE(RectMeetsPolygon(0, 0, 4, 4, diamond));    // in the corner of the bounding box, off the diamond
    EXPECT_TRUE(RectMeetsPolygon(0, 0, 6, 6, diamond));     // reaching the edge x + y = 10
    EXPECT_FALSE(RectMeetsPolygon(21, 0, 25, 20, diamond)); // beside
    EXPECT_FALSE(RectMeetsPolygon(0, 0, 1, 1, {}));
}

} // namespace
