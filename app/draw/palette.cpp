/*
 * Looks colour maps up in the static table.
 */
#include "app/draw/palette.h"

#include "app/draw/palette_table.h"

std::span<const TPalette> Palettes() { return {PaletteTable, PaletteCount}; }

const TPalette* FindPalette(std::string_view Name)
{
    // By reference, so the returned pointer outlives the loop.
    for (const TPalette& palette : Palettes())
        if (palette.Name == Name) return &palette;
    return nullptr;
}
