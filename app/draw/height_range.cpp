#include "app/draw/height_range.h"

#include "app/draw/sweep_run.h"

#include <memory>

namespace {

// The run as PrepareSweep left it: no cells counted, no corners kept, no evaluations made.
void ReadyToDraw(TSweepRun& run)
{
    run.Ranging = false;
    run.Recording = false;
    run.Result = {};
    run.Evaluations = 0;
    run.Attempts = 0;
    StartReusing(run.Reuse, run.Reuse.Active ? run.Reuse.Current.size() : 0);
}

} // namespace

THeightsMeasured MeasureHeightsOfRun(TSweepRun& Run)
{
    // The drawing that follows takes the formula's outcomes from the pass.
    Run.Recorded = std::make_shared<std::vector<TRecordedCorner>>();
    // About one evaluation a cell, and a row and a column more; an unplanned grid grows it as it goes.
    const int64_t planned = PlannedCells(Run);
    if (planned < static_cast<int64_t>(MaxRecordedCorners))
        Run.Recorded->reserve(static_cast<std::size_t>(planned + planned / 8 + 1024));
    Run.Recording = true;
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
    // No drawing follows: nothing is kept for one.
    run.Ranging = true;
    const TSweepResult result = Sweep(run);
    if (result.End != TSweepEnd::Finished) return {TSweepResult{result.End, result.Message, result.Rows}, std::nullopt};
    if (!run.Ranged) return {};
    return {{}, THeightSpan{run.MinZ, run.MaxZ}};
}
