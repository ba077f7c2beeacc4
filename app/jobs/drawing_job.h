#pragma once
// One drawing of the windows as the drawing thread makes it: on the drawing's own copy of the view window's
// drawing state, with the generator starting where the panel says, handing copies of the picture over after
// finished rows and the final state back. Free of the toolkit; the panel hands the results to the GUI thread.

#include <cstdint>
#include <exception>
#include <functional>

#include "app/draw/draw3d.h"
#include "app/draw/drawing_options.h"
#include "app/draw/surface_sweep.h"
#include "app/draw/sweep_params.h"

struct TDrawingJob {
    TDraw3D State; // as Start's reading of the panel left it: the picture window, light, distance, the picture
    TFunctionLimits Limits;
    TSweepParams Params;
    TDrawingOptions Drawing;
    uint32_t GeneratorStart = 0;
    bool ShowRows = true; // hand the picture over after rows (not while the view shows only finished pictures)
};

struct TDrawingOutcome {
    TDraw3D State;            // as the drawing left it, with its picture
    TSweepResult Result;      // how it ended, when nothing was thrown
    std::exception_ptr Ended; // else what ended it: a FloatFault, TDrawingCancelled, or what else was thrown
    uint32_t GeneratorEnd = 0;
};

// Draws on the calling thread, whose interruption check may end the drawing. RowsDone gets the picture (null
// when the job does not show rows) and the number of rows finished, right after the first row and then whenever
// a frame period has passed since the last hand-over: rows that come faster than a screen shows them go over
// together.
using TRowsDone = std::function<void(const TPicture* Picture, int32_t Rows)>;
TDrawingOutcome DrawOnThisThread(TDrawingJob Job, const TRowsDone& RowsDone);
