#include "app/cli/recipe_source.h"

#include "app/cli/render_animation.h"

#include <unistd.h>

#include <vector>

#include "app/image_io/picture_file.h"
#include "app/mesh/mesh_options.h"
#include "app/mesh/mesh_recipe.h"
#include "app/panel/picture_recipe.h"

namespace {

std::optional<TRecipe> MeshRecipeOf(const std::string& path, std::string& problem)
{
    const std::optional<std::string> text = ReadMeshRecipe(path, problem);
    if (!text) {
        problem = "'" + path + "': " + problem;
        return std::nullopt;
    }
    std::optional<TRecipe> recipe = ParseRecipe(*text, problem);
    if (!recipe) problem = "the recipe in " + path + " is damaged: " + problem;
    return recipe;
}

} // namespace

std::optional<TRecipe> RecipeOf(const std::string& Path, std::string& Problem)
{
    if (Path != "-") {
        if (MeshFormatFor(Path)) return MeshRecipeOf(Path, Problem);
        return ReadPictureRecipe(Path, Problem);
    }
    if (isatty(STDIN_FILENO) == 1) {
        Problem = "standard input is a terminal: send the PNG through a pipe or from a file "
                  "(velmora --render OUT --recipe - < in.png)";
        return std::nullopt;
    }
    const std::optional<std::vector<uint8_t>> bytes =
        ReadStream(STDIN_FILENO, "standard input", MaxPngFileBytes, Problem);
    if (!bytes) return std::nullopt;
    return PictureRecipeFromBytes(*bytes, "standard input", Problem);
}

bool TakeRecipe(TRenderRequest& Request, std::string& Problem)
{
    const std::optional<TRecipe> recipe = RecipeOf(Request.RecipePath, Problem);
    if (!recipe) return false;
    TOptionValues recipeValues = RecipeValues(*recipe);
    // A frame file's recipe names its frame: into an animation's OUT it draws the whole animation.
    if (NamesAnAnimation(Request.OutPath)) recipeValues.Motion.Frame = -1;
    for (const TOptionRow& row : OptionRows)
        if (row.RecipeKey && !Request.Given[RowIndex(row)]) CopyOptionValue(row, recipeValues, Request);
    // The data's hash and bytes are those of the recipe's data, not of a file given in its place.
    if (!Request.Given[RowIndex(*FindOptionRow("--data"))]) Request.DataFile = recipe->DataFile;
    return true;
}
