#include "app/mesh/obj_records.h"

#include <charconv>

#include "app/mesh/recipe_lines.h"

namespace {

std::string Commented(std::string text, std::string_view lines)
{
    for (std::string_view line : RecipeLines(lines)) {
        text += "# ";
        text += line;
        text += '\n';
    }
    return text;
}

} // namespace

std::string ObjHeader(std::string_view Recipe) { return Commented("# Velmora surface mesh\n", Recipe); }

std::string ObjFooter(std::string_view RecipeEnd) { return Commented({}, RecipeEnd); }

namespace {

char* PutIndex(char* At, uint64_t Index)
{
    *At++ = ' ';
    return std::to_chars(At, At + 20, Index + 1).ptr;
}

} // namespace

char* PutObjCoordinate(char* At, double Value)
{
    *At++ = ' ';
    return std::to_chars(At, At + 24, Value, std::chars_format::general, 17).ptr;
}

char* PutObjFace(char* At, uint64_t A, uint64_t B, uint64_t C)
{
    *At++ = 'f';
    At = PutIndex(At, A);
    At = PutIndex(At, B);
    At = PutIndex(At, C);
    *At++ = '\n';
    return At;
}
