#pragma once
// The drawing of the surface: the grid of cells over the function limits, swept row by row.

#include <cstdint>
#include <functional>
#include <string>

#include "app/engine/draw3d.h"
#include "app/engine/read_parameters.h"

enum class TSweepEnd {
    Finished,    // the rows passed the upper limit of y
    Message,     // the formula engine reported an error; Message holds it
    RowsStalled, // a row did not move VarY up and the rows would go on for ever (only when asked to stop)
};

struct TSweepResult {
    TSweepEnd End = TSweepEnd::Finished;
    std::string Message;
    int32_t Rows = 0;  // rows this run started
    int64_t Cells = 0; // cells whose two triangles this run drew
};

struct TSweepOptions {
    // Called after every row: the GUI repaints the picture and handles pending events here, and may end the
    // drawing by throwing.
    std::function<void()> AfterRow;
    // Without an Exit button to press, a drawing whose rows never end has to stop by itself.
    bool StopWhenRowsStall = false;
};

// Clears the picture, sets up mapping, view, light and steps, compiles the formula once and draws every cell.
// The limits, steps and grid position are the shared fields, read at every use. Throws FloatFault, which ends
// the drawing where it is; the picture keeps what was drawn.
TSweepResult DrawSurface(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                         const TSweepOptions& Options);

// The colours of the surface, as red, green, blue.
constexpr TColorRGB ClearColor{255, 255, 230};
constexpr TColorRGB FrontColor{143, 235, 255};
constexpr TColorRGB RearColor{255, 188, 112};
