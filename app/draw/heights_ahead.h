#pragma once
// The heights of the rows ahead, worked out on helper threads while the walk is still on an earlier row: the
// formula's value at a corner depends on nothing but the corner, so any thread may work it out. The helpers take
// the rows in the walk's order and predict each corner's doubles from the planned grid (grid_order.h); the walk
// takes a height from them only where it asks at those very doubles with no message pending, and asks its own
// source everywhere else: where the prediction missed, where a helper met a message or a fault, and past the
// planned rows. So every message and fault is met by the walk itself, at the corner where one thread meets it,
// and the cells, their serials and the picture are those of the walk on one thread, to the byte.
//
// Rows are worked out ahead in the walk's order, the grid's or far cells first, where the row is planned; an
// unplanned grid walks as before. Memory stays bounded: a few rows ahead, fewer for very long rows. Within the
// drawing layer only.

#include "app/draw/cell_walk.h"
#include "app/draw/kept_heights.h"

struct TSweepRun;

// When the helpers are called in: from the start; when the formula takes long beside the work of painting a cell
// on one thread; or when it takes long beside the walk's own work, where the cells are painted on several.
enum class THelpersWhen { Always, FormulaOutweighsPainting, FormulaOutweighsWalk };

// Sweep(Run, Consumer) with Helpers threads working out the rows ahead; with none (or none the system gives),
// Sweep itself. The walk times its first rows and calls the helpers in only when the formula takes long enough
// for them to pay, as When says. With WalksOwn, the count of corners the walk worked out itself (all of them
// without help) is added there. Throws what Sweep throws.
TSweepResult SweepWithHeightsAhead(TSweepRun& Run, const TCellConsumer& Consumer, int Helpers,
                                   THelpersWhen When = THelpersWhen::FormulaOutweighsPainting,
                                   int64_t* WalksOwn = nullptr);

// SweepKeepingHeights(Run, Consumer, Kept), the heights pass before a drawing, with Helpers threads working out
// the rows ahead from the first row on a grid large enough for them; the heights, the kept corners and every
// message and fault are those of the walk alone.
TSweepResult SweepKeepingHeightsAhead(TSweepRun& Run, const TCellConsumer& Consumer, TKeptHeights& Kept, int Helpers);

// The helpers a drawing takes when its options leave it to the machine: the usable CPUs beyond the two that
// paint and walk, none on two CPUs or fewer.
int HelpersForHeightsAhead();
