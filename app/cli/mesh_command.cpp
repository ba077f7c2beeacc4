#include "app/cli/mesh_command.h"

#include <string>

#include "app/cli/data_request.h"
#include "app/cli/drawing_outcome.h"
#include "app/cli/recipe_source.h"
#include "app/cli/render_request.h"
#include "app/cli/render_watch.h"
#include "app/cli/usage_error.h"
#include "app/mesh/surface_mesh.h"
#include "app/panel/read_parameters.h"
#include "app/panel/requested_picture.h"
#include "base/float_faults.h"
#include "base/shown_text.h"
#include "raster/random.h"

namespace {

// The recipe the mesh carries: all but its last line, how the drawing ended, which is known only at the end.
TRecipe RecipeOfRequest(const TRenderRequest& request)
{
    TRecipe recipe;
    recipe.Texts = request.Texts;
    recipe.Drawing = request.Drawing;
    recipe.Mesh = request.Mesh;
    recipe.DataFile = request.DataFile;
    recipe.GeneratorStart = request.GeneratorStart.value_or(RandomSeed);
    return recipe;
}

std::string WithoutLastLine(const std::string& text)
{
    const std::size_t end = text.size() > 1 ? text.rfind('\n', text.size() - 2) : std::string::npos;
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

TMeshOptions MeshOptionsOf(const TRenderRequest& request, const TRecipe& recipe)
{
    TMeshOptions options;
    options.Format = *MeshFormatFor(request.OutPath);
    options.SolidThickness = request.Mesh.SolidThickness;
    options.Scale = request.Mesh.Scale;
    options.ZScale = request.Mesh.ZScale;
    options.Recipe = WithoutLastLine(RecipeText(recipe));
    return options;
}

// Sweeps the surface into the mesh. Throws FloatFault and TRenderInterrupted.
TDrawOutcome Sweep(TRenderRequest& request, TDraw3D& draw, TMeshBuilder& builder, TProgressBar& progress,
                   int64_t& cellsLeftOut, bool& writeFailed)
{
    TFunctionLimits limits;
    TSweepParams params;
    if (const std::optional<TPanelReadError> error = ReadParameters(request.Texts, draw, limits, params))
        return {ExitMessage, error->Message};
    progress.Plan(PlannedRowsOf(request.Drawing, limits, params));
    TSweepOptions options;
    options.StopWhenRowsStall = true;
    options.AfterRow = [&progress] { progress.RowDone(); };
    options.Drawing = request.Drawing;
    const TSurfaceMeshResult result = SweepIntoMesh(builder, draw, limits, params, options);
    writeFailed = result.WriteFailed;
    cellsLeftOut = result.Sweep.SkippedCells;
    if (result.Sweep.End == TSweepEnd::Message) return {ExitMessage, result.Sweep.Message};
    if (result.Sweep.End == TSweepEnd::RowsStalled)
        return {ExitRowsNeverEnd, RowsNeverEnd(draw, limits, result.Sweep.Rows)};
    return {};
}

TDrawOutcome SweepUntilAFault(TRenderRequest& request, TDraw3D& draw, TMeshBuilder& builder, TProgressBar& progress,
                              int64_t& cellsLeftOut, bool& writeFailed)
{
    try {
        return Sweep(request, draw, builder, progress, cellsLeftOut, writeFailed);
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
    if (request.GeneratorStart) RandomSeed = *request.GeneratorStart;

    // From before the temporary file exists until the mesh is in place: a signal is only noted.
    TRenderWatch watch(Err);
    TMeshBuilder builder;
    TRecipe recipe = RecipeOfRequest(request);
    const TMeshOptions options = MeshOptionsOf(request, recipe);
    if (!StartMesh(builder, request.OutPath, options, error)) {
        std::fprintf(Err, "velmora: %s\n", ShownText(CannotWrite(request.OutPath, error)).c_str());
        return ExitMessage;
    }
    // The picture only maps the window as a drawing's does; the mesh takes none of its size.
    TDraw3D draw;
    draw.PrepareImage(500, 500);
    TDrawOutcome outcome;
    int64_t cellsLeftOut = 0;
    bool writeFailed = false;
    try {
        outcome = SweepUntilAFault(request, draw, builder, watch.Progress(), cellsLeftOut, writeFailed);
        watch.ThrowIfInterrupted();
    } catch (const TRenderInterrupted& interrupted) {
        watch.Progress().Clear();
        AbandonMesh(builder);
        std::fputs("velmora: interrupted; nothing written\n", Err);
        return InterruptedExitStatus(interrupted.Signal);
    }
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
    if (!FinishMesh(builder, error)) {
        std::fprintf(Err, "velmora: %s\n", ShownText(CannotWrite(request.OutPath, error)).c_str());
        return outcome.Status == ExitFinished ? ExitMessage : outcome.Status;
    }
    TellWritten(builder, Out);
    return outcome.Status;
}
