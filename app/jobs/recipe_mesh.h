#pragma once
// A recipe's surface as a mesh: the one way velmora --mesh and the windows' "Export mesh…" both make it. The
// recipe's texts are read as Start reads the panel, the rows planned and swept into a started mesh, and the mesh
// carries the recipe itself.

#include <cstdint>
#include <functional>
#include <optional>

#include "app/draw/draw3d.h"
#include "app/mesh/mesh_builder.h"
#include "app/mesh/surface_mesh.h"
#include "app/panel/read_parameters.h"
#include "app/panel/recipe.h"

// What the mesh is started with: Format, the recipe's shape, and the recipe's text but its last line, which says
// how the sweep ended and is known only once it has.
TMeshOptions MeshOptionsOfRecipe(const TRecipe& Recipe, TMeshFormat Format);

struct TRecipeMeshSweep {
    std::optional<TPanelReadError> ReadError; // a text that does not read: nothing was swept
    TFunctionLimits Limits;                   // as the texts set them
    TSurfaceMeshResult Result;                // how the sweep ended
};

// Reads Recipe's texts into Draw (whose picture maps the window as a drawing's does), tells Plan the rows it
// will sweep, and sweeps the surface into Builder, AfterRow after every row. Throws FloatFault, and what AfterRow
// and the calling thread's interruption check throw.
TRecipeMeshSweep SweepRecipeIntoMesh(const TRecipe& Recipe, TDraw3D& Draw, TMeshBuilder& Builder,
                                     const std::function<void(int64_t Rows)>& Plan,
                                     const std::function<void()>& AfterRow);
