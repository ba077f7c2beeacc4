#include "app/cli/render_command.h"

#include <string>

#include "app/cli/exit_status.h"
#include "app/cli/render_output.h"
#include "app/cli/render_request.h"
#include "app/cli/render_watch.h"
#include "app/cli/usage_error.h"
#include "app/engine/read_parameters.h"
#include "app/engine/surface_sweep.h"
#include "base/float_faults.h"

namespace {

struct TDrawOutcome {
    int Status = ExitFinished;
    std::string Message; // for standard error when not empty
};

std::string RowsNeverEnd(const TDraw3D& draw, const TFunctionLimits& limits, int32_t rows)
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "velmora: the rows never end (y step %.17g from %.17g to %.17g); the drawing stopped after %d rows",
                  draw.StepY, limits.BoundY1, limits.BoundY2, rows);
    return text;
}

// Presses Start the requested number of times; the generator goes on from one drawing to the next.
// Throws FloatFault and TRenderInterrupted.
TDrawOutcome Draw(TRenderRequest& request, TDraw3D& draw, TProgressBar& progress)
{
    TFunctionLimits limits;
    if (request.LeavesAnEditOfY2 && !request.SetsY2) {
        if (const std::optional<std::string> y2 = SetY2(request.Texts, 500, 500, draw))
            request.Texts[PanelField::Y2] = *y2;
    }
    for (int start = 0; start < request.Starts; ++start) {
        TSweepParams params;
        if (const std::optional<TPanelReadError> error = ReadParameters(request.Texts, draw, limits, params))
            return {ExitMessage, error->Message};
        if (start == 0) progress.Plan(PlannedRows(limits.BoundY1, limits.BoundY2, params.SegmY) * request.Starts);
        TSweepOptions options;
        options.StopWhenRowsStall = true;
        options.AfterRow = [&progress] { progress.RowDone(); };
        const TSweepResult result = DrawSurface(draw, limits, params, options);
        if (result.End == TSweepEnd::Message) return {ExitMessage, result.Message};
        if (result.End == TSweepEnd::RowsStalled) return {ExitRowsNeverEnd, RowsNeverEnd(draw, limits, result.Rows)};
    }
    return {};
}

TDrawOutcome DrawUntilAFault(TRenderRequest& request, TDraw3D& draw, TProgressBar& progress)
{
    try {
        return Draw(request, draw, progress);
    } catch (const FloatFault& fault) {
        return {ExitFault, std::string(fault.what()) + "."};
    }
}

} // namespace

int RunRenderCommand(int argc, char** argv, std::FILE* Out, std::FILE* Err)
{
    TRenderRequest request;
    if (const std::optional<std::string> problem = ParseRenderRequest(argc, argv, request))
        return ReportUsageError(Err, *problem, RenderUsage);

    // From before the temporary file exists until the picture is in place: a signal is only noted, and a
    // signal that comes while the picture is being written lets the writing end.
    TRenderWatch watch(Err);
    TRenderOutput output;
    std::string error;
    if (!output.Open(request.OutPath, Out, error)) {
        std::fprintf(Err, "velmora: %s\n", error.c_str());
        return ExitMessage;
    }
    TDraw3D draw;
    draw.PrepareImage(500, 500);
    TDrawOutcome outcome;
    try {
        outcome = DrawUntilAFault(request, draw, watch.Progress());
        watch.ThrowIfInterrupted();
    } catch (const TRenderInterrupted& interrupted) {
        watch.Progress().Clear();
        output.Abandon();
        std::fputs("velmora: interrupted; nothing written\n", Err);
        return InterruptedExitStatus(interrupted.Signal);
    }
    watch.Progress().Clear();
    if (!outcome.Message.empty()) std::fprintf(Err, "%s\n", outcome.Message.c_str());
    if (outcome.Status != ExitFinished && !request.KeepPartial) return outcome.Status;
    if (!output.Write(draw.Picture, error)) {
        std::fprintf(Err, "velmora: %s\n", error.c_str());
        return outcome.Status == ExitFinished ? ExitMessage : outcome.Status;
    }
    return outcome.Status;
}
