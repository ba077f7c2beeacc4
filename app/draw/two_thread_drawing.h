#pragma once
// The drawing shared by two threads: a working thread works out the cells (the formula at their corners) on its
// own copy of the drawing state, while the calling thread paints them in the same order with the painter of the
// drawing on one thread. The picture, the generator, the result, the message and any fault are those of
// DrawSurface, to the byte; the fault comes out of this call once every cell before it is painted. AfterRow and the
// interruption check run on the calling thread, which looks for interruption at least every 50 ms while it waits
// for cells.
//
// A second thread is used only where it pays: with two usable CPUs (a CPU quota counts) that other programs leave
// room on, and at least CellsWorthASecondThread cells in the grid; elsewhere the calling thread draws alone, as
// DrawSurface. The options' SecondThread asks for it always.
//
// While the working thread runs, the calling thread writes Picture and FaceColor and AfterRow may look at those;
// the rest of Draw is the working thread's copy's and comes back when the drawing ends, however it ends. When
// painting a cell faults (its colour or its pixels), the working thread may have gone on a few rows, so the grid
// position and the corners are then those of a later cell.

#include <cstdint>

#include "app/draw/surface_sweep.h"

// Below this many cells a second thread costs more than it saves (starting it, and handing the first rows over):
// on idle CPUs, two threads took 1.05 x one thread's time at 11 x 11 cells, 1.01 x at 21 x 21, 0.94-0.97 x at
// 31 x 31 and 0.92 x at 46 x 46 (paired_threads_bench).
inline constexpr int64_t CellsWorthASecondThread = 2048;

TSweepResult DrawSurfaceInTwoThreads(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                                     const TSweepOptions& Options);
