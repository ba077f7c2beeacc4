#pragma once
// Wavefront OBJ as text: "#" comment lines, "v x y z" lines with 17 significant digits (enough to give back the
// very doubles) and "f a b c" lines counting vertices from 1.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The opening comments: the program, then every line of the recipe behind "# ".
std::string ObjHeader(std::string_view Recipe);

// The closing comments: every line of the recipe's end behind "# ".
std::string ObjFooter(std::string_view RecipeEnd);

// The longest vertex line ("v" and three coordinates, "\n"), and face line, that the functions below make.
inline constexpr std::size_t ObjVertexLineMax = 3 * 25 + 4;
inline constexpr std::size_t ObjFaceLineMax = 3 * 21 + 4;

// The longest number (behind its space) that PutObjCoordinate makes.
inline constexpr std::size_t ObjNumberMax = 24;

// " value" at At, the value with 17 significant digits; gives the end. May write up to 1 + ObjNumberMax bytes,
// past the end of a shorter text.
char* PutObjCoordinate(char* At, double Value);

// The last number PutObjCoordinate made with it, for a run of vertices that share one (a row's share their y).
struct TObjNumberCache {
    uint64_t Bits = 0; // the double's
    bool Made = false;
    uint8_t Size = 0;
    char Text[32]; // " value", and bytes after it that are copied with it
};

// The same as the one above, reusing the cached text where Value is the same double; writes up to 32 bytes.
char* PutObjCoordinate(char* At, double Value, TObjNumberCache& Cache);

// A vertex line's start, "v x y", behind its length in one byte, as a base vertex's line reuses it.
inline constexpr std::size_t ObjPlaceRecordSize = 1 + 1 + 2 * 25;

// "f a b c\n" for the vertices A, B, C counted from 0; gives the end.
char* PutObjFace(char* At, uint64_t A, uint64_t B, uint64_t C);
