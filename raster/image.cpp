// The picture buffer and the mapping from picture-plane coordinates to pixels.

#include "app/draw3d.h"
#include "app/float_faults.h"

namespace {

// Rows start on 4-byte boundaries, as a 24-bit device-independent bitmap lays them out.
std::ptrdiff_t RowStride(int32_t width)
{
    const std::ptrdiff_t packed = 3 * static_cast<std::ptrdiff_t>(width);
    return (packed + 3) & ~static_cast<std::ptrdiff_t>(3);
}

} // namespace

void TDraw3D::PrepareImage(int32_t W, int32_t H)
{
    // The picture is sized once at start-up and never moves afterwards; a new picture starts white.
    Picture.Width = W;
    Picture.Height = H;
    Picture.Stride = RowStride(W);
    Picture.Bytes.assign(static_cast<std::size_t>(Picture.Stride) * static_cast<std::size_t>(H), 255);
}

void TDraw3D::ClearImage(uint8_t Red, uint8_t Green, uint8_t Blue)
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

// Each field is stored before the next step reads it, so a fault in a later step leaves the earlier fields new
// and the later ones as they were.
void TDraw3D::SetViewport(double X1, double X2, double Y1, double Y2)
{
    const long double width = Picture.Width;
    const long double height = Picture.Height;
    ScaleX = StoreDouble(CheckedDivide(width, static_cast<long double>(X2) - X1));
    ScaleY = StoreDouble(CheckedDivide(height, static_cast<long double>(Y2) - Y1));
    ShiftX = StoreDouble(-static_cast<long double>(X1) * ScaleX);
    ShiftY = StoreDouble(static_cast<long double>(Y2) * ScaleY);
}

int32_t TDraw3D::ToPixelX(double U) const
{
    return RoundToInt32(static_cast<long double>(ScaleX) * U + ShiftX);
}

// v grows upwards while rows grow downwards.
int32_t TDraw3D::ToPixelY(double V) const
{
    return RoundToInt32(static_cast<long double>(ShiftY) - static_cast<long double>(ScaleY) * V);
}
