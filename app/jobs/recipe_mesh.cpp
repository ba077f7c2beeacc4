/*
 * Carries a recipe into a mesh: its shape and text become the options, its panel texts the limits
 * and parameters of the sweep.
 */
#include "app/jobs/recipe_mesh.h"

#include <string>

#include "app/panel/requested_picture.h"

TMeshOptions MeshOptionsOfRecipe(const TRecipe& Recipe, TMeshFormat Format)
{
    TMeshOptions options;
    options.Format = Format;
    options.SolidThickness = Recipe.Mesh.SolidThickness;
    options.Scale = Recipe.Mesh.Scale;
    options.ZScale = Recipe.Mesh.ZScale;
    const std::string text = RecipeText(Recipe);
    // The search starts before the final newline, to find the one that ends the line before. For
    // "a\nb\n" it starts at index 2 and finds index 1, leaving "a\n"; a single line leaves
    // nothing.
    const std::size_t end = text.size() > 1 ? text.rfind('\n', text.size() - 2) : std::string::npos;
    options.Recipe = end == std::string::npos ? std::string() : text.substr(0, end + 1);
    return options;
}

TRecipeMeshSweep SweepRecipeIntoMesh(const TRecipe& Recipe, TDraw3D& Draw, TMeshBuilder& Builder,
                                     const std::function<void(int64_t Rows)>& Plan,
                                     const std::function<void()>& AfterRow)
{
    TRecipeMeshSweep swept;
    TSweepParams params;
    swept.ReadError = ReadParameters(Recipe.Texts, Draw, swept.Limits, params);
    // Returns before Plan is called, so no rows are announced for a sweep that will not run.
    if (swept.ReadError) return swept;
    Plan(PlannedRowsOf(Recipe.Drawing, swept.Limits, params));
    TSweepOptions options;
    options.StopWhenRowsStall = true;
    options.AfterRow = AfterRow;
    options.Drawing = Recipe.Drawing;
    swept.Result = SweepIntoMesh(Builder, Draw, swept.Limits, params, options);
    return swept;
}
