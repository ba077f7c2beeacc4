#pragma once
// The colour maps as the build makes them from data/palettes.tsv (app/draw/palette_table.cmake), in the file's order.

#include <cstddef>

#include "app/draw/palette.h"

extern const std::size_t PaletteCount;
extern const TPalette PaletteTable[];
