#include "app/draw/height_range.h"

#include <cstdint>
#include <limits>
#include <memory>

#include "app/draw/heights_walk.h"
#include "app/draw/sweep_run.h"

namespace {

// The drawing's cells with their corners' outcomes, the heights in Run.MinZ and Run.MaxZ once Run.Ranged. Grids
// whose rows are not planned, or are too long to share corners, take the drawing's own sweep.
TSweepResult PassOverCorners(TSweepRun& run, TRecordedCorners* recorded)
{
    run.Ranged = false;
    if (WalksHeights(run)) return WalkHeights(run, recorded);
    run.Ranging = true;
    run.Recording = recorded != nullptr;
    return Sweep(run);
}

// Room for every evaluation the drawing can make, at most four a cell, so the outcomes are never moved while
// they are kept; an unplanned grid grows them as it goes.
void ReserveOutcomes(const TSweepRun& run, TRecordedCorners& recorded)
{
    const int64_t planned = PlannedCells(run);
    if (planned == std::numeric_limits<int64_t>::max()) return; // rows not planned
    const int64_t most = static_cast<int64_t>(MaxRecordedCorners);
    const std::size_t room = static_cast<std::size_t>(planned < most / 4 ? 4 * planned : most);
    recorded.Z.reserve(room);
    recorded.Outcome.reserve(room);
}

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
    Run.Recorded = std::make_shared<TRecordedCorners>();
    ReserveOutcomes(Run, *Run.Recorded);
    THeightsMeasured measured;
    measured.Result = PassOverCorners(Run, Run.Recorded.get());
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
    const TSweepResult result = PassOverCorners(run, nullptr);
    if (result.End != TSweepEnd::Finished) return {TSweepResult{result.End, result.Message, result.Rows}, std::nullopt};
    if (!run.Ranged) return {};
    return {{}, THeightSpan{run.MinZ, run.MaxZ}};
}
