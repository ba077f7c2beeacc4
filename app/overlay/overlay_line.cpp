#include "app/overlay/overlay_line.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

// The walk's k-th pixel (k = 0 .. Major) is Major steps along the major axis and j_k = floor((2 Minor k + Major -
// 1) / (2 Major)) along the minor one, which is what the error term's steps give: so the walk can start at the
// first pixel inside the picture instead of at the end point, however far away that lies.
namespace {

// Steps first .. last of the walk, from the given count of minor moves and error term.
template <bool Steep>
void Walk(TPicture& picture, TPixelPoint a, int64_t stepY, int64_t first, int64_t last, int64_t moves, int64_t error,
          int64_t minor, int64_t major, TColorRGB color)
{
    for (int64_t k = first; k <= last; ++k) {
        const int64_t x = Steep ? a.X + moves : a.X + k;
        const int64_t y = Steep ? a.Y + stepY * k : a.Y + stepY * moves;
        if (Steep ? (x >= 0 && x < picture.Width) : (y >= 0 && y < picture.Height)) {
            uint8_t* pixel = picture.Row(static_cast<int32_t>(y)) + 3 * x;
            pixel[0] = color.Blue;
            pixel[1] = color.Green;
            pixel[2] = color.Red;
        }
        const bool move = error > 0;
        moves += move;
        error += move ? 2 * (minor - major) : 2 * minor;
    }
}

void DrawThinLine(TPicture& Picture, TPixelPoint A, TPixelPoint B, TColorRGB Color)
{
    if (B.X < A.X || (B.X == A.X && B.Y < A.Y)) std::swap(A, B);
    const int64_t dx = static_cast<int64_t>(B.X) - A.X;
    const int64_t dy = static_cast<int64_t>(B.Y) - A.Y;
    const int64_t stepY = dy < 0 ? -1 : 1;
    const bool steep = std::llabs(dy) > dx;
    const int64_t major = steep ? std::llabs(dy) : dx;
    const int64_t minor = steep ? dx : std::llabs(dy);

    // The steps whose major coordinate lies in the picture.
    int64_t first = 0, last = major;
    if (steep) {
        const int64_t top = stepY > 0 ? -static_cast<int64_t>(A.Y) : A.Y - (Picture.Height - 1);
        first = std::max(first, top);
        last = std::min(last, top + Picture.Height - 1);
    } else {
        first = std::max<int64_t>(first, -static_cast<int64_t>(A.X));
        last = std::min<int64_t>(last, Picture.Width - 1 - static_cast<int64_t>(A.X));
    }
    if (first > last) return;

    const int64_t moves = major == 0 ? 0 : (2 * minor * first + major - 1) / (2 * major);
    const int64_t error = 2 * minor * (first + 1) - major - 2 * major * moves;
    if (steep) Walk<true>(Picture, A, stepY, first, last, moves, error, minor, major, Color);
    else Walk<false>(Picture, A, stepY, first, last, moves, error, minor, major, Color);
}

} // namespace

void DrawOverlayLine(TPicture& Picture, TPixelPoint A, TPixelPoint B, TColorRGB Color, int32_t Width)
{
    const bool steep = std::llabs(static_cast<int64_t>(B.Y) - A.Y) > std::llabs(static_cast<int64_t>(B.X) - A.X);
    for (int32_t offset = -(Width - 1) / 2; offset <= Width / 2; ++offset) {
        const int32_t dx = steep ? offset : 0, dy = steep ? 0 : offset;
        DrawThinLine(Picture, {A.X + dx, A.Y + dy}, {B.X + dx, B.Y + dy}, Color);
    }
}
