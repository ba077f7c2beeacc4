#pragma once
// Binary STL: an 80-byte header, the triangle count, then per triangle its unit normal and three corners as
// little-endian float32 and a 2-byte attribute (0).

#include <cstddef>
#include <cstdint>

#include "app/mesh/mesh_types.h"

inline constexpr std::size_t StlHeaderSize = 84; // the 80 bytes and the count
inline constexpr std::size_t StlTriangleSize = 50;
inline constexpr std::size_t StlCountOffset = 80;

// The header, naming the program; it never starts with "solid", which would make readers take it for text.
void PutStlHeader(uint8_t* At, uint32_t TriangleCount);

// A triangle from its corners as stored (x, y, z of each, float32). Its normal is worked out from those floats,
// the way a reader checks it, and is 0 for a triangle without area.
uint8_t* PutStlTriangle(uint8_t* At, const float (&Corners)[9]);

uint8_t* PutStlTriangle(uint8_t* At, const TMeshPoint& A, const TMeshPoint& B, const TMeshPoint& C);

// The base's triangle below a surface triangle, read from its record as written: the corners at BaseZ (as a
// float), first, third and second, so that it faces down.
uint8_t* PutStlBaseTriangle(uint8_t* At, const uint8_t* Surface, double BaseZ);
