#include "raster/rasterizer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>

#include "raster/color.h"
#include "raster/noisy_span.h"
#include "raster/random.h"
#include "raster/triangle_outline.h"

namespace {

// A triangle of up to this many rows keeps its outline on the stack.
constexpr int32_t MaxOutlineRows = 1024;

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
    int32_t firsts[MaxOutlineRows];
    int32_t lasts[MaxOutlineRows];
    if (traced) {
        OutlineOfTriangle(firsts, lasts, minX, maxX, minY, maxY, A, B, C);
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
        if (traced) span = OutlineSpan(row, minX, maxX, firsts[y - minY], lasts[y - minY]);
        else if (!FindMarkerSpan(row, minX, maxX, span)) continue;
        uint8_t* first = row + 3 * static_cast<std::ptrdiff_t>(span.Left);
        state = FillNoisySpan(Disp, first, span.Right - span.Left + 1, base, amplitude, state);
    }
    Generator = state;
}
