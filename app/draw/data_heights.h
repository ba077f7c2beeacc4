#pragma once
// Data as the source of a drawing's heights: corner (I, J) of the grid of cells is the data's column I and row J,
// at the data's own x and y; a missing height is a hole whatever the drawing options say.

#include <cstdint>
#include <string>

#include "app/data/data_grid.h"

// The height at corner (I, J) of Data's grid (a TDataGrid, only read), at its X[I] and Y[J]: true with Z, or false for
// a missing height with Message "-", as a formula without a value there leaves it. X and Y, where the walk stands, are
// the data's own.
bool DataHeightAt(void* Data, int64_t I, int64_t J, double X, double Y, double& Z, std::string& Message);

// Where the walk stands at corner (I, J): the data's own x and y, never stepped.
inline void DataCornerPlace(const TDataGrid& Data, std::size_t I, std::size_t J, double& X, double& Y)
{
    X = Data.X[I];
    Y = Data.Y[J];
}
