/*
 * Chooses a mesh format from a path's suffix and checks the numeric options before use.
 */
#include "app/mesh/mesh_options.h"

#include <cmath>

#include "app/image_io/picture_file.h"

namespace {

// Only a is folded, so b must be given in lower case. Just A to Z change, whatever the locale.
bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char lower = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (lower != b[i]) return false;
    }
    return true;
}

} // namespace

std::optional<TMeshFormat> MeshFormatFor(std::string_view Path)
{
    const std::string_view suffix = FileSuffix(Path);
    if (SameIgnoringCase(suffix, ".stl")) return TMeshFormat::Stl;
    if (SameIgnoringCase(suffix, ".obj")) return TMeshFormat::Obj;
    if (SameIgnoringCase(suffix, ".ply")) return TMeshFormat::Ply;
    return std::nullopt;
}

std::string MeshOptionsProblem(const TMeshOptions& Options)
{
    // The finite test is needed beside the comparison: NaN <= 0.0 is false, so NaN would otherwise
    // pass, as would infinity. The first problem found is the one returned.
    if (!std::isfinite(Options.Scale) || Options.Scale <= 0.0) return "the scale must be above 0";
    if (!std::isfinite(Options.ZScale) || Options.ZScale <= 0.0) return "the z scale must be above 0";
    if (!std::isfinite(Options.SolidThickness) || Options.SolidThickness < 0.0)
        return "the solid's thickness must be above 0";
    return {};
}
