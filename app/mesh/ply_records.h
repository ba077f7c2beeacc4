#pragma once
// PLY, binary little-endian: a text header with the counts and the recipe in "comment" lines, then every vertex
// as three doubles, then every face as a count byte (3) and three int32 vertex numbers counted from 0.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/mesh/mesh_types.h"

inline constexpr std::size_t PlyVertexSize = 24;
inline constexpr std::size_t PlyFaceSize = 13;

std::string PlyHeader(std::string_view Recipe, uint64_t VertexCount, uint64_t FaceCount);

uint8_t* PutPlyVertex(uint8_t* At, const TMeshPoint& Point);
uint8_t* PutPlyFace(uint8_t* At, uint32_t A, uint32_t B, uint32_t C);
