/*
 * Sends a space point along its ray from the centre to the picture plane, then expresses that
 * image as two in-plane coordinates.
 */
#include "geometry/projection.h"

#include "base/float_faults.h"

TPoint3D CentralProject(TPoint3D Center, TPoint3D Normal, TPoint3D P)
{
    const TPoint3D& S = Center;
    const TPoint3D& N = Normal;
    const long double num = StoreDouble(-static_cast<long double>(N.x) * S.x - static_cast<long double>(N.y) * S.y -
                                        static_cast<long double>(N.z) * S.z);
    const long double fromCenterX = static_cast<long double>(P.x) - S.x;
    const long double fromCenterY = static_cast<long double>(P.y) - S.y;
    const long double fromCenterZ = static_cast<long double>(P.z) - S.z;
    const long double den = fromCenterX * N.x + fromCenterY * N.y + fromCenterZ * N.z;
    // t is 0 at the centre and 1 at P; centre (10, 0, 0), normal (1, 0, 0) and P (5, 2, 1) give
    // -10 / -5 = 2, image (0, 4, 2).
    const long double t = StoreDouble(CheckedDivide(num, den));
    TPoint3D image;
    image.x = StoreDouble(fromCenterX * t + S.x);
    image.y = StoreDouble(fromCenterY * t + S.y);
    image.z = StoreDouble(fromCenterZ * t + S.z);
    return image;
}

TPlanePoint PlaneCoords(TPoint3D AxisU, TPoint3D AxisV, TPoint3D Q)
{
    TPlanePoint p;
    // Plain dot products: u and v are true distances only for perpendicular unit axes.
    p.u = StoreDouble(static_cast<long double>(AxisU.x) * Q.x + static_cast<long double>(AxisU.y) * Q.y +
                      static_cast<long double>(AxisU.z) * Q.z);
    p.v = StoreDouble(static_cast<long double>(AxisV.x) * Q.x + static_cast<long double>(AxisV.y) * Q.y +
                      static_cast<long double>(AxisV.z) * Q.z);
    return p;
}
