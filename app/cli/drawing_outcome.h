#pragma once
// How a headless drawing ended, as its exit status, its message and its recipe's last line tell it; the same for
// a picture and a mesh.

#include <cstdint>
#include <string>

#include "app/cli/exit_status.h"
#include "app/draw/draw3d.h"
#include "app/draw/sweep_params.h"

struct TDrawOutcome {
    int Status = ExitFinished;
    std::string Message; // for standard error when not empty
};

// The message of a drawing stopped after Rows rows because they would never end.
std::string RowsNeverEnd(const TDraw3D& Draw, const TFunctionLimits& Limits, int32_t Rows);

// How a drawing ended, as its recipe tells it: "finished", "message: ...", "fault: ..." or "the rows never end".
std::string EndedAs(const TDrawOutcome& Outcome);
