#include "raster/rasterizer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>

#include "raster/color.h"
#include "raster/noise.h"
#include "raster/random.h"

namespace {

// The outline colour. The fill finds a row's ends by it, so any pixel that carries it counts as outline.
constexpr uint8_t MarkerLevel = 254;

bool IsMarker(const uint8_t* pixel)
{
    return pixel[0] == MarkerLevel && pixel[1] == MarkerLevel && pixel[2] == MarkerLevel;
}

void PutPixel(uint8_t* row, int32_t x, uint8_t Red, uint8_t Green, uint8_t Blue)
{
    uint8_t* pixel = row + 3 * static_cast<std::ptrdiff_t>(x);
    pixel[0] = Blue;
    pixel[1] = Green;
    pixel[2] = Red;
}

bool InsidePicture(const TPicture& picture, TPixelPoint p)
{
    return p.X >= 0 && p.X < picture.Width && p.Y >= 0 && p.Y < picture.Height;
}

// A row's span runs from its first to its last marker pixel within the triangle's columns.
struct TSpan {
    int32_t Left = 0;
    int32_t Right = 0;
};

bool FindMarkerSpan(const uint8_t* row, int32_t minX, int32_t maxX, TSpan& span)
{
    int32_t left = minX;
    while (left < maxX && !IsMarker(row + 3 * static_cast<std::ptrdiff_t>(left))) ++left;
    if (!IsMarker(row + 3 * static_cast<std::ptrdiff_t>(left))) return false;
    int32_t right = maxX;
    while (right > left && !IsMarker(row + 3 * static_cast<std::ptrdiff_t>(right))) --right;
    span = {left, right};
    return true;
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
constexpr int32_t MaxOutlineRows = 1024;

struct TOutline {
    int32_t Top = 0;
    int32_t First[MaxOutlineRows];
    int32_t Last[MaxOutlineRows];
};

void TraceOutline(TOutline& outline, int32_t minY, int32_t maxY, TPixelPoint A, TPixelPoint B, TPixelPoint C)
{
    outline.Top = minY;
    std::fill_n(outline.First, maxY - minY + 1, INT32_MAX);
    std::fill_n(outline.Last, maxY - minY + 1, INT32_MIN);
    const auto widen = [&outline](int32_t x, int32_t y) {
        int32_t& first = outline.First[y - outline.Top];
        int32_t& last = outline.Last[y - outline.Top];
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

constexpr TLineMasks LineMasks = MakeLineMasks();

// The pixels of the segment A-B within the box whose top left pixel is (boxX, boxY).
uint64_t LineMask(TPixelPoint A, TPixelPoint B, int32_t boxX, int32_t boxY)
{
    if (B.X < A.X) std::swap(A, B);
    const uint64_t mask = LineMasks.Mask[B.X - A.X][B.Y - A.Y + SmallBox - 1];
    return mask << (8 * (std::min(A.Y, B.Y) - boxY) + (A.X - boxX));
}

void OutlineFromMasks(TOutline& outline, int32_t minX, int32_t minY, int32_t maxY, TPixelPoint A, TPixelPoint B,
                      TPixelPoint C)
{
    const uint64_t pixels = LineMask(A, B, minX, minY) | LineMask(B, C, minX, minY) | LineMask(A, C, minX, minY);
    outline.Top = minY;
    for (int32_t row = 0; row <= maxY - minY; ++row) {
        const auto bits = static_cast<uint32_t>((pixels >> (8 * row)) & 0xFF);
        outline.First[row] = minX + std::countr_zero(bits);
        outline.Last[row] = minX + 31 - std::countl_zero(bits);
    }
}

// A row's span with the outline known without drawing it: marker pixels that earlier drawing left outside the
// outline, within the triangle's columns, widen it as the outline's own pixels would.
TSpan OutlineSpan(const uint8_t* row, int32_t minX, int32_t maxX, int32_t first, int32_t last)
{
    int32_t left = minX;
    while (left < first && !IsMarker(row + 3 * static_cast<std::ptrdiff_t>(left))) ++left;
    int32_t right = maxX;
    while (right > last && !IsMarker(row + 3 * static_cast<std::ptrdiff_t>(right))) --right;
    return {left, right};
}

// Fills count pixels from pixel on with the base colour plus noise and returns the advanced generator. Shared
// noise takes one step per pixel and moves all three channels alike; dispersed noise takes three, drawn for red,
// green and blue in that order.
template <bool Dispersed>
uint32_t FillNoisySpan(uint8_t* pixel, int32_t count, TColorRGB base, int64_t amplitude, uint32_t state)
{
    const int64_t red = ScaledChannel(base.Red);
    const int64_t green = ScaledChannel(base.Green);
    const int64_t blue = ScaledChannel(base.Blue);
    for (; count > 0; --count, pixel += 3) {
        state = NextRandomState(state);
        if constexpr (Dispersed) {
            const uint8_t redByte = NoisyChannel(red + ScaledNoiseOffset(state, amplitude));
            state = NextRandomState(state);
            const uint8_t greenByte = NoisyChannel(green + ScaledNoiseOffset(state, amplitude));
            state = NextRandomState(state);
            const uint8_t blueByte = NoisyChannel(blue + ScaledNoiseOffset(state, amplitude));
            pixel[0] = blueByte;
            pixel[1] = greenByte;
            pixel[2] = redByte;
        } else {
            const int64_t offset = ScaledNoiseOffset(state, amplitude);
            pixel[0] = NoisyChannel(blue + offset);
            pixel[1] = NoisyChannel(green + offset);
            pixel[2] = NoisyChannel(red + offset);
        }
    }
    return state;
}

} // namespace

// Lines with an end point outside the picture are dropped whole, never clipped.
void DrawLine(TPicture& Picture, TPixelPoint A, TPixelPoint B, uint8_t Red, uint8_t Green, uint8_t Blue)
{
    if (!InsidePicture(Picture, A) || !InsidePicture(Picture, B)) return;
    int32_t rowY = -1;
    uint8_t* row = nullptr;
    WalkLine(A, B, [&](int32_t x, int32_t y) {
        if (y != rowY) {
            rowY = y;
            row = Picture.Row(rowY);
        }
        PutPixel(row, x, Red, Green, Blue);
    });
}

// Triangles not wholly inside the picture are dropped before the generator is touched. The outline is drawn in
// the marker colour and each row is then filled from its first to its last marker pixel, over the outline and
// over whatever earlier triangles left there. The fill paints over every outline pixel, so a triangle of up to
// MaxOutlineRows rows only traces its outline instead of drawing it, with the same result.
void FillTriangle(TPicture& Picture, uint32_t& Generator, TPixelPoint A, TPixelPoint B, TPixelPoint C, uint8_t Red,
                  uint8_t Green, uint8_t Blue, uint8_t Rough, bool Disp)
{
    const int64_t amplitude = NoiseAmplitude(Rough);
    const int32_t minX = std::min({A.X, B.X, C.X});
    const int32_t maxX = std::max({A.X, B.X, C.X});
    const int32_t minY = std::min({A.Y, B.Y, C.Y});
    const int32_t maxY = std::max({A.Y, B.Y, C.Y});
    if (minX < 0 || maxX >= Picture.Width || minY < 0 || maxY >= Picture.Height) return;

    const bool traced = maxY - minY < MaxOutlineRows;
    TOutline outline;
    if (maxX - minX < SmallBox && maxY - minY < SmallBox) {
        OutlineFromMasks(outline, minX, minY, maxY, A, B, C);
    } else if (traced) {
        TraceOutline(outline, minY, maxY, A, B, C);
    } else {
        DrawLine(Picture, A, B, MarkerLevel, MarkerLevel, MarkerLevel);
        DrawLine(Picture, B, C, MarkerLevel, MarkerLevel, MarkerLevel);
        DrawLine(Picture, A, C, MarkerLevel, MarkerLevel, MarkerLevel);
    }

    const TColorRGB base{Red, Green, Blue};
    uint32_t state = Generator;
    for (int32_t y = minY; y <= maxY; ++y) {
        uint8_t* row = Picture.Row(y);
        TSpan span;
        if (traced) span = OutlineSpan(row, minX, maxX, outline.First[y - minY], outline.Last[y - minY]);
        else if (!FindMarkerSpan(row, minX, maxX, span)) continue;
        uint8_t* first = row + 3 * static_cast<std::ptrdiff_t>(span.Left);
        const int32_t count = span.Right - span.Left + 1;
        state = Disp ? FillNoisySpan<true>(first, count, base, amplitude, state)
                     : FillNoisySpan<false>(first, count, base, amplitude, state);
    }
    Generator = state;
}
