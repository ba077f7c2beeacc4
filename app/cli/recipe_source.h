#pragma once
// Where --recipe finds the recipe a drawing is drawn again from: a PNG picture, a PNG on standard input, or an
// OBJ or PLY mesh, which carries it in its comments.

#include <optional>
#include <string>

#include "app/cli/render_request.h"
#include "app/panel/recipe.h"

// The recipe of the file at Path (a mesh by its suffix .obj or .ply, else a picture), or with "-" of the
// picture on standard input (not a terminal). Empty, with Problem for after "velmora: ", when there is none.
std::optional<TRecipe> RecipeOf(const std::string& Path, std::string& Problem);

// The texts, options and generator value of the recipe at Request.RecipePath, under the ones given as options.
bool TakeRecipe(TRenderRequest& Request, std::string& Problem);
