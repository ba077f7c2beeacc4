#include "app/draw/height_range.h"

#include "app/draw/sweep_run.h"

namespace {

// The run as PrepareSweep left it: no cells counted, no corners kept, no evaluations made.
void ReadyToDraw(TSweepRun& run)
{
    run.Ranging = false;
    run.Result = {};
    run.Evaluations = 0;
    StartReusing(run.Reuse, run.Reuse.Active ? run.Reuse.Current.size() : 0);
}

} // namespace

THeightsMeasured MeasureHeightsOfRun(TSweepRun& Run)
{
    Run.Ranging = true;
    Run.Ranged = false;
    THeightsMeasured measured;
    measured.Result = Sweep(Run);
    if (measured.Result.End == TSweepEnd::Finished) {
        // Only what a drawing's ending tells: the cells are the drawing's to count.
        measured.Result = {};
        if (Run.Ranged) measured.Span = THeightSpan{Run.MinZ, Run.MaxZ};
    } else {
        measured.Result.Cells = measured.Result.SkippedCells = 0;
    }
    ReadyToDraw(Run);
    return measured;
}

THeightsMeasured MeasureHeights(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                                const TSweepOptions& Options)
{
    TSweepRun run = SweepRunOf(Draw, Limits, Params, Options);
    if (!PrepareSweep(run)) return {CompilerMessage(run), std::nullopt};
    return MeasureHeightsOfRun(run);
}
