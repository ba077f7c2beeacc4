#include "app/panel/fit_panel.h"

#include <algorithm>
#include <cstdio>

#include "app/draw/axes_room.h"
#include "app/draw/height_range.h"
#include "app/draw/kept_heights.h"
#include "app/draw/surface_sweep.h"
#include "app/draw/sweep_run.h"
#include "app/panel/read_parameters.h"
#include "base/float_faults.h"

namespace {

std::string ThreeDecimals(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// A box's fit and its room for the axes both need the heights: measured once, as the drawing measures them.
// Known, the heights as the drawing's own pass would find them, with its corners, when that pass ends well.
TDrawingOptions WithHeightsMeasured(TDraw3D& draw, const TFunctionLimits& limits, const TSweepParams& params,
                                    const TDrawingOptions& drawing, std::shared_ptr<const TKnownHeights>* known)
{
    TDrawingOptions measured = drawing;
    if (!drawing.Box || drawing.HeightSpan) return measured;
    TSweepOptions options;
    options.StopWhenRowsStall = true;
    options.Drawing = drawing;
    TDraw3D measuring = draw;
    TSweepRun run = SweepRunOf(measuring, limits, params, options);
    if (!PrepareSweep(run)) return measured;
    const THeightsMeasured pass = MeasureHeightsOfRun(run);
    if (pass.Result.End != TSweepEnd::Finished || !pass.Span) {
        // The fit counts every corner with a value; the drawing will say why it ends.
        options.Drawing.SkipUndefined = true;
        measured.HeightSpan = MeasureHeights(measuring, limits, params, options).Span;
        return measured;
    }
    measured.HeightSpan = pass.Span;
    if (known) *known = std::make_shared<const TKnownHeights>(TKnownHeights{*pass.Span, run.Kept});
    return measured;
}

// The smallest window of the picture's shape (Height / Width) that holds both.
TPictureWindow United(const TPictureWindow& a, const TPictureWindow& b, int32_t width, int32_t height)
{
    const long double x1 = std::min(a.X1, b.X1), x2 = std::max(a.X2, b.X2);
    const long double y1 = std::min(a.Y1, b.Y1), y2 = std::max(a.Y2, b.Y2);
    const long double shape = static_cast<long double>(height) / width;
    const long double w = std::max(x2 - x1, (y2 - y1) / shape);
    const long double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    return {StoreDouble(cx - w / 2), StoreDouble(cx + w / 2), StoreDouble(cy - w * shape / 2),
            StoreDouble(cy + w * shape / 2)};
}

bool SameWindow(const TPictureWindow& a, const TPictureWindow& b)
{
    return a.X1 == b.X1 && a.X2 == b.X2 && a.Y1 == b.Y1 && a.Y2 == b.Y2;
}

// Rounds of making room for the axes of every frame in one window: each grows it to what the frames need.
constexpr int32_t FrameRounds = 6;

// One window for every frame: the corners of all, then room for each frame's axes until every frame fits.
std::optional<TPictureWindow> FitFrames(const TPanelTexts& texts, const TDrawingOptions& drawing, int32_t width,
                                        int32_t height, const TFitFrames& frames, TDraw3D& draw, std::string& message)
{
    TFunctionLimits limits;
    TSweepParams params;
    const auto frameSetUp = [&](int32_t frame, TDrawingOptions& frameDrawing) -> std::optional<std::string> {
        if (const std::optional<TPanelReadError> error = ReadParameters(texts, draw, limits, params))
            return error->Message;
        frameDrawing = drawing;
        frames.Replace(frame, draw, params, frameDrawing);
        return std::nullopt;
    };
    std::optional<TPictureWindow> window;
    for (int32_t frame = 0; frame < frames.Count; ++frame) {
        TDrawingOptions frameDrawing;
        if (std::optional<std::string> problem = frameSetUp(frame, frameDrawing)) {
            message = *problem;
            return std::nullopt;
        }
        std::optional<TPictureWindow> own =
            FitPictureWindow(draw, limits, params, frameDrawing, width, height, message);
        if (!own) return std::nullopt;
        window = window ? United(*window, *own, width, height) : *own;
    }
    if (!drawing.Axes) return window;
    for (int32_t round = 0; round < FrameRounds; ++round) {
        TPictureWindow grown = *window;
        for (int32_t frame = 0; frame < frames.Count; ++frame) {
            TDrawingOptions frameDrawing;
            frameSetUp(frame, frameDrawing);
            grown = United(grown, WindowWithRoomForAxes(draw, limits, params, frameDrawing, *window, width, height),
                           width, height);
        }
        if (SameWindow(grown, *window)) break;
        window = grown;
    }
    return window;
}

} // namespace

std::optional<std::string> FitPanelWindow(TPanelTexts& Texts, const TDrawingOptions& Drawing, int32_t ClientWidth,
                                          int32_t ClientHeight, const TFitFrames& Frames,
                                          std::shared_ptr<const TKnownHeights>* Known)
{
    // A drawing state of its own: fitting leaves the program's as it is.
    TDraw3D draw;
    TFunctionLimits limits;
    TSweepParams params;
    if (const std::optional<TPanelReadError> error = ReadParameters(Texts, draw, limits, params)) return error->Message;
    std::string message;
    std::optional<TPictureWindow> window;
    if (Frames.Count > 1 && Frames.Replace) {
        window = FitFrames(Texts, Drawing, ClientWidth, ClientHeight, Frames, draw, message);
        if (!window) return message;
    } else {
        const TDrawingOptions fitted = WithHeightsMeasured(draw, limits, params, Drawing, Known);
        window = FitPictureWindow(draw, limits, params, fitted, ClientWidth, ClientHeight, message);
        if (!window) return message;
        if (Drawing.Axes)
            window = WindowWithRoomForAxes(draw, limits, params, fitted, *window, ClientWidth, ClientHeight);
    }

    TPanelTexts fitted = Texts;
    fitted[PanelField::X1] = ThreeDecimals(window->X1);
    fitted[PanelField::X2] = ThreeDecimals(window->X2);
    fitted[PanelField::Y1] = ThreeDecimals(window->Y1);
    if (const std::optional<std::string> y2 = SetY2(fitted, ClientWidth, ClientHeight, draw))
        fitted[PanelField::Y2] = *y2;
    Texts = fitted;
    return std::nullopt;
}
