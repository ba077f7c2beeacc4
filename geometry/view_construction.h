#pragma once
// The steps of the view set-up that build the picture-plane axes for a horizontal angle reduced towards the
// first quadrant. SetView stores what each step gives as it goes, so a fault in a later step leaves the earlier
// results in place.

#include "geometry/point3d.h"

// Subtracts 90 at most twice, and only from an angle above 90: 300 gives 120, 20 and -20 stay.
double ReduceHorizontalAngle(double alfa);

// The centre of projection at distance Dist in the direction of a and b (radians), written component by
// component, so an overflow leaves the later components as they were.
void PlaceEye(long double a, long double b, double Dist, TPoint3D& Center);

// The unit vector of a horizontal angle a and a vertical angle b, both in radians, each component rounded to
// double: (cos b cos a, cos b sin a, sin b).
TPoint3D DirectionOf(long double a, long double b);

// degrees * pi / 180 rounded to double, as the reduced angles are kept.
double StoredRadians(double degrees);

// The unit normal of the picture plane for the reduced horizontal angle and the vertical angle, in degrees.
TPoint3D ReducedPlaneNormal(double reducedAlfa, double beta);

// Where the plane n.P = 1 meets the coordinate axes, and the cosines of four angles between those points:
// c1 at n between X and Z, c2 at n between Y and Z, c3 at X between the origin and n, c4 at Y between the
// origin and n. A zero component of n is a division by zero.
struct TInterceptCosines {
    TPoint3D X, Y, Z;
    double C1 = 0.0, C2 = 0.0, C3 = 0.0, C4 = 0.0;
};
TInterceptCosines InterceptCosines(TPoint3D n);
