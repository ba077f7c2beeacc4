#include "app/jobs/mesh_export_job.h"

#include <new>
#include <utility>

#include "app/mesh/surface_mesh.h"
#include "app/jobs/drawing_thread.h"
#include "app/panel/read_parameters.h"
#include "app/panel/requested_picture.h"
#include "base/float_faults.h"

namespace {

// What ends the sweep before the file is finished, or empty.
std::string Sweep(const TRecipe& recipe, TMeshBuilder& builder, TSaveProgress& progress)
{
    TDraw3D draw;
    draw.PrepareImage(500, 500);
    TFunctionLimits limits;
    TSweepParams params;
    if (const std::optional<TPanelReadError> error = ReadParameters(recipe.Texts, draw, limits, params))
        return error->Message;
    progress.Planned.store(PlannedRows(limits.BoundY1, limits.BoundY2, params.SegmY), std::memory_order_relaxed);
    TSweepOptions options;
    options.StopWhenRowsStall = true;
    options.AfterRow = [&progress] { progress.Done.fetch_add(1, std::memory_order_relaxed); };
    options.Drawing = recipe.Drawing;
    const TSurfaceMeshResult result = SweepIntoMesh(builder, draw, limits, params, options);
    if (result.Sweep.End == TSweepEnd::Message) return result.Sweep.Message;
    if (result.Sweep.End == TSweepEnd::RowsStalled) return "the rows never end";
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
    const std::string text = RecipeText(recipe);
    const std::size_t lastLine = text.rfind('\n', text.size() - 2) + 1; // the recipe ends with "ended: ...\n"
    TMeshOptions options;
    options.Format = *format;
    options.SolidThickness = Recipe.Mesh.SolidThickness;
    options.Scale = Recipe.Mesh.Scale;
    options.ZScale = Recipe.Mesh.ZScale;
    options.Recipe = text.substr(0, lastLine);
    options.RecipeEnd = text.substr(lastLine);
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
            saved.Problem = "not enough memory for the mesh";
        } catch (const std::exception& error) {
            saved.Problem = error.what();
        }
        return saved;
    };
}
