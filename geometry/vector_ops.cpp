#include "geometry/vector_ops.h"

#include <cmath>

#include "base/float_faults.h"

namespace {

// Below this length a vector counts as null and has no direction.
constexpr double NullLength = 1e-25;

} // namespace

TPoint3D VecSub(TPoint3D A, TPoint3D B)
{
    TPoint3D result;
    result.x = StoreDouble(static_cast<long double>(B.x) - A.x);
    result.y = StoreDouble(static_cast<long double>(B.y) - A.y);
    result.z = StoreDouble(static_cast<long double>(B.z) - A.z);
    return result;
}

double Dot(TPoint3D A, TPoint3D B)
{
    const long double sum =
        static_cast<long double>(A.x) * B.x + static_cast<long double>(A.y) * B.y + static_cast<long double>(A.z) * B.z;
    return StoreDouble(sum);
}

TPoint3D Cross(TPoint3D A, TPoint3D B)
{
    TPoint3D result;
    result.x = StoreDouble(static_cast<long double>(A.y) * B.z - static_cast<long double>(A.z) * B.y);
    result.y = StoreDouble(static_cast<long double>(A.z) * B.x - static_cast<long double>(A.x) * B.z);
    result.z = StoreDouble(static_cast<long double>(A.x) * B.y - static_cast<long double>(A.y) * B.x);
    return result;
}

double Norm(TPoint3D A)
{
    const long double squares =
        static_cast<long double>(A.x) * A.x + static_cast<long double>(A.y) * A.y + static_cast<long double>(A.z) * A.z;
    return StoreDouble(CheckedSqrt(squares));
}

bool IsNullLength(double Length) { return Length < NullLength; }

double CosineOf(double Dot, double NormA, double NormB)
{
    const long double perNormA = static_cast<long double>(Dot) / NormA;
    // A unit vector's length is often exactly 1, and a division by 1 changes nothing.
    return StoreDouble(NormB == 1.0 ? perNormA : perNormA / NormB);
}

bool CosinePositive(double Dot, double NormA, double NormB)
{
    // The quotient has the sign of Dot; only one too small for a double would round to 0. With Dot at least
    // 2^-100 and both lengths at most 2^450 it is at least 2^-1000.
    if (std::fabs(Dot) >= 0x1p-100 && NormA <= 0x1p450 && NormB <= 0x1p450) return Dot > 0;
    return CosineOf(Dot, NormA, NormB) > 0;
}

double CosAngle(TPoint3D A, TPoint3D B)
{
    const double normA = Norm(A);
    if (IsNullLength(normA)) return 0.0;
    const double normB = Norm(B);
    if (IsNullLength(normB)) return 0.0;
    return CosineOf(Dot(A, B), normA, normB);
}
