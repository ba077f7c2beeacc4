#pragma once
// The picture window as the mouse moves it, and the grid a drag draws while the mouse moves.

#include <cstdint>
#include <optional>
#include <string>

#include "app/draw/surface_sweep.h"
#include "app/panel/panel_texts.h"
#include "formula/formula_syntax.h"

// The window zoomed about the point at AcrossX of its width from the left and DownY of its height from the top
// (0 ... 1): each notch away from the user narrows it by ZoomPerNotch, each notch towards the user widens it by
// as much. The point under the cursor stays where it is.
inline constexpr double ZoomPerNotch = 0.9;
TPictureWindow ZoomedWindow(const TPictureWindow& Window, double AcrossX, double DownY, int Notches);

// A picture window's edge as its edit shows it, for a window Width wide: the decimals that tell a ten-thousandth
// of the width (a deep zoom needs many, a wide window few), without trailing zeros.
std::string WindowEdgeText(double Edge, double Width);

// A picture window that holds the surface the texts draw from every angle: the square around the image of the
// sphere about the origin through the farthest corner of the box the surface fills (the function limits and
// the least and largest value at the grid's corners, sampled on a grid of at most 250 x 250 cells), grown by 5 %. Its
// size depends on the distance alone, so it stays as the surface turns. Empty when a text is not a number, the formula
// does not compile (in Syntax), has no value at any corner, or the eye stands inside the sphere.
std::optional<TPictureWindow> SphereWindow(const TPanelTexts& Texts, TFormulaSyntax Syntax = TFormulaSyntax::Panel);

// Whether Inner lies inside Outer.
bool WindowHolds(const TPictureWindow& Outer, const TPictureWindow& Inner);

// The grid a drawing made while dragging uses: Segments as they are when they make at most Cells cells, else
// fewer in the same proportion, at least one each way.
struct TGridSize {
    int32_t SegmX = 0;
    int32_t SegmY = 0;
};
TGridSize PreviewGrid(TGridSize Segments, int64_t Cells);

// The cells a drag draws, from what the last drawing of the drag cost: CellsDrawn in Seconds, from its start until
// its picture was on the screen. Half-way from Cells to the count that takes DragPicturePeriod, so that one
// slow picture does not halve the next, within LeastDragCells and MostDragCells; Cells as they are when the
// drawing was too small to tell.
// 33 pictures a second: the 25 a drag needs, with room for what a step does besides the drawing.
inline constexpr double DragPicturePeriod = 0.030;
inline constexpr int64_t LeastDragCells = 400;
inline constexpr int64_t MostDragCells = 250000;
int64_t AdaptedDragCells(int64_t Cells, int64_t CellsDrawn, double Seconds);
