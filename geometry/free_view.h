#pragma once
// The view set-up from the closed formulas of the angles: defined at every angle, and equal to the
// construction's axes where that works.

#include <cstdint>

#include "geometry/point3d.h"

// Sets what SetView sets, in the same order: Center (as SetView), then the plane normal
// (cos b cos a, cos b sin a, sin b), AxisU (-sin a, cos a, 0) and AxisV (-cos a sin b, -sin a sin b, cos b),
// with a = Alfa * pi / 180 and b = Beta * pi / 180 in extended precision, each component rounded to double.
// Throws FloatFault.
void SetFreeView(double Alfa, double Beta, double Dist, TPoint3D& Center, TPoint3D& PlaneNormal, TPoint3D& AxisU,
                 TPoint3D& AxisV);
