#pragma once
// One-pixel lines of the overlay, clipped pixel by pixel (the surface's DrawLine drops a line with an end point
// outside the picture; the box may reach past the edge).

#include "raster/color.h"
#include "raster/picture.h"
#include "raster/pixel_point.h"

// The pixels of the segment A-B that lie in the picture, in one colour: an integer Bresenham walk from the end
// with the smaller column (the upper one for a vertical line), the minor coordinate moving when the error term
// is strictly positive, so either argument order sets the same pixels.
// Width > 1 draws Width such lines side by side, moved along the minor axis by -(Width - 1) / 2 .. Width / 2.
void DrawOverlayLine(TPicture& Picture, TPixelPoint A, TPixelPoint B, TColorRGB Color, int32_t Width = 1);
