#pragma once
// "Export mesh…": the surface a recipe draws, swept into a mesh file as velmora --mesh writes it, so the file is
// the one the command line makes from the same recipe.

#include <string>

#include "app/jobs/background_save.h"
#include "app/mesh/mesh_builder.h"
#include "app/panel/recipe.h"

struct TMeshExportOutcome {
    bool Written = false;
    std::string Problem; // what stopped it, when not written
    TMeshCounts Counts;  // what the file holds, when written
};

// Writes the surface of Recipe, closed and scaled as its Mesh says, to Path, whose suffix names the format; the
// rows planned and swept go to Progress. The target is replaced only when all is written. The calling thread's
// interruption check may end the export by throwing: the target is then as it was, and what was thrown passes on.
TMeshExportOutcome ExportMesh(const TRecipe& Recipe, const std::string& Path, TSaveProgress& Progress);

// The work of an export of Recipe's surface to Path, which ends at its next check once cancelled.
TSaveWork MeshExportWork(TRecipe Recipe, std::string Path);
