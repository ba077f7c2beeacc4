#pragma once
// Corners of the surface onto pixels of the picture: the centre projection onto the picture plane, the plane's
// coordinates and the pixel mapping, as one step for the corners of a triangle.

#include <array>

#include "app/draw/draw3d.h"

// A cell's two triangles, by the indices of its corners, in the order they are drawn.
inline constexpr std::array<int, 3> TriangleCorners[2] = {{0, 1, 2}, {2, 3, 0}};

// What projecting a corner reads of the drawing state, once the drawing has set up its view and mapping.
struct TCornerProjection {
    TPoint3D Center, Normal, AxisU, AxisV;
    double ScaleX = 0.0, ScaleY = 0.0, ShiftX = 0.0, ShiftY = 0.0;
};

TCornerProjection CornerProjectionOf(const TDraw3D& Draw);

// Gives the corners of a triangle that have no pixel yet (HasPixel false) their pixels, in the order a facet is
// projected: every centre projection, then every plane coordinate, then every pixel, so a fault is the one the
// facet would raise. Throws FloatFault.
// One corner onto the drawn picture without rounding to a pixel, in the units of TDrawnFacet; the faults are those
// of projecting it to a pixel. Throws FloatFault.
void ProjectCornerExactly(const TCornerProjection& View, TPoint3D Corner, double& X, double& Y);

// One corner onto its pixel, as a triangle's corner is projected. Throws FloatFault.
TPixelPoint ProjectCorner(const TCornerProjection& View, TPoint3D Corner);

void ProjectNewCorners(const TCornerProjection& View, const TPoint3D Corners[3], const bool HasPixel[3],
                       TPixelPoint Pixels[3]);
