#pragma once
// The heights a drawing evaluates, as a grid of data: every corner of the grid of cells once, so that the grid read
// back draws the same surface.

#include "app/data/data_grid.h"
#include "app/draw/surface_sweep.h"

// Sweeps as SweepCells does and gives Grid the corners of the cells: one more column than the cells of a row and
// one more row than the rows. A corner that several cells share takes the doubles of the cell swept first that
// has a value there (a mesh's vertex is that cell's corner too); a corner without a value in any cell is missing.
// The x of a column are those of its corners in the first row, the y of a row those of its corners in the last
// column, where the grid position has stopped drifting. Grid is left empty unless the sweep finished.
TSweepResult SweepCornerHeights(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                                const TSweepOptions& Options, TDataGrid& Grid);
