#include "app/panel/picture_recipe.h"

#include "app/panel/version.h"

std::vector<TPngText> RecipeChunks(const TRecipe& Recipe)
{
    return {{"Software", std::string("Velmora ") + VelmoraVersion}, {RecipeKeyword, RecipeText(Recipe)}};
}

std::optional<TRecipe> ReadPictureRecipe(const std::string& Path, std::string& Problem)
{
    const std::optional<std::string> text = ReadPngText(Path, RecipeKeyword, MaxRecipeBytes, Problem);
    if (!text) return std::nullopt;
    std::optional<TRecipe> recipe = ParseRecipe(*text, Problem);
    if (!recipe) Problem = "the recipe in " + Path + " is damaged: " + Problem;
    return recipe;
}
