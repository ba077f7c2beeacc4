#pragma once
// A grid written as a matrix of text that the reader takes back to the same doubles: an x row behind an empty
// corner, then a row for every y, its y first; commas between, each number in the shortest form that reads back
// to the same double, "nan" for a missing height.

#include <string>

#include "app/data/data_grid.h"

std::string MatrixText(const TDataGrid& Grid);
