#pragma once
// How a headless drawing ended, as its exit status, its message and its recipe's last line tell it; the same for
// a picture and a mesh.

#include <string>

#include "app/cli/exit_status.h"
#include "app/cli/render_request.h"
#include "app/draw/draw3d.h"

struct TDrawOutcome {
    int Status = ExitFinished;
    std::string Message; // for standard error when not empty
};

// How a drawing ended, as its recipe tells it: "finished", "message: ...", "fault: ..." or "the rows never end".
std::string EndedAs(const TDrawOutcome& Outcome);

// What standard error says of how the drawing ended: the message with its meaning, the fault with what the view
// needs; empty when it ended without a message.
std::string ShownOutcome(const TDrawOutcome& Outcome, const TRenderRequest& Request, const TDraw3D& Draw);
