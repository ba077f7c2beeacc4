#include "app/cli/render_command.h"

#include <string>
#include <vector>

#include "app/cli/drawing_outcome.h"
#include "app/cli/exit_status.h"
#include "app/cli/message_line.h"
#include "app/cli/recipe_source.h"
#include "app/cli/render_output.h"
#include "app/cli/render_request.h"
#include "app/cli/render_watch.h"
#include "app/cli/standard_output.h"
#include "app/cli/usage_error.h"
#include "app/panel/fit_panel.h"
#include "app/panel/picture_option_values.h"
#include "app/panel/picture_recipe.h"
#include "app/panel/read_parameters.h"
#include "app/panel/requested_picture.h"
#include "app/draw/drawn_picture.h"
#include "app/draw/surface_sweep.h"
#include "base/float_faults.h"
#include "base/shown_text.h"
#include "raster/random.h"

namespace {

// What the last drawing was drawn from, with how it ended, for the picture's text chunks.
struct TDrawnFrom {
    TRecipe Recipe;
    int64_t CellsLeftOut = 0;
};

// The picture window fitted to the surface, shown as the options that draw it again.
std::optional<std::string> Fit(TRenderRequest& request, std::FILE* shown)
{
    const TPictureSize size = PictureSizeOf(request.Drawing);
    if (std::optional<std::string> message =
            FitPanelWindow(request.Texts, request.Drawing, size.Width, size.Height)) {
        // The engine's own message goes out as the program's, the panel's and the formula's as they are.
        if (*message == NothingToFitText) return "velmora: the formula has no value at any corner of the grid";
        return message;
    }
    std::fprintf(shown, "--x1 %s --x2 %s --y1 %s --y2 %s\n", request.Texts[PanelField::X1].c_str(),
                 request.Texts[PanelField::X2].c_str(), request.Texts[PanelField::Y1].c_str(),
                 request.Texts[PanelField::Y2].c_str());
    // On standard output the line is a result: one that never arrived is no fit, and nothing is drawn with it.
    if (request.OutPath != "-") {
        if (const std::optional<std::string> failure = OutputFailure(shown)) return "velmora: " + *failure;
    }
    return std::nullopt;
}

int StatusOf(TPictureEnd end)
{
    switch (end) {
    case TPictureEnd::Finished: return ExitFinished;
    case TPictureEnd::Message: return ExitMessage;
    case TPictureEnd::Fault: return ExitFault;
    default: return ExitRowsNeverEnd;
    }
}

// Presses Start the requested number of times; the generator goes on from one drawing to the next.
// Throws FloatFault (from the fitting) and TRenderInterrupted.
TDrawOutcome Draw(TRenderRequest& request, TDraw3D& draw, TProgressBar& progress, std::FILE* fitShown,
                  TDrawnFrom& drawnFrom)
{
    const TPictureSize size = PictureSizeOf(request.Drawing);
    // As the windows do when an edit is left, and when the picture is given a size of its own: a recipe's y2 was
    // made for the recipe's size.
    const bool sizeSetsY2 = request.SetsSize && request.RecipePath.empty();
    if ((request.LeavesAnEditOfY2 || sizeSetsY2) && !request.SetsY2) {
        if (const std::optional<std::string> y2 = SetY2(request.Texts, size.Width, size.Height, draw))
            request.Texts[PanelField::Y2] = *y2;
    }
    if (request.Fit) {
        if (std::optional<std::string> message = Fit(request, fitShown)) return {ExitMessage, *message};
    }
    const TPictureProgress shown{[&progress](int64_t rows) { progress.Plan(rows); },
                                 [&progress] { progress.RowDone(); }};
    const TRequestedPicture picture = DrawRequestedPicture(request, draw, RandomSeed, shown);
    drawnFrom.Recipe = picture.Recipe;
    drawnFrom.CellsLeftOut = picture.CellsLeftOut;
    return {StatusOf(picture.End), picture.Message};
}

TDrawOutcome DrawUntilAFault(TRenderRequest& request, TDraw3D& draw, TProgressBar& progress, std::FILE* fitShown,
                             TDrawnFrom& drawnFrom)
{
    try {
        return Draw(request, draw, progress, fitShown, drawnFrom);
    } catch (const FloatFault& fault) {
        return {ExitFault, std::string(fault.what()) + "."};
    }
}

} // namespace

int RunRenderCommand(int argc, char** argv, std::FILE* Out, std::FILE* Err)
{
    TRenderRequest request;
    if (const std::optional<std::string> problem = ParseRenderRequest(argc, argv, request))
        return ReportUsageError(Err, *problem);

    std::string error;
    if (!request.RecipePath.empty() && !TakeRecipe(request, error)) {
        std::fprintf(Err, "velmora: %s\n", ShownText(error).c_str());
        return ExitMessage;
    }
    // The size and the anti-aliasing given with a recipe's other one.
    if (const std::optional<std::string> problem =
            CheckDrawnSize(PictureSizeOf(request.Drawing), request.Drawing.AntiAliasing))
        return ReportUsageError(Err, *problem);

    // From before the temporary file exists until the picture is in place: a signal is only noted, and a
    // signal that comes while the picture is being written lets the writing end.
    TRenderWatch watch(Err);
    TRenderOutput output;
    if (!output.Open(request.OutPath, Out, error)) {
        std::fprintf(Err, "velmora: %s\n", ShownText(error).c_str());
        return ExitMessage;
    }
    if (const std::string cut = RoughnessCutLine(request.Texts); !cut.empty()) std::fprintf(Err, "%s\n", cut.c_str());
    TDraw3D draw;
    SizeDrawnPicture(draw, request.Drawing);
    TDrawOutcome outcome;
    TDrawnFrom drawnFrom;
    try {
        // With the picture on standard output, the fitted window goes to standard error.
        std::FILE* fitShown = request.OutPath == "-" ? Err : Out;
        outcome = DrawUntilAFault(request, draw, watch.Progress(), fitShown, drawnFrom);
        watch.ThrowIfInterrupted();
    } catch (const TRenderInterrupted& interrupted) {
        watch.Progress().Clear();
        output.Abandon();
        std::fputs("velmora: interrupted; nothing written\n", Err);
        return InterruptedExitStatus(interrupted.Signal);
    }
    watch.Progress().Clear();
    FinishPicture(draw, request.Drawing);
    if (!outcome.Message.empty()) std::fprintf(Err, "%s\n", ShownOutcome(outcome, request, draw).c_str());
    if (drawnFrom.CellsLeftOut > 0)
        std::fprintf(Err, "velmora: left out %lld cells where the formula has no value\n",
                     static_cast<long long>(drawnFrom.CellsLeftOut));
    if (outcome.Status != ExitFinished && !request.KeepPartial) return outcome.Status;
    drawnFrom.Recipe.Ended = EndedAs(outcome);
    if (!output.Write(draw.Picture, RecipeChunks(drawnFrom.Recipe), error)) {
        std::fprintf(Err, "velmora: %s\n", ShownText(error).c_str());
        return outcome.Status == ExitFinished ? ExitMessage : outcome.Status;
    }
    return outcome.Status;
}
