#pragma once
// Where a corner of the surface stands in space before it is projected: where the grid and its height put it, or
// moved axis by axis (a box the surface is scaled into). Whatever projects a corner or shades a cell by its shape
// (the cell painter, the fit of the picture window) takes the corner through here; what reads the heights
// themselves (the colour map, the heights pass, the mesh) takes the corner as it is.

#include "geometry/point3d.h"

struct TCornerPlacement {
    // Unmoved, a corner stands where it is, to the bit; moved, at Corner * Scale + Offset, axis by axis, each
    // worked out in extended precision and rounded to a double.
    bool Moved = false;
    TPoint3D Scale{1.0, 1.0, 1.0};
    TPoint3D Offset{};
};

TPoint3D MovedCorner(const TCornerPlacement& Placement, TPoint3D Corner);

inline TPoint3D PlacedCorner(const TCornerPlacement& Placement, double X, double Y, double Z)
{
    if (!Placement.Moved) return {X, Y, Z};
    return MovedCorner(Placement, {X, Y, Z});
}
