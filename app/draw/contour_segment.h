#pragma once
// Where a level crosses a triangle of the surface. A corner counts as above the level C when its height is at least
// C; an edge whose two corners are on different sides is crossed at the point t = (C − zi) / (zj − zi) of the way
// from its first corner i to its second corner j, worked out in extended precision and stored as doubles. The
// edges are taken in the triangle's order: P0→P1, P1→P2, P2→P0. A triangle whose corners are all on one side has
// no crossing; any other has exactly two, which the segment joins.

#include "geometry/point3d.h"

// True, with the segment's ends A (on the first crossed edge) and B (on the second), when the level crosses.
bool CrossTriangle(const TPoint3D& P0, const TPoint3D& P1, const TPoint3D& P2, double C, TPoint3D& A, TPoint3D& B);
