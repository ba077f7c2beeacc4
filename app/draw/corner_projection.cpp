/*
 * Takes corners in space to pixels in three stages: onto the picture plane, into plane
 * coordinates, then through scale and shift. Corners flagged in HasPixel are skipped at every
 * stage, and their Pixels entry stays as the caller filled it.
 */
#include "app/draw/corner_projection.h"

#include "geometry/projection.h"
#include "raster/viewport.h"

TCornerProjection CornerProjectionOf(const TDraw3D& Draw)
{
    return {Draw.ProjCenter, Draw.PlaneNormal, Draw.AxisU,  Draw.AxisV,
            Draw.ScaleX,     Draw.ScaleY,      Draw.ShiftX, Draw.ShiftY};
}

void ProjectNewCorners(const TCornerProjection& View, const TPoint3D Corners[3], const bool HasPixel[3],
                       TPixelPoint Pixels[3])
{
    TPoint3D images[3];
    TPlanePoint plane[3];
    for (int i = 0; i < 3; ++i)
        if (!HasPixel[i]) images[i] = CentralProject(View.Center, View.Normal, Corners[i]);
    // The images of skipped corners were never projected, so this test must match the first
    // loop's.
    for (int i = 0; i < 3; ++i)
        if (!HasPixel[i]) plane[i] = PlaneCoords(View.AxisU, View.AxisV, images[i]);
    for (int i = 0; i < 3; ++i)
        if (!HasPixel[i])
            Pixels[i] = {ToPixelX(View.ScaleX, View.ShiftX, plane[i].u),
                         ToPixelY(View.ScaleY, View.ShiftY, plane[i].v)};
}
