#include "app/cli/still_drawing.h"

#include "app/cli/exit_status.h"
#include "app/cli/standard_output.h"
#include "app/draw/surface_sweep.h"
#include "app/draw/two_thread_drawing.h"
#include "app/panel/fit_panel.h"
#include "app/panel/read_parameters.h"
#include "raster/random.h"

namespace {

std::string RowsNeverEnd(const TDraw3D& draw, const TFunctionLimits& limits, int32_t rows)
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "velmora: the rows never end (y step %.17g from %.17g to %.17g); the drawing stopped after %d rows",
                  draw.StepY, limits.BoundY1, limits.BoundY2, rows);
    return text;
}

// The picture window fitted to the surface, shown as the options that draw it again.
std::optional<std::string> Fit(TRenderRequest& request, std::FILE* shown)
{
    if (std::optional<std::string> message = FitPanelWindow(request.Texts, request.Drawing, 500, 500)) {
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

} // namespace

TDrawOutcome PrepareTexts(TRenderRequest& Request, TDraw3D& Draw, std::FILE* FitShown)
{
    if (Request.LeavesAnEditOfY2 && !Request.SetsY2) {
        if (const std::optional<std::string> y2 = SetY2(Request.Texts, 500, 500, Draw))
            Request.Texts[PanelField::Y2] = *y2;
    }
    if (Request.Fit) {
        if (std::optional<std::string> message = Fit(Request, FitShown)) return {ExitMessage, *message};
    }
    return {};
}

TDrawOutcome DrawStarts(const TRenderRequest& Request, TDraw3D& Draw, const TStartsSetup& Setup,
                        TDrawnFrom& DrawnFrom)
{
    uint32_t& generator = Setup.Generator ? *Setup.Generator : RandomSeed;
    if (!Setup.Generator && Request.GeneratorStart) RandomSeed = *Request.GeneratorStart;
    DrawnFrom.Recipe.Texts = Request.Texts;
    DrawnFrom.Recipe.Drawing = Request.Drawing;
    DrawnFrom.Recipe.Motion = Request.Motion;
    TFunctionLimits limits;
    for (int start = 0; start < Request.Starts; ++start) {
        DrawnFrom.Recipe.GeneratorStart = generator;
        TSweepParams params;
        if (const std::optional<TPanelReadError> error = ReadParameters(Request.Texts, Draw, limits, params))
            return {ExitMessage, error->Message};
        TDrawingOptions drawing = Request.Drawing;
        if (Setup.Frame >= 0) {
            const TFrameValues values = FrameValues(Request.Motion, params.Alfa, Setup.Frame);
            ApplyFrameValues(values, Draw, params);
            if (values.T) drawing.T = *values.T;
        }
        TProgressBar* progress = Setup.Progress;
        if (progress && start == 0)
            progress->Plan(PlannedRows(limits.BoundY1, limits.BoundY2, params.SegmY) * Request.Starts);
        TSweepOptions options;
        options.StopWhenRowsStall = true;
        if (progress) options.AfterRow = [progress] { progress->RowDone(); };
        options.Drawing = drawing;
        options.Generator = &generator;
        const TSweepResult result = Setup.TwoThreads ? DrawSurfaceInTwoThreads(Draw, limits, params, options)
                                                     : DrawSurface(Draw, limits, params, options);
        DrawnFrom.CellsLeftOut = result.SkippedCells;
        if (result.End == TSweepEnd::Message) return {ExitMessage, result.Message};
        if (result.End == TSweepEnd::RowsStalled) return {ExitRowsNeverEnd, RowsNeverEnd(Draw, limits, result.Rows)};
    }
    return {};
}

std::string EndedAs(const TDrawOutcome& Outcome)
{
    switch (Outcome.Status) {
    case ExitFinished: return "finished";
    case ExitMessage: return "message: " + Outcome.Message;
    case ExitFault: return "fault: " + Outcome.Message;
    default: return "the rows never end";
    }
}
