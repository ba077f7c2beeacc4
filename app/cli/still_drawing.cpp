#include "app/cli/still_drawing.h"

#include "app/cli/exit_status.h"
#include "app/cli/standard_output.h"
#include "app/draw/drawn_picture.h"
#include "app/draw/surface_sweep.h"
#include "app/motion/animation_drawing.h"
#include "app/panel/fit_panel.h"
#include "app/panel/picture_option_values.h"
#include "app/panel/read_parameters.h"
#include "app/panel/sized_y2.h"
#include "app/panel/transparent_picture.h"

namespace {

// The picture window fitted to the surface, shown as the options that draw it again (on Shown when given).
std::optional<std::string> Fit(TRenderRequest& request, std::FILE* shown)
{
    const TPictureSize size = PictureSizeOf(request.Drawing);
    // An animation's frames, and any one of them drawn alone, share the window that holds them all.
    const TFitFrames frames = FramesToFit(request.Motion);
    if (std::optional<std::string> message =
            FitPanelWindow(request.Texts, request.Drawing, size.Width, size.Height, frames,
                           frames.Count > 1 ? nullptr : &request.KnownHeights)) {
        // The engine's own message goes out as the program's, the panel's and the formula's as they are.
        if (*message == NothingToFitText) return "velmora: the formula has no value at any corner of the grid";
        if (*message == NoDataToFitText) return "velmora: the data has no height at any corner of its grid";
        return message;
    }
    if (!shown) return std::nullopt;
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

} // namespace

TDrawOutcome PrepareTexts(TRenderRequest& Request, TDraw3D& Draw, std::FILE* FitShown)
{
    const TPictureSize size = PictureSizeOf(Request.Drawing);
    // As the windows do when an edit is left, and when the picture is given a size of its own: a recipe's y2 was
    // made for the recipe's size.
    const bool sizeSetsY2 = Request.SetsSize && Request.RecipePath.empty();
    if ((Request.LeavesAnEditOfY2 || sizeSetsY2) && !Request.SetsY2) {
        if (SetY2(Request.Texts, size.Width, size.Height, Draw))
            Request.Texts[PanelField::Y2] = *Y2TextForSize(Request.Texts, size.Width, size.Height);
    }
    // The graph style is always fitted; only --fit shows the window it fitted.
    if (Request.Fit || Request.Drawing.Graph) {
        if (std::optional<std::string> message = Fit(Request, Request.Fit ? FitShown : nullptr))
            return {ExitMessage, *message};
    }
    return {};
}

TDrawOutcome DrawStarts(const TRenderRequest& Request, TDraw3D& Draw, const TStartsSetup& Setup, TDrawnFrom& DrawnFrom)
{
    uint32_t fromZero = 0;
    uint32_t& generator = Setup.Generator ? *Setup.Generator : fromZero;
    TPictureFrame frame;
    if (Setup.Frame >= 0) frame = AnimationFrame(Request.Motion, Setup.Frame, Setup.KeptAxes);
    else frame.KnownHeights = Request.KnownHeights;
    frame.OneThread = !Setup.TwoThreads;
    TPictureProgress shown;
    if (TProgressBar* progress = Setup.Progress) {
        shown.Plan = [progress](int64_t rows) { progress->Plan(rows); };
        shown.RowDone = [progress] { progress->RowDone(); };
    }
    const TRequestedPicture picture = Setup.Alpha
                                          ? DrawTransparentPicture(Request, Draw, generator, shown, *Setup.Alpha, frame)
                                          : DrawRequestedPicture(Request, Draw, generator, shown, frame, Setup.Facets);
    DrawnFrom.Recipe = picture.Recipe;
    DrawnFrom.CellsLeftOut = picture.CellsLeftOut;
    return {StatusOf(picture.End), picture.Message};
}
