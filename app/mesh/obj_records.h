#pragma once
// Wavefront OBJ as text: "#" comment lines, "v x y z" lines with 17 significant digits (enough to give back the
// very doubles) and "f a b c" lines counting vertices from 1.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The opening comments: the program, then every line of the recipe behind "# ".
std::string ObjHeader(std::string_view Recipe);

// The longest vertex line, and face line, that the functions below write.
inline constexpr std::size_t ObjVertexLineMax = 3 * 25 + 4;
inline constexpr std::size_t ObjFaceLineMax = 3 * 21 + 4;

// "v x y z\n" at At; gives the end.
char* PutObjVertex(char* At, double X, double Y, double Z);

// "f a b c\n" for the vertices A, B, C counted from 0; gives the end.
char* PutObjFace(char* At, uint64_t A, uint64_t B, uint64_t C);
