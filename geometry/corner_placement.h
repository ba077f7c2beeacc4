#pragma once
// Where a corner of the surface stands in space before it is projected: where the grid and its height put it, or
// moved axis by axis into a box of chosen proportions around the origin. Whatever projects a corner or shades a
// cell by its shape (the cell painter, the fit of the picture window, the axes' box) takes the corner through
// here; what reads the heights themselves (the colour map, the heights pass, the mesh) takes the corner as it is.

#include <array>

#include "geometry/point3d.h"

struct TCornerPlacement {
    // Unmoved, a corner stands where it is, to the bit; moved, at (Corner - Centre) * Scale, axis by axis, each
    // worked out in extended precision and rounded to a double. Every Scale is above 0.
    bool Moved = false;
    std::array<long double, 3> Centre{};
    std::array<long double, 3> Scale{1.0L, 1.0L, 1.0L};
};

// The extent of a region along one axis, from Low to High.
struct TAxisSpan {
    double Low = 0.0;
    double High = 0.0;
};

// The placement that puts the region X x Y x Z into a box of sides Shape.x, Shape.y and Shape.z (each above 0)
// centred on the origin: a point at (x - (Low + High) / 2) * (side / (High - Low)) along each axis, a span of 0
// taken as 1.
TCornerPlacement BoxPlacement(TAxisSpan X, TAxisSpan Y, TAxisSpan Z, TPoint3D Shape);

TPoint3D MovedCorner(const TCornerPlacement& Placement, TPoint3D Corner);

// Where a placed point came from: the inverse of the placement, for looking from the placed eye at the region
// itself.
TPoint3D UnplacedPoint(const TCornerPlacement& Placement, TPoint3D Placed);

inline TPoint3D PlacedCorner(const TCornerPlacement& Placement, double X, double Y, double Z)
{
    if (!Placement.Moved) return {X, Y, Z};
    return MovedCorner(Placement, {X, Y, Z});
}
