/*
 * Turns a recipe into the text chunks of a PNG and gets it back from the bytes of a PNG or an
 * animated WebP. The reader that takes a path loads the file and hands its bytes to the other one.
 * The file's name sets only how many bytes may be read; the leading bytes decide the format, so a
 * WebP under another name is still read as one. Both formats end in ParseRecipe, whose problem is
 * wrapped in a message naming the picture.
 */
#include "app/panel/picture_recipe.h"

#include <algorithm>

#include "app/image_io/animated_webp.h"
#include "app/image_io/picture_file.h"
#include "app/panel/version.h"

namespace {

// "RIFF", the size, "WEBP".
bool IsWebP(std::span<const uint8_t> bytes)
{
    const auto at = [&](std::size_t offset, const char* text) {
        // The length is tested first: the second mark needs 12 bytes, and anything shorter is no
        // WebP.
        return bytes.size() >= offset + 4 && std::equal(text, text + 4, bytes.begin() + static_cast<long>(offset));
    };
    return at(0, "RIFF") && at(8, "WEBP");
}

std::optional<TRecipe> WebPRecipe(std::span<const uint8_t> bytes, const std::string& name, std::string& problem)
{
    std::string text;
    if (auto error = ReadWebPRecipe(bytes, text)) {
        problem = name + " " + *error;
        return std::nullopt;
    }
    std::optional<TRecipe> recipe = ParseRecipe(text, problem);
    // ParseRecipe has left its own message in problem, and the new text is built from it before
    // replacing it.
    if (!recipe) problem = "the recipe in " + name + " is damaged: " + problem;
    return recipe;
}

} // namespace

bool NamesWebP(std::string_view Path)
{
    std::string suffix(FileSuffix(Path));
    // ASCII letters only, whatever the locale: ".WebP" becomes ".webp".
    for (char& c : suffix) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return suffix == ".webp";
}

std::vector<TPngText> RecipeChunks(const TRecipe& Recipe)
{
    return {{"Software", std::string("Velmora ") + VelmoraVersion}, {RecipeKeyword, RecipeText(Recipe)}};
}

std::optional<TRecipe> PictureRecipeFromBytes(std::span<const uint8_t> Bytes, const std::string& Name,
                                              std::string& Problem)
{
    if (IsWebP(Bytes)) return WebPRecipe(Bytes, Name, Problem);
    TPngTextProblem problem = TPngTextProblem::None;
    const std::optional<std::string> text = FindPngText(Bytes, RecipeKeyword, MaxRecipeBytes, problem);
    if (!text) {
        Problem = problem == TPngTextProblem::TextCutShort ? Name + " is damaged (the recipe chunk is cut short)"
                                                           : PngTextProblemText(problem, Name, RecipeKeyword);
        return std::nullopt;
    }
    std::optional<TRecipe> recipe = ParseRecipe(*text, Problem);
    if (!recipe) Problem = "the recipe in " + Name + " is damaged: " + Problem;
    return recipe;
}

std::optional<TRecipe> ReadPictureRecipe(const std::string& Path, std::string& Problem)
{
    const std::optional<std::vector<uint8_t>> bytes =
        ReadRegularFile(Path, NamesWebP(Path) ? MaxAnimationFileBytes : MaxPngFileBytes, Problem);
    if (!bytes) return std::nullopt;
    return PictureRecipeFromBytes(*bytes, Path, Problem);
}
