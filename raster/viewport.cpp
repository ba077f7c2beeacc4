/*
 * Derives a window's scales and shifts and applies them to single coordinates, computing in long
 * double before rounding.
 */
#include "raster/viewport.h"

#include "base/float_faults.h"

void SetViewport(int32_t Width, int32_t Height, double X1, double X2, double Y1, double Y2, double& ScaleX,
                 double& ScaleY, double& ShiftX, double& ShiftY)
{
    const long double width = Width;
    const long double height = Height;
    ScaleX = StoreDouble(CheckedDivide(width, static_cast<long double>(X2) - X1));
    ScaleY = StoreDouble(CheckedDivide(height, static_cast<long double>(Y2) - Y1));
    // Uses the scale just stored: Width 400 with X1 = -2 and X2 = 2 gives scale 100 and shift 200,
    // so u = 2 maps to 400, one past the last column.
    ShiftX = StoreDouble(-static_cast<long double>(X1) * ScaleX);
    ShiftY = StoreDouble(static_cast<long double>(Y2) * ScaleY);
}

int32_t ToPixelX(double ScaleX, double ShiftX, double U)
{
    return RoundToInt32(static_cast<long double>(ScaleX) * U + ShiftX);
}

// v grows upwards while rows grow downwards.
int32_t ToPixelY(double ScaleY, double ShiftY, double V)
{
    return RoundToInt32(static_cast<long double>(ShiftY) - static_cast<long double>(ScaleY) * V);
}
