#pragma once
// The drawing shared by two threads: one works out the cells (the formula at their corners) while the calling
// thread colours, projects and paints them in the same order. The picture, the generator, the result, the
// message and any fault are those of DrawSurface, to the byte; the fault comes out of this call once every cell
// before it is painted. AfterRow and the interruption check run on the calling thread, which looks for
// interruption at least every 50 ms while it waits for cells. A caller that may run on one CPU only draws alone.
//
// While the call runs, the working thread writes every field of Draw except Picture and FaceColor, which the
// calling thread writes; so AfterRow may look at those two only. When painting a cell faults (its colour or
// its pixels), the working thread may have gone on a few rows, so the grid position and the corners are then
// those of a later cell.

#include "app/draw/surface_sweep.h"

TSweepResult DrawSurfaceInTwoThreads(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                                     const TSweepOptions& Options);
