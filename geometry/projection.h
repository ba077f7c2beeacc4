#pragma once
// Central projection onto the picture plane through the origin, and coordinates within that plane.

#include "geometry/point3d.h"

// The point where the line from Center through P meets the plane Normal.Q = 0. A corner on the plane through
// the centre parallel to the picture plane has no image: that is a division by zero, or an invalid operation
// when the centre lies on the picture plane too. Throws FloatFault.
TPoint3D CentralProject(TPoint3D Center, TPoint3D Normal, TPoint3D P);

// Q's coordinates along the plane's axes. Throws FloatFault.
TPlanePoint PlaneCoords(TPoint3D AxisU, TPoint3D AxisV, TPoint3D Q);
