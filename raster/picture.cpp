// The picture buffer.

#include "raster/picture.h"

namespace {

// Rows start on 4-byte boundaries, as a 24-bit device-independent bitmap lays them out.
std::ptrdiff_t RowStride(int32_t width)
{
    const std::ptrdiff_t packed = 3 * static_cast<std::ptrdiff_t>(width);
    return (packed + 3) & ~static_cast<std::ptrdiff_t>(3);
}

} // namespace

void PreparePicture(TPicture& Picture, int32_t W, int32_t H)
{
    // The picture is sized once at start-up and never moves afterwards; a new picture starts white.
    Picture.Width = W;
    Picture.Height = H;
    Picture.Stride = RowStride(W);
    Picture.Bytes.assign(static_cast<std::size_t>(Picture.Stride) * static_cast<std::size_t>(H), 255);
}

void ClearPicture(TPicture& Picture, uint8_t Red, uint8_t Green, uint8_t Blue)
{
    for (int32_t y = 0; y < Picture.Height; ++y) {
        uint8_t* pixel = Picture.Row(y);
        for (int32_t x = 0; x < Picture.Width; ++x, pixel += 3) {
            pixel[0] = Blue;
            pixel[1] = Green;
            pixel[2] = Red;
        }
    }
}
