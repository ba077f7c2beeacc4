#pragma once
// The colour bar: the palette as a vertical strip on the right of the picture, with the heights' numbers.

#include <cstdint>
#include <span>
#include <vector>

#include "app/overlay/overlay_layout.h"

// The colour of each of Rows rows, top first: row r shows entry ((Rows - 1 - r) * 256) / Rows.
std::vector<TColorRGB> BarRowColors(std::span<const TColorRGB> Palette, int32_t Rows);

// Plans the bar for the heights Z1 .. Z2 into the layout: its strip, frame, ticks and numbers, with the bar's
// right edge (numbers included) a margin from the picture's right edge. The placed texts' boxes are added to
// Taken.
void LayOutColourBar(const TOverlayInput& Input, TTextFace& Face, TOverlayLayout& Layout,
                     std::vector<TPixelBox>& Taken);

// Marks each of Levels within the bar's heights by a line across the bar in Color, drawn in front (after the bar,
// before its frame would be drawn again), Width pixels wide.
void MarkBarLevels(TOverlayLayout& Layout, std::span<const double> Levels, TColorRGB Color, int32_t Width);
