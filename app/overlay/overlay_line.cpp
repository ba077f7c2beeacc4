#include "app/overlay/overlay_line.h"

#include <cstdlib>
#include <utility>

void DrawOverlayLine(TPicture& Picture, TPixelPoint A, TPixelPoint B, TColorRGB Color)
{
    if (B.X < A.X || (B.X == A.X && B.Y < A.Y)) std::swap(A, B);
    const int64_t dx = static_cast<int64_t>(B.X) - A.X;
    const int64_t dy = static_cast<int64_t>(B.Y) - A.Y;
    const int64_t stepY = dy < 0 ? -1 : 1;
    const bool steep = std::llabs(dy) > dx;
    const int64_t major = steep ? std::llabs(dy) : dx;
    const int64_t minor = steep ? dx : std::llabs(dy);
    int64_t x = A.X;
    int64_t y = A.Y;
    int64_t error = 2 * minor - major;
    for (int64_t k = 0;; ++k) {
        if (x >= 0 && x < Picture.Width && y >= 0 && y < Picture.Height) {
            uint8_t* pixel = Picture.Row(static_cast<int32_t>(y)) + 3 * x;
            pixel[0] = Color.Blue;
            pixel[1] = Color.Green;
            pixel[2] = Color.Red;
        }
        if (k == major) break;
        const bool moveMinor = error > 0;
        error += moveMinor ? 2 * (minor - major) : 2 * minor;
        if (steep) {
            y += stepY;
            x += moveMinor ? 1 : 0;
        } else {
            x += 1;
            y += moveMinor ? stepY : 0;
        }
    }
}
