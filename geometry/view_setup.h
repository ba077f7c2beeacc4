#pragma once
// The centre of projection, the picture plane with its axes, and the light direction.

#include <cstdint>

#include "geometry/point3d.h"

// Puts the eye at distance Dist in the direction of the horizontal angle Alfa and the vertical angle Beta
// (degrees) and builds the picture plane's unit normal and axes. The values are written in the order Center,
// PlaneNormal, the axes component by component, so a fault leaves what came before it written.
// Throws FloatFault.
void SetView(double Alfa, double Beta, double Dist, TPoint3D& Center, TPoint3D& PlaneNormal, TPoint3D& AxisU,
             TPoint3D& AxisV);

// The unit direction the light comes from, for its horizontal and vertical angle in degrees.
TPoint3D LightDirection(double AlfaLightDeg, double BetaLightDeg);
