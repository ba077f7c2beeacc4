#pragma once
// What --render draws: the texts prepared once (the window's upper edge, the fit), then the requested picture
// drawn, for the still or for each frame of an animation with the frame's values in place of the panel's.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/drawing_outcome.h"
#include "app/cli/progress_bar.h"
#include "app/cli/render_request.h"
#include "app/draw/axes_values.h"
#include "app/draw/draw3d.h"
#include "app/panel/recipe.h"
#include "app/panel/requested_picture.h"

// What the last drawing was drawn from, with how it ended, for the picture's text chunks.
struct TDrawnFrom {
    TRecipe Recipe;
    int64_t CellsLeftOut = 0;
};

// Before the first drawing: the window's upper edge where leaving an edit or giving the picture a size of its own
// would set it, and the fitted window (printed on FitShown) with --fit, both for the picture's size. Throws
// FloatFault.
TDrawOutcome PrepareTexts(TRenderRequest& Request, TDraw3D& Draw, std::FILE* FitShown);

// How one drawing goes: the generator it starts from and keeps, the frame drawn, the bar that counts rows (null
// for none) and whether a second thread may work out the cells. The frame's axes are app/motion's FramesAxes.
struct TStartsSetup {
    uint32_t* Generator = nullptr;       // null: from 0, or from the request's generator value
    int32_t Frame = -1;                  // of the request's animation, whose values replace the panel's; -1 for none
    std::optional<TAxesValues> KeptAxes; // for a frame: FramesAxes
    TProgressBar* Progress = nullptr;
    bool TwoThreads = true;
    const TFacetReceiver* Facets = nullptr; // for a vector figure: where its cells and overlay go
    std::vector<uint8_t>* Alpha = nullptr;  // for a picture without a background: its opacity (transparent_picture.h)
};

// Draws the requested picture (DrawRequestedPicture) on the prepared texts into Draw, sized and finished; Start
// pressed the requested number of times, the generator going on from one drawing to the next. Throws what the
// interruption check throws.
TDrawOutcome DrawStarts(const TRenderRequest& Request, TDraw3D& Draw, const TStartsSetup& Setup, TDrawnFrom& DrawnFrom);
