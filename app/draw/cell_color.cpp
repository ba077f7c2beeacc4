/*
 * Colours a cell from its first three corners: CellLight decides the visible side and its light,
 * and Shade scales each byte of that side's colour. The second CellColor feeds the first from the
 * drawing state.
 */
#include "app/draw/cell_color.h"

#include <cmath>

#include "app/draw/cell_light.h"
#include "base/float_faults.h"
#include "geometry/vector_ops.h"

namespace {

uint8_t Shade(uint8_t channel, double cosLight)
{
    // A lit rear side has a negative cosine, hence the absolute value: -0.5 on 255 gives 127.5,
    // stored as 127.
    return static_cast<uint8_t>(TruncToInt32(std::fabs(static_cast<long double>(cosLight)) * channel));
}

} // namespace

TColorRGB CellColor(TPoint3D Corner0, TPoint3D Corner1, TPoint3D Corner2, TPoint3D Eye, TPoint3D Light,
                    double LightNorm)
{
    const TCellLight light = CellLight(Corner0, Corner1, Corner2, Eye, Light, LightNorm);
    if (!light.Lit) return TColorRGB{0, 0, 0};
    const TColorRGB base = light.Front ? FrontColor : RearColor;
    return TColorRGB{Shade(base.Red, light.CosLight), Shade(base.Green, light.CosLight),
                     Shade(base.Blue, light.CosLight)};
}

TColorRGB CellColor(const TDraw3D& draw)
{
    return CellColor(draw.Corner[0], draw.Corner[1], draw.Corner[2], draw.ProjCenter, draw.LightDir,
                     Norm(draw.LightDir));
}
