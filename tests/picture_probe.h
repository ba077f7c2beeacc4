#pragma once
// Reading pixels back from a picture in the tests.

#include <algorithm>
#include <utility>
#include <vector>

#include "raster/color.h"
#include "raster/picture.h"

using TPixelList = std::vector<std::pair<int32_t, int32_t>>; // (x, y), sorted

struct TBgr {
    uint8_t B, G, R;
    bool operator==(const TBgr&) const = default;
};

inline TBgr PixelAt(const TPicture& picture, int32_t x, int32_t y)
{
    const uint8_t* p = picture.Row(y) + 3 * x;
    return {p[0], p[1], p[2]};
}

inline TPixelList Sorted(TPixelList pixels)
{
    std::sort(pixels.begin(), pixels.end());
    return pixels;
}

// Every pixel whose bytes differ from the background, in (x, y) order.
inline TPixelList PixelsNotOf(const TPicture& picture, TBgr background)
{
    TPixelList found;
    for (int32_t y = 0; y < picture.Height; ++y)
        for (int32_t x = 0; x < picture.Width; ++x)
            if (!(PixelAt(picture, x, y) == background)) found.emplace_back(x, y);
    std::sort(found.begin(), found.end());
    return found;
}

// Whether every pixel of the picture holds the one colour.
inline bool PictureIsAll(const TPicture& picture, TBgr colour)
{
    for (int32_t y = 0; y < picture.Height; ++y)
        for (int32_t x = 0; x < picture.Width; ++x)
            if (!(PixelAt(picture, x, y) == colour)) return false;
    return true;
}

inline bool PictureIsAll(const TPicture& picture, TColorRGB colour)
{
    return PictureIsAll(picture, TBgr{colour.Blue, colour.Green, colour.Red});
}
