// The centre of projection, the picture plane with its axes, and the light direction.
//
// The axes are built for a horizontal angle reduced towards the first quadrant, from the points where a plane
// parallel to the picture plane meets the coordinate axes, and are then turned or mirrored back. This
// construction, not the closed formula for the axes, decides the results: it fails for a zero intercept divisor
// or a negative rounding residue under a square root, and it gives its own axes for angles outside the usual
// ranges (negative angles, angles of 360 and more).

#include "geometry/view_setup.h"

#include "base/extended_math.h"
#include "base/float_faults.h"
#include "geometry/view_construction.h"

namespace {

// A quarter turn about the z axis: (x, y) -> (-y, x).
void TurnQuarter(TPoint3D& axis)
{
    const double x = axis.x;
    axis.x = -axis.y;
    axis.y = x;
}

} // namespace

void SetView(double Alfa, double Beta, double Dist, TPoint3D& Center, TPoint3D& PlaneNormal, TPoint3D& AxisU,
             TPoint3D& AxisV)
{
    const long double alfaRad = DegToRad(Alfa);
    const long double betaRad = DegToRad(Beta);
    PlaceEye(alfaRad, betaRad, Dist, Center);

    const double reducedAlfa = ReduceHorizontalAngle(Alfa);
    const TPoint3D n = ReducedPlaneNormal(reducedAlfa, Beta);
    PlaneNormal = n;

    const TInterceptCosines k = InterceptCosines(n);
    AxisU.x = StoreDouble(-k.C3 * CheckedSqrt(1.0L - static_cast<long double>(k.C1) * k.C1));
    AxisV.x = StoreDouble(static_cast<long double>(k.C3) * k.C1);
    AxisU.y = StoreDouble(k.C4 * CheckedSqrt(1.0L - static_cast<long double>(k.C2) * k.C2));
    AxisV.y = StoreDouble(static_cast<long double>(k.C4) * k.C2);
    AxisU.z = 0.0;
    AxisV.z = StoreDouble(CosExt(StoredRadians(Beta)));

    if (Alfa <= 90.0) return;
    PlaneNormal = DirectionOf(alfaRad, betaRad);
    if (Alfa >= 270.0) {
        AxisU.x = -AxisU.x;
        AxisV.y = -AxisV.y;
        return;
    }
    double remaining = Alfa;
    do {
        remaining = StoreDouble(remaining - 90.0L);
        TurnQuarter(AxisU);
        TurnQuarter(AxisV);
    } while (remaining > 90.0);
}

TPoint3D LightDirection(double AlfaLightDeg, double BetaLightDeg)
{
    return DirectionOf(DegToRad(AlfaLightDeg), DegToRad(BetaLightDeg));
}
