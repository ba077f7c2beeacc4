#include "app/panel/picture_recipe.h"

#include "app/panel/version.h"

std::vector<TPngText> RecipeChunks(const TRecipe& Recipe)
{
    return {{"Software", std::string("Velmora ") + VelmoraVersion}, {RecipeKeyword, RecipeText(Recipe)}};
}

std::optional<TRecipe> PictureRecipeFromBytes(std::span<const uint8_t> Bytes, const std::string& Name,
                                              std::string& Problem)
{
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
    const std::optional<std::vector<uint8_t>> bytes = ReadRegularFile(Path, MaxPngFileBytes, Problem);
    if (!bytes) return std::nullopt;
    return PictureRecipeFromBytes(*bytes, Path, Problem);
}
