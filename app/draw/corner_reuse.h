#pragma once
// Corners shared by neighbouring cells are worked out once. Every cell keeps its four corners (where the formula
// has a value there); a corner whose x and y are the same doubles as the corner it shares with the cell before or
// after it in the row, or with the same cell in the row drawn before, takes its value and its serial from there, so
// the painter finds its pixel by the serial. The formula and the projection give the same result for the same
// doubles, so the picture is the same to the byte; only "the same doubles" counts, since the grid position drifts
// within a row.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct TKnownCorner {
    double X = 0.0, Y = 0.0, Z = 0.0;
    bool Known = false;  // the formula has the value Z at (X, Y)
    uint64_t Serial = 0; // the drawing's count of evaluations when this corner's was made
};

using TCellCorners = std::array<TKnownCorner, 4>;

// Rows longer than this are drawn without reuse, so its memory stays small whatever the grid.
inline constexpr std::size_t MaxReusedCells = std::size_t{1} << 16;

struct TCornerReuse {
    std::vector<TCellCorners> Current;  // the row being drawn, by column
    std::vector<TCellCorners> Previous; // the row drawn before it
    TCellCorners Scratch;               // the cell being drawn when nothing is kept
    std::size_t Column = 0;             // the column of the cell being drawn
    bool Active = false;
};

// Keeps the corners of rows of Columns cells from now on; none when Columns is 0.
void StartReusing(TCornerReuse& Reuse, std::size_t Columns);

// The row drawn so far becomes the previous one.
void StartRow(TCornerReuse& Reuse);

// Where the corners of the cell in this column are kept while it is drawn, emptied.
TCellCorners& CellOfColumn(TCornerReuse& Reuse, std::size_t Column);

// Copies into Corner the kept corner at exactly (X, Y) that a neighbour shares with corner Index (0 to 3) of the
// cell being drawn, if there is one.
bool FindSameCorner(const TCornerReuse& Reuse, int Index, double X, double Y, TKnownCorner& Corner);
