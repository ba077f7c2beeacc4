#pragma once
// Data as the source of a drawing's heights: corner (I, J) of the grid of cells is the data's column I and row J,
// at the data's own x and y (corner_places.h); a missing height is a hole whatever the drawing options say.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/data/data_grid.h"
#include "app/draw/corner_heights.h"
#include "app/draw/corner_places.h"
#include "app/draw/drawing_options.h"

// The height at corner (I, J) of Data's grid (a TDataGrid, only read), at its X[I] and Y[J]: true with Z, or false for
// a missing height with Message "-", as a formula without a value there leaves it. X and Y, where the walk stands, are
// the data's own.
bool DataHeightAt(void* Data, int64_t I, int64_t J, double X, double Y, double& Z, std::string& Message);

// The data's heights as the walk's source, its missing heights holes.
THeightSource DataHeightSource(const TDataGrid& Data);

// The least and greatest height a walk over Data's cells reaches, taken from the data itself: every height of a
// corner that some cell comes to before a missing one, as a cell's corners are taken in turn. Decided false where
// only the walk can tell: a zero at either end, whose sign is that of the zero the walk meets first.
struct TDataSpan {
    bool Decided = false;
    std::optional<THeightSpan> Span; // unset: no corner has a height
};
TDataSpan DataHeightSpan(const TDataGrid& Data);

// Visit(Column, Row) for every corner of Data that a walk over its cells reaches with a height (some cell comes to
// it before a missing one), each corner once, row by row.
void VisitReachedCorners(const TDataGrid& Data, const std::function<void(std::size_t, std::size_t)>& Visit);

// The walk's corners at the data's own x and y, its grid the data's.
inline TCornerPlaces DataCornerPlaces(const TDataGrid& Data) { return {&Data.X, &Data.Y}; }
