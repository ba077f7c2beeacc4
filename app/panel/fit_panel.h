#pragma once
// Fitting the panel's picture window to the surface its texts draw.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/draw/draw3d.h"
#include "app/draw/drawing_options.h"
#include "app/draw/kept_heights.h"
#include "app/draw/sweep_params.h"
#include "app/panel/panel_texts.h"

// Sets EditX1, EditX2 and EditY1 to the fitted window's texts with three decimals (with Drawing.Axes, the window
// grown and moved to make room for the box, its numbers, the title and the colour bar), and EditY2 from them by the
// rule for leaving those edits, for a view window of ClientWidth x ClientHeight. The message, with the texts as
// they were, when an edit is not a number, the formula does not compile, or the formula has no value at any
// corner. Throws FloatFault.
// The frames of an animation one window is fitted to: Replace puts frame k's values in place of the panel's, as
// the frame's drawing does.
struct TFitFrames {
    int32_t Count = 0;
    std::function<void(int32_t Frame, TDraw3D& Draw, TSweepParams& Params, TDrawingOptions& Drawing)> Replace;
};

// With Frames of more than one frame, the one window that holds every frame whole.
// With Drawing.Box and Known, a still's fit leaves in Known the heights it measured, which the drawing of the same
// texts and options takes (TSweepOptions::KnownHeights) instead of measuring them again.
std::optional<std::string> FitPanelWindow(TPanelTexts& Texts, const TDrawingOptions& Drawing, int32_t ClientWidth,
                                          int32_t ClientHeight, const TFitFrames& Frames = {},
                                          std::shared_ptr<const TKnownHeights>* Known = nullptr);
