/*
 * Turns a recipe into a mesh file in one pass: options are made from the recipe, the mesh is
 * started, the surface swept into it, and the mesh then finished or abandoned. A problem in words
 * or a floating-point fault ends up in the outcome, while other exceptions abandon the mesh and
 * pass on. The background work wraps this and turns those exceptions into a cancelled or failed
 * save.
 */
#include "app/jobs/mesh_export_job.h"

#include <new>
#include <utility>

#include "app/jobs/drawing_thread.h"
#include "app/jobs/recipe_mesh.h"
#include "base/float_faults.h"

namespace {

// What ends the sweep before the file is finished, or empty.
std::string Sweep(const TRecipe& recipe, TMeshBuilder& builder, TSaveProgress& progress)
{
    TDraw3D draw;
    draw.PrepareImage(500, 500);
    const TRecipeMeshSweep swept = SweepRecipeIntoMesh(
        recipe, draw, builder, [&progress](int64_t rows) { progress.Planned.store(rows, std::memory_order_relaxed); },
        [&progress] { progress.Done.fetch_add(1, std::memory_order_relaxed); });
    // Looked at first, since after a text that does not read nothing was swept and Result tells of
    // no end.
    if (swept.ReadError) return swept.ReadError->Message;
    if (swept.Result.Sweep.End == TSweepEnd::Message) return swept.Result.Sweep.Message;
    if (swept.Result.Sweep.End == TSweepEnd::RowsStalled) return "the rows never end";
    return {};
}

} // namespace

TMeshExportOutcome ExportMesh(const TRecipe& Recipe, const std::string& Path, TSaveProgress& Progress)
{
    TMeshExportOutcome outcome;
    const std::optional<TMeshFormat> format = MeshFormatFor(Path);
    if (!format) {
        outcome.Problem = "Velmora writes .stl, .obj and .ply meshes";
        return outcome;
    }
    TRecipe recipe = Recipe;
    recipe.Ended = "finished";
    TMeshOptions options = MeshOptionsOfRecipe(recipe, *format);
    // The options hold the recipe's text without its last line, so cutting that length off leaves
    // just the last line. Ended must be set before both texts are made, or they would not match.
    options.RecipeEnd = RecipeText(recipe).substr(options.Recipe.size()); // only whole meshes are written
    TMeshBuilder builder;
    if (!StartMesh(builder, Path, options, outcome.Problem)) return outcome;
    try {
        outcome.Problem = Sweep(recipe, builder, Progress);
    } catch (const FloatFault& fault) {
        outcome.Problem = std::string(fault.what()) + ".";
    } catch (...) {
        AbandonMesh(builder);
        throw;
    }
    if (!outcome.Problem.empty()) {
        AbandonMesh(builder);
        return outcome;
    }
    outcome.Written = FinishMesh(builder, outcome.Problem);
    // Filled even when finishing failed, so the counts mean something only together with Written.
    outcome.Counts = MeshCounts(builder);
    return outcome;
}

TSaveWork MeshExportWork(TRecipe Recipe, std::string Path)
{
    return [recipe = std::move(Recipe), path = std::move(Path)](TSaveProgress& progress) {
        const TSaveCancelLook look(progress);
        TSaveOutcome saved;
        try {
            const TMeshExportOutcome outcome = ExportMesh(recipe, path, progress);
            saved.Written = outcome.Written;
            saved.Problem = outcome.Problem;
        } catch (const TDrawingCancelled&) {
            saved.Cancelled = true;
        } catch (const std::bad_alloc&) {
            // bad_alloc is itself a std::exception, so it must be caught before the general case
            // to get its own words.
            saved.Problem = "not enough memory for the mesh";
        } catch (const std::exception& error) {
            saved.Problem = error.what();
        }
        return saved;
    };
}
