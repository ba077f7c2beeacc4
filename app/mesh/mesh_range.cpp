/*
 * Checks that a coordinate stays finite in the number type of the chosen format and, where it does
 * not, words the message that refuses it. The point and base checks share one finiteness test and
 * give an empty string when the value fits.
 */
#include "app/mesh/mesh_range.h"

#include <cmath>
#include <cstdio>

namespace {

const char* NumbersOf(TMeshFormat format)
{
    switch (format) {
    case TMeshFormat::Stl: return "an STL file's 32-bit numbers";
    case TMeshFormat::Obj: return "an OBJ file's numbers";
    case TMeshFormat::Ply: return "a PLY file's 64-bit numbers";
    }
    return "";
}

std::string Shown(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

std::string Beyond(TMeshFormat format, const std::string& what, double value)
{
    return what + ", " + Shown(value) + ", is beyond the range of " + NumbersOf(format);
}

} // namespace

bool FitsMeshFile(TMeshFormat Format, double Value)
{
    // A float ends near 3.4e38, so 1e39 turns infinite in the cast and is refused here, yet passes
    // the test below for OBJ and PLY.
    if (Format == TMeshFormat::Stl) return std::isfinite(static_cast<float>(Value));
    return std::isfinite(Value);
}

std::string PointOutOfRange(TMeshFormat Format, const TMeshPoint& Point)
{
    if (!FitsMeshFile(Format, Point.X)) return Beyond(Format, "a vertex's x", Point.X);
    if (!FitsMeshFile(Format, Point.Y)) return Beyond(Format, "a vertex's y", Point.Y);
    if (!FitsMeshFile(Format, Point.Z)) return Beyond(Format, "a vertex's z", Point.Z);
    return {};
}

std::string BaseOutOfRange(TMeshFormat Format, double BaseZ)
{
    return FitsMeshFile(Format, BaseZ) ? std::string() : Beyond(Format, "the solid's base z", BaseZ);
}
