/*
 * Reads the panel's texts into a private drawing state, fits a picture window to the surface,
 * widens it for the axes if they are drawn, and writes the window back as texts. Each failure
 * returns its message before Texts is assigned.
 */
#include "app/panel/fit_panel.h"

#include <cstdio>

#include "app/panel/read_parameters.h"
#include "app/draw/axes_room.h"
#include "app/draw/surface_sweep.h"

namespace {

std::string ThreeDecimals(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

} // namespace

std::optional<std::string> FitPanelWindow(TPanelTexts& Texts, const TDrawingOptions& Drawing, int32_t ClientWidth,
                                          int32_t ClientHeight)
{
    // A drawing state of its own: fitting leaves the program's as it is.
    TDraw3D draw;
    TFunctionLimits limits;
    TSweepParams params;
    if (const std::optional<TPanelReadError> error = ReadParameters(Texts, draw, limits, params)) return error->Message;
    std::string message;
    std::optional<TPictureWindow> window =
        FitPictureWindow(draw, limits, params, Drawing, ClientWidth, ClientHeight, message);
    if (!window) return message;
    if (Drawing.Axes)
        window = WindowWithRoomForAxes(draw, limits, params, Drawing, *window, ClientWidth, ClientHeight);

    // Worked on as a copy, so an exception on the way leaves Texts whole.
    TPanelTexts fitted = Texts;
    fitted[PanelField::X1] = ThreeDecimals(window->X1);
    fitted[PanelField::X2] = ThreeDecimals(window->X2);
    fitted[PanelField::Y1] = ThreeDecimals(window->Y1);
    // Computed from the rounded texts just written, so Y2 agrees with what the panel shows;
    // without a result the old Y2 stays.
    if (const std::optional<std::string> y2 = SetY2(fitted, ClientWidth, ClientHeight, draw))
        fitted[PanelField::Y2] = *y2;
    Texts = fitted;
    return std::nullopt;
}
