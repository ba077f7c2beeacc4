#pragma once
// A mesh's points and the corners of a cell as the drawing hands them over.

#include <array>

struct TMeshPoint {
    double X = 0.0, Y = 0.0, Z = 0.0;
};

// A corner of a cell: its grid position and the formula's value there, when the formula has one.
struct TMeshCorner {
    double X = 0.0, Y = 0.0, Z = 0.0;
    bool Defined = false; // false: the formula has no value here, and the cell is a hole
};

// The four corners in the drawing's order: (x, y), (x + StepX, y), (x + StepX, y + StepY), (x, y + StepY), each
// with the doubles the grid position had when the drawing evaluated it.
using TMeshCell = std::array<TMeshCorner, 4>;
