/*
 * Checks DrawOverlayLine byte for byte against a plain integer line walk on random pictures of 1
 * to 60 pixels a side. The reference walks the whole line and skips the pixels outside, so
 * clipping cannot shift its visible part. Each line is then drawn again with its ends exchanged
 * and must give the same bytes.
 */
#include "app/overlay/overlay_line.h"

#include <cstdlib>
#include <utility>

#include <gtest/gtest.h>

#include "tests/overlay/view_maker.h"

namespace {

// The plain walk from the first end point, pixel by pixel, as the rasterizer's lines are drawn.
void ReferenceLine(TPicture& picture, TPixelPoint a, TPixelPoint b, TColorRGB color)
{
    // The order of the ends must not matter, yet a tie (error 0) stays on the old row, which
    // depends on the direction. From (0,0) to (4,2) the walk sets (1,0) and (3,1); begun at (4,2)
    // it would set (3,2) and (1,1).
    if (b.X < a.X || (b.X == a.X && b.Y < a.Y)) std::swap(a, b);
    const int64_t dx = b.X - a.X, dy = b.Y - a.Y;
    const int64_t stepY = dy < 0 ? -1 : 1;
    const bool steep = std::llabs(dy) > dx;
    const int64_t major = steep ? std::llabs(dy) : dx, minor = steep ? dx : std::llabs(dy);
    int64_t x = a.X, y = a.Y, error = 2 * minor - major;
    for (int64_t k = 0;; ++k) {
        if (x >= 0 && x < picture.Width && y >= 0 && y < picture.Height) {
            uint8_t* p = picture.Row(static_cast<int32_t>(y)) + 3 * x;
            p[0] = color.Blue;
            p[1] = color.Green;
            p[2] = color.Red;
        }
        if (k == major) break;
        const bool move = error > 0;
        error += move ? 2 * (minor - major) : 2 * minor;
        if (steep) {
            y += stepY;
            x += move ? 1 : 0;
        } else {
            x += 1;
            y += move ? stepY : 0;
        }
    }
}

TEST(OverlayLine, SamePixelsAsThePlainWalkFromAnywhere)
{
    TTestRandom random;
    const TColorRGB color{10, 20, 30};
    for (int i = 0; i < 3000; ++i) {
        TPicture expected, drawn;
        const auto w = static_cast<int32_t>(random.Between(1, 60)), h = static_cast<int32_t>(random.Between(1, 60));
        PreparePicture(expected, w, h);
        PreparePicture(drawn, w, h);
        // Every third line may end up to 3000 pixels away, far outside the picture, to try
        // clipping on long lines.
        const double reach = i % 3 == 0 ? 3000 : 90;
        const TPixelPoint a{static_cast<int32_t>(random.Between(-reach, reach)),
                            static_cast<int32_t>(random.Between(-reach, reach))};
        TPixelPoint b{static_cast<int32_t>(random.Between(-reach, reach)),
                      static_cast<int32_t>(random.Between(-reach, reach))};
        if (i % 7 == 0) b.X = a.X;  // vertical
        if (i % 11 == 0) b.Y = a.Y; // horizontal
        // With equal ends major is 0 and the reference stops after one pixel.
        if (i % 13 == 0) b = a;     // a point
        ReferenceLine(expected, a, b, color);
        DrawOverlayLine(drawn, a, b, color);
        ASSERT_EQ(drawn.Bytes, expected.Bytes)
            << a.X << "," << a.Y << " - " << b.X << "," << b.Y << " on " << w << "x" << h;
        TPicture reversed;
        PreparePicture(reversed, w, h);
        DrawOverlayLine(reversed, b, a, color);
        ASSERT_EQ(reversed.Bytes, expected.Bytes);
    }
}

} // namespace
