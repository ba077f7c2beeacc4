#pragma once
// Reading the control panel at each Start, and the automatic upper edge of the picture window.

#include <cstdint>
#include <optional>
#include <string>

#include "app/draw/draw3d.h"
#include "app/draw/sweep_params.h"
#include "app/panel/panel_texts.h"

// An edit whose text is not a number: which one, and the message shown for it.
struct TPanelReadError {
    PanelField Field;
    std::string Message; // e.g. Chybne cislo: Center Dist. "2x5"
};

// Reads the edits in the panel's fixed order, storing each value before the next edit is read, so that an
// error or a floating-point fault leaves the earlier values stored and the later ones untouched.
// Throws FloatFault; returns the first edit that is not a number.
std::optional<TPanelReadError> ReadParameters(const TPanelTexts& Texts, TDraw3D& Draw, TFunctionLimits& Limits,
                                              TSweepParams& Params);

// Gives the picture window the aspect ratio of the view window's client area: sets WinX1, WinX2, WinY1 from
// their edits and WinY2 from them, and returns the text for EditY2. Empty, with EditY2 to be left as it is,
// when one of the three texts is not a number. Throws FloatFault.
std::optional<std::string> SetY2(const TPanelTexts& Texts, int32_t ClientWidth, int32_t ClientHeight, TDraw3D& Draw);

// A value in fixed-point notation with two decimals, from its 18 significant digits, halves rounded up in
// magnitude: 2.125 -> "2.13", -0.001 -> "-0.00".
std::string FormatFixed2(double Value);
