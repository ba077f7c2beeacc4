#pragma once
// Where the walk over the cells puts a corner in x and y before it asks for the corner's height: stepped from the
// function limits as the panel's sweep steps its grid position, the grid then as many cells as the steps reach;
// or at the given x of the corners' columns and y of their rows (a grid of data), the grid then exactly their
// columns and rows, whatever the limits and segments say.

#include <cstddef>
#include <vector>

struct TCornerPlaces {
    // The x of the corners column by column and their y row by row, both rising, two at least; null: stepped.
    const std::vector<double>* X = nullptr;
    const std::vector<double>* Y = nullptr;
};

inline bool PlacesGiven(const TCornerPlaces& Places) { return Places.X != nullptr && Places.Y != nullptr; }

// The cells of a row and the rows of cells of a given grid: one fewer than its corners.
inline std::size_t GivenCells(const TCornerPlaces& Places) { return Places.X->size() - 1; }
inline std::size_t GivenRows(const TCornerPlaces& Places) { return Places.Y->size() - 1; }
