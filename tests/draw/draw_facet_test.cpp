/*
 * Checks the central projection of points onto the picture plane, and the facets drawn through it.
 * Points go through CentralProject and PlaneCoords against known values; facets from DrawFacet are
 * compared with a direct FillTriangle on a copy of the fixture's drawing. Points without an image
 * must raise a particular float fault, and a facet with such a corner must leave picture and
 * generator untouched.
 */
#include <gtest/gtest.h>

#include "app/draw/draw3d.h"
#include "raster/rasterizer.h"
#include "tests/draw/facet_probe.h"
#include "tests/fault_probe.h"

namespace {

// Half a unit in the sixth decimal, the precision to which the expected values are written.
constexpr double SixDecimals = 5e-7;

// The view of the panel's initial values: Alfa 20, Beta 30, CenterDist 7, and its picture window.
class FacetProjection : public ::testing::Test {
protected:
    void SetUp() override
    {
        draw.SetView(20, 30, 7, draw.ProjCenter);
        draw.PrepareImage(500, 500);
        draw.ClearImage(255, 255, 230);
        // The window is 6.5 by 6.25 over 500 by 500 pixels: 76.9 pixels to a unit across and 80
        // down.
        draw.SetViewport(-3.5, 3, -4, 2.25);
    }
    TDraw3D draw;
};

TEST_F(FacetProjection, CornersAndTheirPlaneCoordinates)
{
    struct TCase {
        TPoint3D P, Image;
        TPlanePoint Plane;
    };
    // The first row worked through: the centre's z is 7 sin 30° = 3.5, the ray to (0, 0, -4) meets
    // the plane 7/9 of the way, and 3.5 - 7.5 * 7/9 = -2.333333.
    const TCase cases[] = {
        {{0, 0, -4}, {1.265908, 0.460753, -2.333333}, {0, -2.694301}},
        {{2, 0, 0}, {0.880102, -0.628142, -1.060342}, {-0.891274, -1.224377}},
        {{0, 2, 0}, {-0.526661, 1.993215, -0.323582}, {2.053138, -0.373641}},
        {{0, 0, 0}, {0, 0, 0}, {0, 0}},
        {{1, 1, -0.541341}, {0.360141, 0.853763, -1.091930}, {0.679099, -1.260852}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "P " << c.P.x << " " << c.P.y << " " << c.P.z);
        const TPoint3D image = draw.CentralProject(c.P);
        EXPECT_NEAR(image.x, c.Image.x, SixDecimals);
        EXPECT_NEAR(image.y, c.Image.y, SixDecimals);
        EXPECT_NEAR(image.z, c.Image.z, SixDecimals);
        const TPlanePoint plane = draw.PlaneCoords(image);
        EXPECT_NEAR(plane.u, c.Plane.u, SixDecimals);
        EXPECT_NEAR(plane.v, c.Plane.v, SixDecimals);
    }
}

TEST_F(FacetProjection, PointsOnTheLineThroughTheCentreProjectToTheOrigin)
{
    const TPoint3D s = draw.ProjCenter;
    // Beyond the centre, behind the origin and between the two; k = 1 would be the centre itself,
    // which has no image.
    for (double k : {1.5, -3.0, 0.25}) {
        const TPoint3D image = draw.CentralProject({k * s.x, k * s.y, k * s.z});
        EXPECT_NEAR(image.x, 0, 1e-15) << k;
        EXPECT_NEAR(image.y, 0, 1e-15) << k;
        EXPECT_NEAR(image.z, 0, 1e-15) << k;
    }
}

TEST_F(FacetProjection, ACornerOnThePlaneOfTheCentreHasNoImage)
{
    EXPECT_EQ(FaultOf([&] { draw.CentralProject(draw.ProjCenter); }), FloatFaultKind::DivisionByZero);

    // With the centre on the picture plane every other point projects onto it, and a point of the plane itself
    // is 0/0.
    draw.SetView(20, 30, 0, draw.ProjCenter);
    const TPoint3D image = draw.CentralProject({1, 2, 3});
    EXPECT_EQ(image.x, 0.0);
    EXPECT_EQ(image.y, 0.0);
    EXPECT_EQ(image.z, 0.0);
    EXPECT_EQ(FaultOf([&] { draw.CentralProject({0, 0, 0}); }), FloatFaultKind::InvalidOperation);
}

TEST_F(FacetProjection, AFacetFillsThePixelTriangleOfItsCorners)
{
    TDraw3D expected = draw;
    uint32_t expectedState = 0;
    // The corners are the plane coordinates of the first three cases above, rounded to pixels: u =
    // -0.891274 gives 2.608726 / 6.5 * 500 = 200.67, so 201, and v = -1.224377 gives 3.474377 * 80
    // = 277.95, so 278.
    FillTriangle(expected.Picture, expectedState, {269, 396}, {201, 278}, {427, 210}, 143, 235, 255, 20, true);

    uint32_t generator = 0;
    DrawFacet(draw, generator, {0, 0, -4}, {2, 0, 0}, {0, 2, 0}, 143, 235, 255, 20, true);
    EXPECT_EQ(generator, expectedState);
    EXPECT_TRUE(draw.Picture.Bytes == expected.Picture.Bytes);
}

TEST_F(FacetProjection, WithTheCentreAtTheOriginAFacetShrinksToOnePixel)
{
    draw.SetView(20, 30, 0, draw.ProjCenter);
    TDraw3D expected = draw;
    uint32_t expectedState = 0;
    FillTriangle(expected.Picture, expectedState, {269, 180}, {269, 180}, {269, 180}, 10, 20, 30, 0, false);
    uint32_t generator = 0;
    DrawFacet(draw, generator, {1, 0, 1}, {2, 0, 1}, {2, 1, 1}, 10, 20, 30, 0, false);
    // Even a single pixel, with 0 and false as the last arguments, moves the generator on.
    EXPECT_EQ(generator, 1u);
    EXPECT_TRUE(draw.Picture.Bytes == expected.Picture.Bytes);

    EXPECT_EQ(FaultOf([&] {
                  DrawFacet(draw, generator, {1, 0, 1}, {0, 0, 0}, {2, 1, 1}, 10, 20, 30, 0, false);
              }),
              FloatFaultKind::InvalidOperation);
}

TEST_F(FacetProjection, AFaultingFacetDrawsNothing)
{
    const TDraw3D before = draw;
    // Not zero, so that a reset would show as well as an advance.
    uint32_t generator = 5;
    // Only the third corner lacks an image; the two good ones must not lead to a partial drawing.
    EXPECT_EQ(FaultOf([&] {
                  DrawFacet(draw, generator, {0, 0, 0}, {1, 0, 0}, draw.ProjCenter, 1, 2, 3, 20, false);
              }),
              FloatFaultKind::DivisionByZero);
    EXPECT_EQ(generator, 5u);
    EXPECT_TRUE(draw.Picture.Bytes == before.Picture.Bytes);
}

} // namespace
