#pragma once
// The colour of a grid cell.

#include "app/engine/draw3d.h"

// The colours of the surface, as red, green, blue.
constexpr TColorRGB ClearColor{255, 255, 230};
constexpr TColorRGB FrontColor{143, 235, 255};
constexpr TColorRGB RearColor{255, 188, 112};

// The colour of the cell whose corners are in Corner[0..3]: the side the eye sees chooses the base colour, the
// light on that side shades it, and a cell in its own shadow is black. Throws FloatFault.
TColorRGB CellColor(const TDraw3D& Draw);
