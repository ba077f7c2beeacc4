#include "app/mesh/stl_records.h"

#include <cmath>
#include <cstring>

#include "app/mesh/little_endian.h"

void PutStlHeader(uint8_t* At, uint32_t TriangleCount)
{
    static constexpr char name[] = "Velmora surface mesh, binary STL";
    std::memset(At, ' ', StlCountOffset);
    std::memcpy(At, name, sizeof name - 1);
    PutU32(At + StlCountOffset, TriangleCount);
}

uint8_t* PutStlTriangle(uint8_t* At, const float (&Corners)[9])
{
    const double ux = double{Corners[3]} - Corners[0], uy = double{Corners[4]} - Corners[1],
                 uz = double{Corners[5]} - Corners[2];
    const double vx = double{Corners[6]} - Corners[0], vy = double{Corners[7]} - Corners[1],
                 vz = double{Corners[8]} - Corners[2];
    double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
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
    At = PutF32(At, static_cast<float>(nz));
    std::memcpy(At, Corners, sizeof Corners);
    return PutU16(At + sizeof Corners, 0);
}

uint8_t* PutStlTriangle(uint8_t* At, const TMeshPoint& A, const TMeshPoint& B, const TMeshPoint& C)
{
    const float corners[9] = {static_cast<float>(A.X), static_cast<float>(A.Y), static_cast<float>(A.Z),
                              static_cast<float>(B.X), static_cast<float>(B.Y), static_cast<float>(B.Z),
                              static_cast<float>(C.X), static_cast<float>(C.Y), static_cast<float>(C.Z)};
    return PutStlTriangle(At, corners);
}
