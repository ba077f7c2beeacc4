#pragma once
// The contour lines of a drawing: each cell's segments drawn right after its facets, so a nearer cell painted
// later covers them as it covers the cell, and the same segments laid flat on the floor under the surface, drawn
// before the surface. Within the drawing layer only.

#include <cstdint>
#include <string>
#include <vector>

#include "app/draw/cell_painter.h"

struct TSweepRun;

// A line on the surface takes the cell's own colour, shaded and lit, times this factor: dark enough to read on
// the brightest cell, light enough to keep the cell's hue on a dark one.
inline constexpr long double ContourShade = 0.55L;
// The floor's lines without a colour map.
inline constexpr TColorRGB ContourFloorGrey{110, 110, 110};

// The levels' marks across the colour bar.
inline constexpr TColorRGB ContourBarColor{20, 20, 20};

struct TContourPlan {
    std::vector<double> Levels; // rising
    bool OnSurface = false;
    bool OnFloor = false;
    std::optional<TColorRGB> Color; // the surface's lines; unset, the shade of the cell
    int32_t Width = 1;              // in the drawn picture's pixels
    double FloorZ = 0.0;
    const TPalette* Palette = nullptr; // the floor's colours by level over Heights
    THeightSpan Heights;
};

// Whether the lines need the heights measured before the first row: for round levels within them, or for the
// floor; levels of their own on the surface alone need not.
bool ContoursNeedHeights(const TDrawingOptions& Drawing);

// The height of the floor the lines are laid on: the least height of the heights' span (the corners', or the one
// --z-range gives), which with --box is the box's floor. The one place that says it.
double ContourFloorHeight(const TSweepRun& Run);

// The plan of a run whose heights are measured; no levels without contours asked for or without heights.
TContourPlan ContourPlanOf(const TSweepRun& Run);

// The line width for a picture: one pixel at 500 x 500, growing with the smaller side.
int32_t ContourWidthFor(int32_t Width, int32_t Height);

// The colour of a level's lines on the floor: the colour map's at the level, or the grey.
TColorRGB FloorColorOf(const TContourPlan& Plan, double Level);

// The level's value as a recipe writes a number.
std::string ContourLevelText(double Level);

// The cell's lines on the surface, in Color unless the plan has its own, into the painter's picture or to its
// receiver. Throws FloatFault (projecting the segments' ends).
void DrawSurfaceContours(TCellPainter& Painter, const TWorkedCorner Corners[4], TColorRGB CellColor);

// Every cell's lines on the floor, walked as the drawing walks, into the run's picture or to its receiver, with
// the painter's view. Throws FloatFault.
void DrawFloorContours(TSweepRun& Run, const TCellView& View);
