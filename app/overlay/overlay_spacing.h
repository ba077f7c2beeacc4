#pragma once
// The overlay's distances in pixels, all following the size of its numbers.

#include <algorithm>
#include <cstdint>

struct TOverlaySpacing {
    int32_t TickLength; // a tick mark, outwards from its edge
    int32_t Gap;        // between a tick mark and its number, or a number and a name
    int32_t Clearance;  // the least room between two texts, or a text and the box
    int32_t Margin;     // from the picture's edge to the title and the colour bar's numbers
    int32_t LineWidth;  // of the box, the ticks and the bar's frame
};

constexpr TOverlaySpacing SpacingFor(int32_t NumberSize)
{
    return {std::max(3, NumberSize / 3), std::max(2, NumberSize / 4), std::max(2, NumberSize / 6),
            std::max(3, NumberSize / 2), std::max(1, (NumberSize + 8) / 16)};
}
