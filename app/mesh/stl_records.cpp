#include "app/mesh/stl_records.h"

#include <cmath>
#include <cstring>

#include "app/mesh/little_endian.h"

namespace {

// The unit normal of a triangle worked out in doubles from its corners as stored (floats), as a reader checks it;
// 0 for a triangle without area.
//
// A triangle whose corners share one z (every one of the base's) has the normal (+-0, +-0, +-1), whose z the
// general formula reaches through the square root of its square and a division by it: in binary floating point
// the square root of a square that neither overflows nor underflows is the number itself (and these, products of
// differences of floats, do neither), and a number times its inverse comes within two units of the double's last
// place of 1, which is 1 as a float. So that z is just its sign, without the square root and the division.
inline uint8_t* PutNormal(uint8_t* At, float ax, float ay, float az, float bx, float by, float bz, float cx, float cy,
                          float cz)
{
    const double ux = double{bx} - ax, uy = double{by} - ay, uz = double{bz} - az;
    const double vx = double{cx} - ax, vy = double{cy} - ay, vz = double{cz} - az;
    double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    if (uz == 0.0 && vz == 0.0 && std::isfinite(nz) && nz != 0.0) {
        // nz finite means every difference is, so nx and ny are zeros, each with the sign the formula gives it.
        At = PutF32(At, static_cast<float>(nx));
        At = PutF32(At, static_cast<float>(ny));
        return PutF32(At, nz > 0.0 ? 1.0f : -1.0f);
    }
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (length > 0.0 && std::isfinite(length)) {
        const double scale = 1.0 / length;
        nx *= scale;
        ny *= scale;
        nz *= scale;
    } else {
        nx = ny = nz = 0.0;
    }
    At = PutF32(At, static_cast<float>(nx));
    At = PutF32(At, static_cast<float>(ny));
    return PutF32(At, static_cast<float>(nz));
}

} // namespace

void PutStlHeader(uint8_t* At, uint32_t TriangleCount)
{
    static constexpr char name[] = "Velmora surface mesh, binary STL";
    std::memset(At, ' ', StlCountOffset);
    std::memcpy(At, name, sizeof name - 1);
    PutU32(At + StlCountOffset, TriangleCount);
}

uint8_t* PutStlTriangle(uint8_t* At, const float (&Corners)[9])
{
    const float(&c)[9] = Corners;
    At = PutNormal(At, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]);
    std::memcpy(At, Corners, sizeof Corners);
    return PutU16(At + sizeof Corners, 0);
}

namespace {

// A double rounded to the float it is stored as, which the compiler must take as it is. GCC 12's vectorizer
// otherwise drops the rounding where a float made from a double is widened again at once, as the normal's
// formula widens the corners: at -O3 (and at -O2 where the pieces meet) the differences came out of the doubles.
inline float StoredFloat(double value)
{
    float stored = static_cast<float>(value);
    asm("" : "+x"(stored));
    return stored;
}

} // namespace

namespace {

inline uint8_t* PutCorners(uint8_t* At, float ax, float ay, float az, float bx, float by, float bz, float cx, float cy,
                           float cz)
{
    At = PutF32(PutF32(PutF32(At, ax), ay), az);
    At = PutF32(PutF32(PutF32(At, bx), by), bz);
    At = PutF32(PutF32(PutF32(At, cx), cy), cz);
    return PutU16(At, 0);
}

} // namespace

// The floats stay in registers from their rounding to the normal's formula and the record.
uint8_t* PutStlTriangle(uint8_t* At, const TMeshPoint& A, const TMeshPoint& B, const TMeshPoint& C)
{
    const float ax = StoredFloat(A.X), ay = StoredFloat(A.Y), az = StoredFloat(A.Z);
    const float bx = StoredFloat(B.X), by = StoredFloat(B.Y), bz = StoredFloat(B.Z);
    const float cx = StoredFloat(C.X), cy = StoredFloat(C.Y), cz = StoredFloat(C.Z);
    At = PutNormal(At, ax, ay, az, bx, by, bz, cx, cy, cz);
    return PutCorners(At, ax, ay, az, bx, by, bz, cx, cy, cz);
}

uint8_t* PutStlBaseTriangle(uint8_t* At, const uint8_t* Surface, double BaseZ)
{
    const uint8_t* corners = Surface + 12;
    const float z = StoredFloat(BaseZ);
    const float ax = GetF32(corners), ay = GetF32(corners + 4);
    const float bx = GetF32(corners + 24), by = GetF32(corners + 28);
    const float cx = GetF32(corners + 12), cy = GetF32(corners + 16);
    At = PutNormal(At, ax, ay, z, bx, by, z, cx, cy, z);
    return PutCorners(At, ax, ay, z, bx, by, z, cx, cy, z);
}
