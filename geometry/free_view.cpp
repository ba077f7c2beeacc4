/*
 * Computes the eye and the picture plane's frame directly from sines and cosines, without dividing
 * by any of them.
 */
#include "geometry/free_view.h"

#include "base/extended_math.h"
#include "base/float_faults.h"
#include "geometry/view_construction.h"
#include "geometry/view_setup.h"

void SetFreeView(double Alfa, double Beta, double Dist, TPoint3D& Center, TPoint3D& PlaneNormal, TPoint3D& AxisU,
                 TPoint3D& AxisV)
{
    const long double a = DegToRad(Alfa);
    const long double b = DegToRad(Beta);
    // Stored first, so a fault here leaves the normal and both axes as they were.
    PlaceEye(a, b, Dist, Center);
    PlaneNormal = DirectionOf(a, b);
    AxisU = {StoreDouble(-SinExt(a)), StoreDouble(CosExt(a)), 0.0};
    AxisV = {StoreDouble(-(CosExt(a) * SinExt(b))), StoreDouble(-(SinExt(a) * SinExt(b))), StoreDouble(CosExt(b))};
}
