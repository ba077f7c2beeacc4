#pragma once
// Fit picture window as the drawing thread makes it: the panel's picture window fitted to the surface its texts
// and the drawing options draw. Fitting evaluates every corner of the grid, which may take as long as a drawing.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "app/draw/drawing_options.h"
#include "app/panel/panel_texts.h"

struct TFitOutcome {
    TPanelTexts Texts;                  // with the fitted picture window, when it fitted
    std::optional<std::string> Message; // why there is nothing to fit to
    std::exception_ptr Ended;           // a FloatFault, TDrawingCancelled, or what else ended the fitting
    TDrawingOptions Drawing;            // the options it fitted with, for the box that tells of a message
};

// Fits on the calling thread, whose interruption check may end it, for a view window of ClientWidth x ClientHeight.
TFitOutcome FitOnThisThread(TPanelTexts Texts, const TDrawingOptions& Drawing, int32_t ClientWidth,
                            int32_t ClientHeight);
