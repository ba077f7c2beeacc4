#include "geometry/vector_ops.h"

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

double CosAngle(TPoint3D A, TPoint3D B)
{
    const double normA = Norm(A);
    if (normA < NullLength) return 0.0;
    const double normB = Norm(B);
    if (normB < NullLength) return 0.0;
    const long double perNormA = static_cast<long double>(Dot(A, B)) / normA;
    return StoreDouble(perNormA / normB);
}
