#pragma once
// What a mesh file is asked to be: its format, by the name's suffix, whether the surface is closed into a solid,
// the scales, and the recipe its comments carry.

#include <optional>
#include <string>
#include <string_view>

enum class TMeshFormat {
    Stl, // .stl: binary, little-endian float32 triangles
    Obj, // .obj: text, 17 significant digits
    Ply, // .ply: binary little-endian, double coordinates
};

struct TMeshOptions {
    TMeshFormat Format = TMeshFormat::Stl;
    // Above 0: the surface is closed into a solid on a flat base this far below its lowest point, in the
    // formula's units (the scales apply to the finished solid).
    double SolidThickness = 0.0;
    double Scale = 1.0;  // multiplies x, y and z
    double ZScale = 1.0; // multiplies z once more
    // Lines for the comments of OBJ and PLY files (STL has no place for them), "\n" between lines.
    std::string Recipe;
    // The recipe's last lines, known only once the surface is swept (how the drawing ended): PLY carries them
    // behind Recipe, OBJ, whose opening lines are written first, in comment lines at its end. Set before the
    // mesh is finished.
    std::string RecipeEnd;
};

// The format the name's suffix asks for, in any case; empty for any other suffix and for none.
std::optional<TMeshFormat> MeshFormatFor(std::string_view Path);

// Empty when the options can be written; otherwise what is wrong with them (scales and thickness must be finite,
// the scales above 0 and the thickness not below it).
std::string MeshOptionsProblem(const TMeshOptions& Options);
