/*
 * Takes corners of the surface through three stages: the central projection onto the picture
 * plane, the plane's u and v, and the pixel mapping. The view is copied out of the drawing state
 * first, so a later change to that state needs a new copy.
 */
#include "app/draw/corner_projection.h"

#include "geometry/projection.h"
#include "raster/viewport.h"

TCornerProjection CornerProjectionOf(const TDraw3D& Draw)
{
    // Filled by position: the fields must stay in the struct's order, and as neighbours share a
    // type, a swap would still compile.
    return {Draw.ProjCenter, Draw.PlaneNormal, Draw.AxisU,  Draw.AxisV,
            Draw.ScaleX,     Draw.ScaleY,      Draw.ShiftX, Draw.ShiftY};
}

void ProjectCornerExactly(const TCornerProjection& View, TPoint3D Corner, double& X, double& Y)
{
    const TPlanePoint plane = PlaneCoords(View.AxisU, View.AxisV, CentralProject(View.Center, View.Normal, Corner));
    // The pixel's own faults, beyond the picture's range, end the drawing as they end a painted one.
    ToPixelX(View.ScaleX, View.ShiftX, plane.u);
    ToPixelY(View.ScaleY, View.ShiftY, plane.v);
    X = static_cast<double>(static_cast<long double>(View.ScaleX) * plane.u + View.ShiftX + 0.5L);
    // v points upward while Y grows downward, hence the minus: ScaleY 100, ShiftY 250 and v 1 give
    // 150.5.
    Y = static_cast<double>(View.ShiftY - static_cast<long double>(View.ScaleY) * plane.v + 0.5L);
}

TPixelPoint ProjectCorner(const TCornerProjection& View, TPoint3D Corner)
{
    const TPlanePoint plane = PlaneCoords(View.AxisU, View.AxisV, CentralProject(View.Center, View.Normal, Corner));
    return {ToPixelX(View.ScaleX, View.ShiftX, plane.u), ToPixelY(View.ScaleY, View.ShiftY, plane.v)};
}

// Pixels entries whose HasPixel is set are left as the caller gave them.
void ProjectNewCorners(const TCornerProjection& View, const TPoint3D Corners[3], const bool HasPixel[3],
                       TPixelPoint Pixels[3])
{
    TPoint3D images[3];
    TPlanePoint plane[3];
    for (int i = 0; i < 3; ++i)
        if (!HasPixel[i]) images[i] = CentralProject(View.Center, View.Normal, Corners[i]);
    // In a single joined loop, a pixel fault of corner 0 would come before a projection fault of
    // corner 2.
    for (int i = 0; i < 3; ++i)
        if (!HasPixel[i]) plane[i] = PlaneCoords(View.AxisU, View.AxisV, images[i]);
    for (int i = 0; i < 3; ++i)
        if (!HasPixel[i])
            Pixels[i] = {ToPixelX(View.ScaleX, View.ShiftX, plane[i].u),
                         ToPixelY(View.ScaleY, View.ShiftY, plane[i].v)};
}
