#include "app/cli/drawing_outcome.h"

#include <cstdio>

std::string RowsNeverEnd(const TDraw3D& Draw, const TFunctionLimits& Limits, int32_t Rows)
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "velmora: the rows never end (y step %.17g from %.17g to %.17g); the drawing stopped after %d rows",
                  Draw.StepY, Limits.BoundY1, Limits.BoundY2, Rows);
    return text;
}

std::string EndedAs(const TDrawOutcome& Outcome)
{
    switch (Outcome.Status) {
    case ExitFinished: return "finished";
    case ExitMessage: return "message: " + Outcome.Message;
    case ExitFault: return "fault: " + Outcome.Message;
    default: return "the rows never end";
    }
}
