// Projection of a facet from the centre of projection onto the picture plane, and its drawing as a pixel
// triangle. There is no visibility test, clipping or depth order: a later facet paints over an earlier one.

#include "app/draw3d.h"
#include "app/float_faults.h"

// The point where the line from ProjCenter through P meets the picture plane N.Q = 0. A corner on the plane
// through the centre parallel to the picture plane has no image: that is a division by zero, or an invalid
// operation when the centre lies on the picture plane too.
TPoint3D TDraw3D::CentralProject(TPoint3D P) const
{
    const TPoint3D& S = ProjCenter;
    const TPoint3D& N = PlaneNormal;
    const long double num = StoreDouble(-static_cast<long double>(N.x) * S.x - static_cast<long double>(N.y) * S.y -
                                        static_cast<long double>(N.z) * S.z);
    const long double fromCenterX = static_cast<long double>(P.x) - S.x;
    const long double fromCenterY = static_cast<long double>(P.y) - S.y;
    const long double fromCenterZ = static_cast<long double>(P.z) - S.z;
    const long double den = fromCenterX * N.x + fromCenterY * N.y + fromCenterZ * N.z;
    const long double t = StoreDouble(CheckedDivide(num, den));
    TPoint3D image;
    image.x = StoreDouble(fromCenterX * t + S.x);
    image.y = StoreDouble(fromCenterY * t + S.y);
    image.z = StoreDouble(fromCenterZ * t + S.z);
    return image;
}

TPlanePoint TDraw3D::PlaneCoords(TPoint3D Q) const
{
    TPlanePoint p;
    p.u = StoreDouble(static_cast<long double>(AxisU.x) * Q.x + static_cast<long double>(AxisU.y) * Q.y +
                      static_cast<long double>(AxisU.z) * Q.z);
    p.v = StoreDouble(static_cast<long double>(AxisV.x) * Q.x + static_cast<long double>(AxisV.y) * Q.y +
                      static_cast<long double>(AxisV.z) * Q.z);
    return p;
}

namespace {

TPixelPoint ToPixel(const TDraw3D& draw, TPlanePoint p)
{
    TPixelPoint pixel;
    pixel.X = draw.ToPixelX(p.u);
    pixel.Y = draw.ToPixelY(p.v);
    return pixel;
}

} // namespace

// Every corner is projected before any is mapped to pixels, so a fault in the projection of a later corner comes
// before a fault in the pixel mapping of an earlier one.
void TDraw3D::DrawFacet(TPoint3D A, TPoint3D B, TPoint3D C, uint8_t Red, uint8_t Green, uint8_t Blue,
                        uint8_t Rough, bool Disp)
{
    const TPoint3D imageA = CentralProject(A);
    const TPoint3D imageB = CentralProject(B);
    const TPoint3D imageC = CentralProject(C);
    const TPlanePoint planeA = PlaneCoords(imageA);
    const TPlanePoint planeB = PlaneCoords(imageB);
    const TPlanePoint planeC = PlaneCoords(imageC);
    const TPixelPoint pixelA = ToPixel(*this, planeA);
    const TPixelPoint pixelB = ToPixel(*this, planeB);
    const TPixelPoint pixelC = ToPixel(*this, planeC);
    FillTriangle(pixelA, pixelB, pixelC, Red, Green, Blue, Rough, Disp);
}
