#pragma once
// Colour maps for colouring the surface by height: 256 colours each, entry 0 for the lowest cells and 255 for the
// highest. The maps come from data/palettes.tsv, whose licences LICENSES/colour-maps.txt gives.

#include <array>
#include <span>
#include <string_view>

#include "raster/color.h"

struct TPalette {
    std::string_view Name; // lower case, as the file writes it
    std::array<TColorRGB, 256> Colors;
};

// Every map, in the order of the file: viridis, magma, inferno, plasma, cividis, turbo, gray.
std::span<const TPalette> Palettes();

// The map of that name, written in lower case as in the file ("viridis", not "Viridis"); null when there is none.
const TPalette* FindPalette(std::string_view Name);
