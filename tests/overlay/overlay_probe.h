#pragma once
// What the overlay's tests share: a picture's fingerprint and pixel comparisons.

#include <cstdint>

#include "raster/picture.h"

// FNV-1a over every byte of the picture's rows, padding included.
inline uint64_t PictureHash(const TPicture& picture)
{
    uint64_t hash = 14695981039346656037ULL;
    for (const uint8_t byte : picture.Bytes) hash = (hash ^ byte) * 1099511628211ULL;
    return hash;
}

inline bool SamePixel(const TPicture& a, int32_t ax, int32_t ay, const TPicture& b, int32_t bx, int32_t by)
{
    const uint8_t* p = a.Row(ay) + 3 * static_cast<std::ptrdiff_t>(ax);
    const uint8_t* q = b.Row(by) + 3 * static_cast<std::ptrdiff_t>(bx);
    return p[0] == q[0] && p[1] == q[1] && p[2] == q[2];
}
