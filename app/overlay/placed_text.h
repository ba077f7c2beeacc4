#pragma once
// Putting a text where the layout wants it, by its ink.

#include <string>

#include "app/overlay/overlay_layout.h"

// The text with the middle of its ink at (X, Y), to the nearest pixel.
TOverlayText TextCentredAt(TTextFace& Face, const std::string& Text, int32_t PixelSize, double X, double Y,
                           TColorRGB Color);

// The text just beyond the line through (X, Y) square to the unit direction (Nx, Ny): its ink lies on the far
// side of that line and touches it, centred on the direction.
TOverlayText TextBeyond(TTextFace& Face, const std::string& Text, int32_t PixelSize, double X, double Y, double Nx,
                        double Ny, TColorRGB Color);

// How far the text's ink reaches along the unit direction (Nx, Ny), from the near side to the far side.
double DepthAlong(const TPixelBox& Ink, double Nx, double Ny);
