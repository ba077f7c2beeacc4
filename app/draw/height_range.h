#pragma once
// The heights a drawing reaches: a pass over exactly the corners the drawing evaluates (the same x and y doubles,
// the same cells, in the drawing's order, far cells first included), before its first row, taking the least and
// greatest z. A colour map is laid over them, and an axis of heights measured by them.
//
// The pass ends where the drawing would end at a corner: with the formula's message, with a fault, or, asked to
// stop them, with rows that never end. With SkipUndefined a corner without a value (a message or a fault) is left
// out of the heights and the rest of its cell is skipped, as the drawing leaves the cell out; the corners with a
// value of such a cell count. Corners shared by neighbouring cells are evaluated once, as the drawing does.

#include <optional>

#include "app/draw/surface_sweep.h"

struct TSweepRun;

struct THeightsMeasured {
    // Finished; or the drawing's ending at the corner where the pass ended: the formula's message (the compiler's
    // included) or rows that never end, with Rows the rows the drawing would have started.
    TSweepResult Result;
    // The least and greatest z of the corners with a value; unset when the pass did not finish or no corner has one.
    std::optional<THeightSpan> Span;
};

// Sets up the view, light and steps as DrawSurface does (the same fields of Draw), compiles the formula and
// measures the heights of the drawing the same arguments would draw; the picture is not touched. Throws FloatFault
// where the drawing would at a corner (or in setting up), leaving the grid position and the corners there.
THeightsMeasured MeasureHeights(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                                const TSweepOptions& Options);

// The same for a drawing's run, prepared and before its first row, which it leaves ready to draw its rows: the
// heights of the corners kept in Run.Kept, where the drawing takes them instead of asking the formula again.
// Helpers: the threads that work out rows ahead (negative: as the usable CPUs allow).
THeightsMeasured MeasureHeightsOfRun(TSweepRun& Run, int Helpers = -1);

// The same for a prepared run that draws nothing afterwards (a plan or a fit): nothing is kept.
THeightsMeasured MeasureHeightsWithoutDrawing(TSweepRun& Run);
