#pragma once
// Room on the picture for the axes: the picture window grown and moved until the box with its numbers and names
// keeps clear of the title, the colour bar and the picture's edges.

#include <cstdint>

#include "app/draw/surface_sweep.h"

// Window, grown and moved so that on a Width x Height picture (its y range following the picture's shape, as the
// panel's upper edge does) the box, its ticks, numbers and names lie inside the picture less its margin, below the
// title and left of the colour bar. Window itself when that cannot be worked out (the formula does not compile).
// Sets up the view of Draw as a drawing does. Throws FloatFault.
TPictureWindow WindowWithRoomForAxes(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                                     const TDrawingOptions& Drawing, TPictureWindow Window, int32_t Width,
                                     int32_t Height);
