#pragma once
// One triangle of the surface drawn as the cell painter draws it: its corners projected and mapped to pixels
// (ProjectNewCorners), then filled with noise from Generator.

#include "app/draw/corner_projection.h"
#include "raster/rasterizer.h"

inline void DrawFacet(TDraw3D& draw, uint32_t& generator, TPoint3D a, TPoint3D b, TPoint3D c, uint8_t red,
                      uint8_t green, uint8_t blue, uint8_t rough, bool disp)
{
    const TPoint3D corners[3] = {a, b, c};
    const bool none[3] = {false, false, false};
    TPixelPoint pixels[3];
    ProjectNewCorners(CornerProjectionOf(draw), corners, none, pixels);
    FillTriangle(draw.Picture, generator, pixels[0], pixels[1], pixels[2], red, green, blue, rough, disp);
}
