#pragma once
// The heights pass's own walk over a planned grid: the drawing's corners in the drawing's order, with the
// drawing's very additions and its rule for corners shared by neighbouring cells, but nothing a painter needs.
// The x of a column's corners are added up once for every row, a y only when it differs from the one before, a
// cell keeps only its two y and four z, and the heights widen where a corner is first evaluated. Within the
// drawing layer only.

#include "app/draw/surface_sweep.h"

struct TSweepRun;
struct TRecordedCorners;

// Whether the walk can take the prepared run: its row of cells is planned and short enough to share corners.
// Other runs take the drawing's own sweep.
bool WalksHeights(const TSweepRun& Run);

// Walks the prepared run as its sweep would, before its first row, and leaves the least and greatest z of the
// corners with a value in Run.MinZ and Run.MaxZ once Run.Ranged. Every evaluation's outcome goes to Recorded
// (up to MaxRecordedCorners) when it is given. The ending is the drawing's at the first corner where it would
// end: the formula's message or rows that never end, with Rows the rows begun. Throws FloatFault where the
// drawing would, the grid position and the corners left as the drawing leaves them.
TSweepResult WalkHeights(TSweepRun& Run, TRecordedCorners* Recorded);
