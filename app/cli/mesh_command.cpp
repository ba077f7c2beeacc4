#include "app/cli/mesh_command.h"

#include <new>
#include <string>

#include "app/cli/data_request.h"
#include "app/cli/drawing_outcome.h"
#include "app/cli/recipe_source.h"
#include "app/cli/render_request.h"
#include "app/cli/render_watch.h"
#include "app/cli/standard_output.h"
#include "app/cli/usage_error.h"
#include "app/jobs/recipe_mesh.h"
#include "app/panel/requested_picture.h"
#include "base/float_faults.h"
#include "base/shown_text.h"

namespace {

// The recipe the mesh carries: all but its last line, how the drawing ended, which is known only at the end.
TRecipe RecipeOfRequest(const TRenderRequest& request)
{
    TRecipe recipe;
    recipe.Texts = request.Texts;
    recipe.Drawing = request.Drawing;
    recipe.Mesh = request.Mesh;
    recipe.DataFile = request.DataFile;
    // A mesh has no noise: the value is only carried on to the pictures its recipe draws.
    recipe.GeneratorStart = request.GeneratorStart.value_or(0);
    return recipe;
}

// Sweeps the surface into the mesh. Throws FloatFault and TRenderInterrupted.
TDrawOutcome Sweep(const TRecipe& recipe, TDraw3D& draw, TMeshBuilder& builder, TProgressBar& progress,
                   int64_t& cellsLeftOut, bool& writeFailed)
{
    const TRecipeMeshSweep swept = SweepRecipeIntoMesh(
        recipe, draw, builder, [&progress](int64_t rows) { progress.Plan(rows); }, [&progress] { progress.RowDone(); });
    if (swept.ReadError) return {ExitMessage, swept.ReadError->Message};
    const TSurfaceMeshResult& result = swept.Result;
    writeFailed = result.WriteFailed;
    cellsLeftOut = result.Sweep.SkippedCells;
    if (result.Sweep.End == TSweepEnd::Message) return {ExitMessage, result.Sweep.Message};
    if (result.Sweep.End == TSweepEnd::RowsStalled)
        return {ExitRowsNeverEnd, RowsNeverEnd(draw, swept.Limits, result.Sweep.Rows)};
    return {};
}

TDrawOutcome SweepUntilAFault(const TRecipe& recipe, TDraw3D& draw, TMeshBuilder& builder, TProgressBar& progress,
                              int64_t& cellsLeftOut, bool& writeFailed)
{
    try {
        return Sweep(recipe, draw, builder, progress, cellsLeftOut, writeFailed);
    } catch (const FloatFault& fault) {
        return {ExitFault, std::string(fault.what()) + "."};
    }
}

void TellWritten(const TMeshBuilder& builder, std::FILE* out)
{
    const TMeshCounts counts = MeshCounts(builder);
    const TMeshBox box = MeshBox(builder);
    std::fprintf(out, "%llu triangles, %llu vertices; x from %.9g to %.9g, y from %.9g to %.9g, z from %.9g to %.9g\n",
                 static_cast<unsigned long long>(counts.Triangles), static_cast<unsigned long long>(counts.Vertices),
                 box.Least.X, box.Greatest.X, box.Least.Y, box.Greatest.Y, box.Least.Z, box.Greatest.Z);
}

std::string CannotWrite(const std::string& path, const std::string& reason)
{
    return "cannot write '" + path + "': " + reason;
}

// The mesh swept into the started builder, then written and put in place. Throws TRenderInterrupted for a
// signal that came before the file took the target's place, and std::bad_alloc; the caller abandons the mesh.
int SweepAndWrite(TRenderRequest& request, TRecipe& recipe, const TMeshOptions& options, TMeshBuilder& builder,
                  TRenderWatch& watch, std::FILE* Out, std::FILE* Err)
{
    // The picture only maps the window as a drawing's does; the mesh takes none of its size.
    TDraw3D draw;
    draw.PrepareImage(500, 500);
    int64_t cellsLeftOut = 0;
    bool writeFailed = false;
    const TDrawOutcome outcome = SweepUntilAFault(recipe, draw, builder, watch.Progress(), cellsLeftOut, writeFailed);
    watch.ThrowIfInterrupted();
    watch.Progress().Clear();
    if (!outcome.Message.empty()) std::fprintf(Err, "%s\n", ShownOutcome(outcome, request, draw).c_str());
    if (cellsLeftOut > 0)
        std::fprintf(Err, "velmora: left out %lld cells %s\n", static_cast<long long>(cellsLeftOut),
                     LeftOutWhere(request.Drawing));
    if (outcome.Status != ExitFinished && !request.KeepPartial && !writeFailed) {
        AbandonMesh(builder);
        return outcome.Status;
    }
    recipe.Ended = EndedAs(outcome);
    EndMeshRecipe(builder, RecipeText(recipe).substr(options.Recipe.size()));
    const int failed = outcome.Status == ExitFinished ? ExitMessage : outcome.Status;
    std::string error;
    if (!CompleteMesh(builder, error)) {
        std::fprintf(Err, "velmora: %s\n", ShownText(CannotWrite(request.OutPath, error)).c_str());
        return failed;
    }
    watch.ThrowIfInterrupted(); // the base and the walls of a large solid take a while
    // What the file holds is the command's result: when it cannot be told, the old file stays, as after any
    // other failure.
    TellWritten(builder, Out);
    if (const std::optional<std::string> failure = OutputFailure(Out)) {
        AbandonMesh(builder);
        std::fprintf(Err, "velmora: %s\n", failure->c_str());
        return failed;
    }
    if (!PlaceMesh(builder, error)) {
        std::fprintf(Err, "velmora: %s\n", ShownText(CannotWrite(request.OutPath, error)).c_str());
        return failed;
    }
    return outcome.Status;
}

} // namespace

int RunMeshCommand(int argc, char** argv, std::FILE* Out, std::FILE* Err)
{
    TRenderRequest request;
    if (const std::optional<std::string> problem = ParseMeshRequest(argc, argv, request))
        return ReportUsageError(Err, *problem);

    std::string error;
    if (!request.RecipePath.empty() && !TakeRecipe(request, error)) {
        std::fprintf(Err, "velmora: %s\n", ShownText(error).c_str());
        return ExitMessage;
    }
    // The mesh scales z by --z-scale itself, a height map's too.
    if (const std::optional<std::string> problem = LoadRequestData(request, 1.0)) {
        std::fprintf(Err, "velmora: %s\n", ShownText(*problem).c_str());
        return ExitMessage;
    }

    // From before the temporary file exists until the mesh is in place: a signal is only noted.
    TRenderWatch watch(Err);
    TMeshBuilder builder;
    TRecipe recipe = RecipeOfRequest(request);
    const TMeshOptions options = MeshOptionsOfRecipe(recipe, *MeshFormatFor(request.OutPath));
    if (!StartMesh(builder, request.OutPath, options, error)) {
        std::fprintf(Err, "velmora: %s\n", ShownText(CannotWrite(request.OutPath, error)).c_str());
        return ExitMessage;
    }
    try {
        return SweepAndWrite(request, recipe, options, builder, watch, Out, Err);
    } catch (const TRenderInterrupted& interrupted) {
        watch.Progress().Clear();
        AbandonMesh(builder);
        std::fputs("velmora: interrupted; nothing written\n", Err);
        return InterruptedExitStatus(interrupted.Signal);
    } catch (const std::bad_alloc&) {
        watch.Progress().Clear();
        AbandonMesh(builder);
        std::fputs("velmora: out of memory; nothing written\n", Err);
        return ExitMessage;
    }
}
