#include "app/draw/surface_sweep.h"

#include <algorithm>

#include "app/draw/drawing_axes.h"
#include "app/draw/height_range.h"
#include "app/draw/sweep_run.h"
#include "app/overlay/overlay_draw.h"
#include "base/float_faults.h"

void StartPicture(TDraw3D& Draw)
{
    Draw.ClearImage(ClearColor.Red, ClearColor.Green, ClearColor.Blue);
    Draw.SetViewport(Draw.WinX1, Draw.WinX2, Draw.WinY1, Draw.WinY2);
}

std::optional<TSweepResult> StartDrawing(TSweepRun& Run, const TSweepOptions& Options)
{
    StartPicture(*Run.Draw);
    if (!PrepareSweep(Run)) return CompilerMessage(Run);
    const bool coloured = !Run.Drawing.Palette.empty();
    if (Run.Drawing.HeightSpan) {
        Run.Heights = Run.Drawing.HeightSpan;
    } else if (coloured || Options.Heights || Run.Drawing.Axes) {
        THeightsMeasured measured = MeasureHeightsOfRun(Run);
        if (measured.Result.End != TSweepEnd::Finished) return measured.Result;
        Run.Heights = measured.Span;
    }
    if (Options.Heights) *Options.Heights = Run.Heights;
    if (Run.Drawing.Axes) {
        Run.Axes = std::make_shared<const TOverlayLayout>(PlanAxes(Run, Options.KeptAxes));
        DrawOverlayBehind(Run.Draw->Picture, *Run.Axes);
    }
    if (Options.BeforeRows) Options.BeforeRows(*Run.Draw);
    return std::nullopt;
}

TSweepResult EndDrawing(const TSweepRun& Run, TSweepResult Result)
{
    if (Run.Axes) DrawOverlayInFront(Run.Draw->Picture, *Run.Axes, ThreadTextFace());
    return Result;
}

TSweepResult DrawSurface(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                         const TSweepOptions& Options)
{
    TSweepRun run = SweepRunOf(Draw, Limits, Params, Options);
    if (std::optional<TSweepResult> ended = StartDrawing(run, Options)) return *ended;
    return EndDrawing(run, PaintHere(run, Options));
}

TSweepResult SweepCells(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                        const TSweepOptions& Options, const TCellSink& Sink)
{
    // Without a picture, what only the picture shows is left out: its size stays the caller's, and the colours,
    // the light's share and the axes have nothing to draw on.
    TSweepOptions options = Options;
    options.Drawing.AntiAliasing = 1;
    options.Drawing.Palette.clear();
    options.Drawing.HeightSpan.reset();
    options.Drawing.AmbientPercent = 0.0;
    options.Drawing.Axes = false;
    options.KeptAxes.reset();
    TSweepRun run = SweepRunOf(Draw, Limits, Params, options);
    run.Sink = &Sink;
    run.AfterRow = &Options.AfterRow;
    // Started as a drawing starts, so that whatever ends a drawing before its first row (a window it cannot map,
    // the compiler's message) ends this sweep as well.
    if (std::optional<TSweepResult> ended = StartDrawing(run, options)) return *ended;
    return Sweep(run);
}

std::optional<TPictureWindow> FitPictureWindow(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                                               const TDrawingOptions& Drawing, std::string& Message)
{
    return FitPictureWindow(Draw, Limits, Params, Drawing, 1, 1, Message);
}

std::optional<TPictureWindow> FitPictureWindow(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                                               const TDrawingOptions& Drawing, int32_t Width, int32_t Height,
                                               std::string& Message)
{
    TSweepOptions options;
    options.StopWhenRowsStall = true;
    options.Drawing = Drawing;
    TSweepRun run = SweepRunOf(Draw, Limits, Params, options);
    run.Fitting = true;
    if (!PrepareSweep(run)) {
        Message = run.ErrText;
        return std::nullopt;
    }
    Sweep(run);
    if (!run.Fitted) {
        Message = Drawing.Data ? NoDataToFitText : NothingToFitText;
        return std::nullopt;
    }
    const long double spanU = static_cast<long double>(run.MaxU) - run.MinU;
    const long double spanV = static_cast<long double>(run.MaxV) - run.MinV;
    const long double centreU = (static_cast<long double>(run.MinU) + run.MaxU) / 2;
    const long double centreV = (static_cast<long double>(run.MinV) + run.MaxV) / 2;
    long double halfU = 0, halfV = 0;
    if (Width == Height) {
        long double side = std::max(spanU, spanV);
        if (side == 0) side = 1; // every corner on one point: a unit square around it
        halfU = halfV = side * 0.55L; // half the side, grown by 5 % of it on each side
    } else {
        // The width that holds both spans at the picture's shape, and the height that goes with it.
        const long double shape = static_cast<long double>(Height) / Width;
        long double width = std::max(spanU, spanV / shape);
        if (width == 0) width = 1;
        halfU = width * 0.55L;
        halfV = width * shape * 0.55L;
    }
    return TPictureWindow{StoreDouble(centreU - halfU), StoreDouble(centreU + halfU), StoreDouble(centreV - halfV),
                          StoreDouble(centreV + halfV)};
}
