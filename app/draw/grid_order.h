#pragma once
// Where the cells of the grid start, worked out before drawing with the very additions the row loop makes, so the
// cells can be drawn in another order with the same corners: x = ((x + StepX) - StepX) + StepX from cell to cell,
// and y = (y + StepY) - StepY from cell to cell within a row, then y + StepY to the next row.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

// Two grid positions are the same corner only when their doubles are the same bits (so -0 is not 0).
inline bool SameDouble(double A, double B) { return std::bit_cast<uint64_t>(A) == std::bit_cast<uint64_t>(B); }

// The left x of every cell of a row, the same in every row. Empty when a row would hold more than MaxCells cells
// or would never end (a step that is not positive or is lost in the magnitude of x).
std::vector<double> CellStartsOfRow(double BoundX1, double BoundX2, double StepX, std::size_t MaxCells);

// The y at which every row starts, for rows of CellsPerRow cells. Empty when there would be more than MaxRows rows
// or they would never end.
std::vector<double> RowStarts(double BoundY1, double BoundY2, double StepY, std::size_t CellsPerRow,
                              std::size_t MaxRows);

// The y of every cell of the row that starts at RowStart: Ys.size() values, the first RowStart.
void CellYsOfRow(double RowStart, double StepY, std::vector<double>& Ys);

// Far cells first: a height field is hidden only by cells between it and the eye, and the vertical plane through
// the eye splits a row into two runs that cannot cover each other. So a row's cells are drawn from each end
// towards the eye, the left run first, and the cell under the eye last; the rows likewise against the eye's y.
// Split is the last of Starts (ascending) at most Eye, 0 when none is; Position the place, in grid order, of the
// Step-th cell (or row) drawn of Count.
std::size_t FarFirstSplit(const std::vector<double>& Starts, double Eye);
std::size_t FarFirstPosition(std::size_t Step, std::size_t Count, std::size_t Split);

// Every step of the grid position is a double addition or subtraction, rounded like any stored result.
double GridAdd(double a, double b);
double GridSubtract(double a, double b);

// The corners of an exact grid along one side: corner i of Segments at Low + i (High - Low) / Segments, each worked
// out in extended precision and rounded once, so the last is High itself. Empty when Segments is not positive or
// above MaxSegments.
std::vector<double> ExactCorners(double Low, double High, int32_t Segments, std::size_t MaxSegments);
