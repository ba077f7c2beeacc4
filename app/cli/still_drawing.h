#pragma once
// What --render draws: the texts prepared once (the window's upper edge, the fit), then Start pressed, for the
// still or for each frame of an animation with the frame's values in place of the panel's.

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/cli/progress_bar.h"
#include "app/cli/render_request.h"
#include "app/draw/draw3d.h"
#include "app/motion/frame_values.h"
#include "app/panel/recipe.h"

struct TDrawOutcome {
    int Status = 0;      // an exit status of app/cli/exit_status.h
    std::string Message; // for standard error when not empty
};

// What the last drawing was drawn from, with how it ended, for the picture's text chunks.
struct TDrawnFrom {
    TRecipe Recipe;
    int64_t CellsLeftOut = 0;
};

// Before the first drawing: the window's upper edge where leaving an edit would set it, and the fitted window
// (printed on FitShown) with --fit. Throws FloatFault.
TDrawOutcome PrepareTexts(TRenderRequest& Request, TDraw3D& Draw, std::FILE* FitShown);

// How one drawing goes: the generator it starts from and keeps, the frame drawn, the bar that counts rows (null
// for none) and whether a second thread may work out the cells.
struct TStartsSetup {
    uint32_t* Generator = nullptr; // null: the program's one, which the request's generator value sets
    int32_t Frame = -1;            // of the request's animation, whose values replace the panel's; -1 for none
    TProgressBar* Progress = nullptr;
    bool TwoThreads = true;
};

// Presses Start the requested number of times on the prepared texts; the generator goes on from one drawing to
// the next. Throws FloatFault, and what the interruption check throws.
TDrawOutcome DrawStarts(const TRenderRequest& Request, TDraw3D& Draw, const TStartsSetup& Setup,
                        TDrawnFrom& DrawnFrom);

// How a drawing ended, as its recipe tells it.
std::string EndedAs(const TDrawOutcome& Outcome);
