#pragma once
// Fitting the panel's picture window to the surface its texts draw.

#include <cstdint>
#include <optional>
#include <string>

#include "app/draw/drawing_options.h"
#include "app/panel/panel_texts.h"

// Sets EditX1, EditX2 and EditY1 to the fitted window's texts with three decimals (with Drawing.Axes, the window
// grown and moved to make room for the box, its numbers, the title and the colour bar), and EditY2 from them by the
// rule for leaving those edits, for a view window of ClientWidth x ClientHeight. The message, with the texts as
// they were, when an edit is not a number, the formula does not compile, or the formula has no value at any
// corner. Throws FloatFault.
std::optional<std::string> FitPanelWindow(TPanelTexts& Texts, const TDrawingOptions& Drawing, int32_t ClientWidth,
                                          int32_t ClientHeight);
