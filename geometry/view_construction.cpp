#include "geometry/view_construction.h"

#include "base/extended_math.h"
#include "base/float_faults.h"
#include "geometry/vector_ops.h"

namespace {

// Dot / Norm / Norm with the first quotient kept extended. Unlike CosAngle there is no null-vector test: the
// construction never meets a null vector short of a fault.
double CosBetween(TPoint3D p, TPoint3D q)
{
    const long double perNormP = CheckedDivide(Dot(p, q), Norm(p));
    return StoreDouble(CheckedDivide(perNormP, Norm(q)));
}

} // namespace

double ReduceHorizontalAngle(double alfa)
{
    double reduced = alfa;
    if (reduced > 90.0) reduced = StoreDouble(reduced - 90.0L);
    if (reduced > 90.0) reduced = StoreDouble(reduced - 90.0L);
    return reduced;
}

void PlaceEye(long double a, long double b, double Dist, TPoint3D& Center)
{
    Center.x = StoreDouble(CosExt(b) * (CosExt(a) * Dist));
    Center.y = StoreDouble(CosExt(b) * (SinExt(a) * Dist));
    Center.z = StoreDouble(SinExt(b) * Dist);
}

TPoint3D DirectionOf(long double a, long double b)
{
    TPoint3D d;
    d.x = StoreDouble(CosExt(b) * CosExt(a));
    d.y = StoreDouble(CosExt(b) * SinExt(a));
    d.z = StoreDouble(SinExt(b));
    return d;
}

double StoredRadians(double degrees) { return StoreDouble(DegToRad(degrees)); }

TPoint3D ReducedPlaneNormal(double reducedAlfa, double beta)
{
    // Unlike the centre of projection, this direction is built from angles rounded to double.
    return DirectionOf(StoredRadians(reducedAlfa), StoredRadians(beta));
}

TInterceptCosines InterceptCosines(TPoint3D n)
{
    TInterceptCosines r;
    r.X.x = StoreDouble(CheckedDivide(1.0L, n.x));
    r.Y.y = StoreDouble(CheckedDivide(1.0L, n.y));
    r.Z.z = StoreDouble(CheckedDivide(1.0L, n.z));
    const TPoint3D origin;
    r.C1 = CosBetween(VecSub(n, r.X), VecSub(n, r.Z));
    r.C2 = CosBetween(VecSub(n, r.Y), VecSub(n, r.Z));
    r.C3 = CosBetween(VecSub(r.X, origin), VecSub(r.X, n));
    r.C4 = CosBetween(VecSub(r.Y, origin), VecSub(r.Y, n));
    return r;
}
