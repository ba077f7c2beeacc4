#include "app/draw/height_range.h"

#include <algorithm>
#include <memory>

#include "app/draw/data_heights.h"
#include "app/draw/heights_ahead.h"
#include "app/draw/sweep_run.h"
#include "base/helper_thread.h"

namespace {

// The least and greatest z of the corners with a value, of every cell the walk works out, holes included.
struct TRanging {
    bool Ranged = false;
    double MinZ = 0.0, MaxZ = 0.0;
    void Cell(const TCellCorners& cell, bool)
    {
        for (const TKnownCorner& corner : cell) {
            if (!corner.Known) continue;
            MinZ = Ranged ? std::min(MinZ, corner.Z) : corner.Z;
            MaxZ = Ranged ? std::max(MaxZ, corner.Z) : corner.Z;
            Ranged = true;
        }
    }
    void RowEnd() {}
};

// The prepared run walked as its drawing walks it, its cells to the heights; the corners' heights kept for a
// drawing that follows.
THeightsMeasured PassOverCorners(TSweepRun& run, bool drawingFollows, int helpers = 0)
{
    TRanging ranging;
    THeightsMeasured measured;
    // A drawing that follows takes the data's heights again as cheaply as kept ones, and walks its cells itself.
    if (drawingFollows && run.Drawing.Data) {
        const TDataSpan span = DataHeightSpan(*run.Drawing.Data);
        if (span.Decided) {
            measured.Span = span.Span;
            return measured;
        }
    }
    if (drawingFollows) {
        auto kept = std::make_shared<TKeptHeights>();
        // Nothing paints meanwhile: every usable CPU may work the pass out.
        if (helpers < 0) helpers = std::max(UsableCpus() - 1, 0);
        measured.Result = SweepKeepingHeightsAhead(run, ConsumerOf(ranging, true), *kept, helpers);
        run.Kept = std::move(kept);
    } else {
        measured.Result = Sweep(run, ConsumerOf(ranging, true));
    }
    if (measured.Result.End != TSweepEnd::Finished) {
        measured.Result.Cells = measured.Result.SkippedCells = 0;
        return measured;
    }
    // Only what a drawing's ending tells: the cells are the drawing's to count.
    measured.Result = {};
    if (ranging.Ranged) measured.Span = THeightSpan{ranging.MinZ, ranging.MaxZ};
    return measured;
}

} // namespace

THeightsMeasured MeasureHeightsOfRun(TSweepRun& Run, int Helpers) { return PassOverCorners(Run, true, Helpers); }

THeightsMeasured MeasureHeightsWithoutDrawing(TSweepRun& Run) { return PassOverCorners(Run, false); }

THeightsMeasured MeasureHeights(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                                const TSweepOptions& Options)
{
    TSweepRun run = SweepRunOf(Draw, Limits, Params, Options);
    if (!PrepareSweep(run)) return {CompilerMessage(run), std::nullopt};
    return PassOverCorners(run, false);
}
