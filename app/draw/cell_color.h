#pragma once
// The colour of a grid cell.

#include "app/draw/draw3d.h"

// The colours of the surface, as red, green, blue.
constexpr TColorRGB ClearColor{255, 255, 230};
constexpr TColorRGB FrontColor{143, 235, 255};
constexpr TColorRGB RearColor{255, 188, 112};

// The colour of the cell whose first three corners are Corner0 to Corner2, seen from Eye and lit from the
// direction Light of length LightNorm (Norm(Light), which a light direction never faults in): the side the eye sees
// chooses the base colour, the light on that side shades it, and a cell in its own shadow is black. Throws FloatFault.
TColorRGB CellColor(TPoint3D Corner0, TPoint3D Corner1, TPoint3D Corner2, TPoint3D Eye, TPoint3D Light,
                    double LightNorm);

// The colour of the cell in Corner[0..3], seen from ProjCenter and lit from LightDir.
TColorRGB CellColor(const TDraw3D& Draw);
