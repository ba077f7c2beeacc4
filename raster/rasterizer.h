#pragma once
// Lines and noisy triangles, written straight into the picture's rows.

#include <cstdint>

#include "raster/picture.h"
#include "raster/pixel_point.h"

// The pixels of the segment A-B in one colour; nothing when an end point lies outside the picture.
void DrawLine(TPicture& Picture, TPixelPoint A, TPixelPoint B, uint8_t Red, uint8_t Green, uint8_t Blue);

// Triangle ABC in the colour plus noise of Rough percent, drawn from Generator (one step a pixel, three with
// Disp), which is left advanced. Nothing, and no step, when a corner lies outside the picture.
void FillTriangle(TPicture& Picture, uint32_t& Generator, TPixelPoint A, TPixelPoint B, TPixelPoint C, uint8_t Red,
                  uint8_t Green, uint8_t Blue, uint8_t Rough, bool Disp);
