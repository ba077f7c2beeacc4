#pragma once
// Fit picture window (F in the view window): the panel's picture window fitted to the surface its texts and the
// drawing options draw, then a drawing as Start makes it. Fitting evaluates every corner of the grid, which may
// take as long as a drawing, so it runs on the drawing thread, and the GUI thread takes its outcome.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "app/draw/drawing_options.h"
#include "app/panel/panel_texts.h"

class TControl_Panel;
class TDraw3DWindow;

struct TFitOutcome {
    TPanelTexts Texts;                  // with the fitted picture window, when it fitted
    std::optional<std::string> Message; // why there is nothing to fit to
    std::exception_ptr Ended;           // a FloatFault, TDrawingCancelled, or what else ended the fitting
    TDrawingOptions Drawing;            // the options it fitted with, for the box that tells of a message
};

// Fits on the calling thread, for a view window of ClientWidth x ClientHeight.
TFitOutcome FitOnThisThread(TPanelTexts Texts, const TDrawingOptions& Drawing, int32_t ClientWidth,
                            int32_t ClientHeight);

// Sets EditX1, EditX2, EditY1 and EditY2, for the drawing that follows. When there was nothing to fit to, or a
// fault ended the fitting, a box tells why, nothing changes and the result is false; an end asked for by the
// windows is false without a box.
bool TakeFit(TControl_Panel& panel, TDraw3DWindow& view, const TFitOutcome& fit);
