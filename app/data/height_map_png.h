#pragma once
// A grey PNG as a height map: every pixel a height, z = value / maximum (255 or 65535) times a scale. Columns are
// x from 0 and the picture's rows y from its bottom, so the surface seen from above is the picture, not its mirror.

#include <cstdint>
#include <optional>
#include <span>

#include "app/data/data_grid.h"

// Whether the bytes begin as a PNG file does.
bool LooksLikePng(std::span<const uint8_t> Bytes);

// Only 8- and 16-bit grey without alpha is a height map; a picture of another kind is refused, as is one beyond
// MaxDataSide a side or MaxDataNumbers pixels. Empty when Grid holds the heights.
std::optional<TDataProblem> ReadHeightMapPng(std::span<const uint8_t> Bytes, double Scale, TDataGrid& Grid);
