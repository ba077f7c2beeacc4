#pragma once
// Where a triangle's outline lies on each of its rows, as the noisy fill finds it: the lines that join its corners,
// walked pixel by pixel, and the colour the fill knows outline pixels by.

#include <algorithm>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "raster/pixel_point.h"

// The outline colour. The fill finds a row's ends by it, so any pixel that carries it counts as outline.
inline constexpr uint8_t MarkerLevel = 254;

inline bool IsMarker(const uint8_t* pixel)
{
    return pixel[0] == MarkerLevel && pixel[1] == MarkerLevel && pixel[2] == MarkerLevel;
}

// The pixels of the segment A-B, each passed to visit(x, y): an integer Bresenham walk from the left end point.
// The minor coordinate moves only when the error term is strictly positive, so at an exact tie the pixel stays
// on the side of the left end point; since both argument orders walk from the same end, a line covers the same
// pixels whichever way it is asked for.
constexpr int32_t Magnitude(int32_t v) { return v < 0 ? -v : v; }

template <typename Visit>
constexpr void WalkLine(TPixelPoint A, TPixelPoint B, Visit visit)
{
    if (B.X < A.X) std::swap(A, B);
    const int32_t dx = B.X - A.X;
    const int32_t dy = B.Y - A.Y;
    const int32_t stepY = dy < 0 ? -1 : 1;
    // Steep lines walk along y; all others, diagonals included, along x.
    const bool steep = Magnitude(dy) > dx;
    const int32_t major = steep ? Magnitude(dy) : dx;
    const int32_t minor = steep ? dx : Magnitude(dy);

    int32_t x = A.X;
    int32_t y = A.Y;
    visit(x, y);
    int32_t error = 2 * minor - major;
    for (int32_t k = 0; k < major; ++k) {
        const bool moveMinor = error > 0;
        error += moveMinor ? 2 * (minor - major) : 2 * minor;
        if (steep) {
            y += stepY;
            x += moveMinor ? 1 : 0;
        } else {
            x += 1;
            y += moveMinor ? stepY : 0;
        }
        visit(x, y);
    }
}

// Where the outline of a triangle lies on each of its rows: the first and last column that its three lines set
// there. Every row of the triangle has some, as one of the lines joins its top and bottom corners.
// First and Last hold a place for each row from minY to maxY.
inline void TraceOutline(int32_t* First, int32_t* Last, int32_t minY, int32_t maxY, TPixelPoint A, TPixelPoint B,
                         TPixelPoint C)
{
    std::fill_n(First, maxY - minY + 1, INT32_MAX);
    std::fill_n(Last, maxY - minY + 1, INT32_MIN);
    const auto widen = [First, Last, minY](int32_t x, int32_t y) {
        int32_t& first = First[y - minY];
        int32_t& last = Last[y - minY];
        first = std::min(first, x);
        last = std::max(last, x);
    };
    WalkLine(A, B, widen);
    WalkLine(B, C, widen);
    WalkLine(A, C, widen);
}

// A triangle whose box fits in SmallBox x SmallBox pixels keeps its outline as one 64-bit mask, row r of the box
// in bits 8r to 8r + 7. A line's pixels depend only on how far its right end lies from its left one, so a table
// made by the same walk holds every short line, with its own box at the origin.
constexpr int32_t SmallBox = 8;

struct TLineMasks {
    uint64_t Mask[SmallBox][2 * SmallBox - 1]; // by dx, then dy + SmallBox - 1
};

constexpr TLineMasks MakeLineMasks()
{
    TLineMasks table{};
    for (int32_t dx = 0; dx < SmallBox; ++dx) {
        for (int32_t dy = 1 - SmallBox; dy < SmallBox; ++dy) {
            const int32_t top = dy < 0 ? -dy : 0;
            uint64_t mask = 0;
            WalkLine({0, top}, {dx, top + dy}, [&mask](int32_t x, int32_t y) { mask |= uint64_t{1} << (8 * y + x); });
            table.Mask[dx][dy + SmallBox - 1] = mask;
        }
    }
    return table;
}

inline constexpr TLineMasks LineMasks = MakeLineMasks();

// The pixels of the segment A-B within the box whose top left pixel is (boxX, boxY).
inline uint64_t LineMask(TPixelPoint A, TPixelPoint B, int32_t boxX, int32_t boxY)
{
    if (B.X < A.X) std::swap(A, B);
    const uint64_t mask = LineMasks.Mask[B.X - A.X][B.Y - A.Y + SmallBox - 1];
    return mask << (8 * (std::min(A.Y, B.Y) - boxY) + (A.X - boxX));
}

inline void OutlineFromMasks(int32_t* First, int32_t* Last, int32_t minX, int32_t minY, int32_t maxY, TPixelPoint A,
                             TPixelPoint B, TPixelPoint C)
{
    const uint64_t pixels = LineMask(A, B, minX, minY) | LineMask(B, C, minX, minY) | LineMask(A, C, minX, minY);
    for (int32_t row = 0; row <= maxY - minY; ++row) {
        const auto bits = static_cast<uint32_t>((pixels >> (8 * row)) & 0xFF);
        First[row] = minX + std::countr_zero(bits);
        Last[row] = minX + 31 - std::countl_zero(bits);
    }
}

// The outline of the triangle whose box is minX..maxX by minY..maxY, by whichever way fits its box.
inline void OutlineOfTriangle(int32_t* First, int32_t* Last, int32_t minX, int32_t maxX, int32_t minY, int32_t maxY,
                              TPixelPoint A, TPixelPoint B, TPixelPoint C)
{
    if (maxX - minX < SmallBox && maxY - minY < SmallBox) OutlineFromMasks(First, Last, minX, minY, maxY, A, B, C);
    else TraceOutline(First, Last, minY, maxY, A, B, C);
}
