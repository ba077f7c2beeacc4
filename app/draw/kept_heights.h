#pragma once
// The heights a pass over the cells found, kept by the corners' places in the grid for the drawing that follows
// it, so that the drawing need not ask the formula again. A corner is taken from here only where the drawing asks
// at the very doubles the pass asked at; anywhere else, and where the pass found no height, the source behind is
// asked, so the drawing is the same with or without what is kept. Memory stays bounded whatever the grid: the
// corners beyond MaxKeptCorners (from the lowest row up) are not kept.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <memory>

#include "app/draw/corner_heights.h"
#include "app/draw/drawing_options.h"

inline constexpr std::size_t MaxKeptCorners = std::size_t{1} << 19; // 16 MiB

struct TKeptCorner {
    double X = 0.0, Y = 0.0, Z = 0.0;
    bool Kept = false;
};

struct TKeptHeights {
    int64_t Columns = 0;              // corners (I, J) with I < Columns are kept, at J * Columns + I
    std::vector<TKeptCorner> Corners; // empty: nothing kept
};

// The heights a pass found before the drawing it was made for: their span and the corners kept, which the
// drawing takes in place of its own pass (a fit that measured them first hands them over).
struct TKnownHeights {
    THeightSpan Span;
    std::shared_ptr<const TKeptHeights> Kept;
};

// Room for the corners of a grid of Columns x Rows corners, as far as MaxKeptCorners allows.
void StartKeeping(TKeptHeights& Kept, std::size_t Columns, std::size_t Rows);

// Asks Behind and keeps each height it gives into Kept (the first one asked for at each place).
struct TKeepingHeights {
    TKeptHeights* Kept = nullptr;
    THeightSource Behind;
};
THeightSource KeepingHeightSource(TKeepingHeights& Keeping);

// Takes the height kept at the corner's place when it was found at the same doubles, else asks Behind.
struct TTakingKeptHeights {
    const TKeptHeights* Kept = nullptr;
    THeightSource Behind;
};
THeightSource TakingKeptHeightSource(TTakingKeptHeights& Taking);
