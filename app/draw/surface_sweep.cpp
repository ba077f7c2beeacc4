#include "app/draw/surface_sweep.h"

#include <algorithm>

#include "app/draw/sweep_run.h"
#include "base/float_faults.h"

void StartPicture(TDraw3D& Draw)
{
    Draw.ClearImage(ClearColor.Red, ClearColor.Green, ClearColor.Blue);
    Draw.SetViewport(Draw.WinX1, Draw.WinX2, Draw.WinY1, Draw.WinY2);
}

bool StartDrawing(TSweepRun& Run, const TSweepOptions& Options)
{
    StartPicture(*Run.Draw);
    if (!PrepareSweep(Run)) return false;
    if (Options.BeforeRows) Options.BeforeRows(*Run.Draw);
    return true;
}

TSweepResult DrawSurface(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                         const TSweepOptions& Options)
{
    TSweepRun run = SweepRunOf(Draw, Limits, Params, Options);
    if (!StartDrawing(run, Options)) return CompilerMessage(run);
    return PaintHere(run, Options);
}

TSweepResult SweepCells(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                        const TSweepOptions& Options, const TCellSink& Sink)
{
    TSweepRun run = SweepRunOf(Draw, Limits, Params, Options);
    run.Sink = &Sink;
    run.AfterRow = &Options.AfterRow;
    // The picture is mapped as the drawing maps it, so that a window it cannot map ends this sweep as well.
    StartPicture(Draw);
    if (!PrepareSweep(run)) return CompilerMessage(run);
    return Sweep(run);
}

std::optional<TPictureWindow> FitPictureWindow(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                                               const TDrawingOptions& Drawing, std::string& Message)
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
        Message = NothingToFitText;
        return std::nullopt;
    }
    long double side =
        std::max(static_cast<long double>(run.MaxU) - run.MinU, static_cast<long double>(run.MaxV) - run.MinV);
    if (side == 0) side = 1; // every corner on one point: a unit square around it
    const long double centreU = (static_cast<long double>(run.MinU) + run.MaxU) / 2;
    const long double centreV = (static_cast<long double>(run.MinV) + run.MaxV) / 2;
    const long double half = side * 0.55L; // half the side, grown by 5 % of it on each side
    return TPictureWindow{StoreDouble(centreU - half), StoreDouble(centreU + half), StoreDouble(centreV - half),
                          StoreDouble(centreV + half)};
}
