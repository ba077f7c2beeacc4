#include "app/draw/cell_color.h"

#include <cmath>

#include "base/float_faults.h"
#include "geometry/vector_ops.h"

namespace {

uint8_t Shade(uint8_t channel, double cosLight)
{
    return static_cast<uint8_t>(TruncToInt32(std::fabs(static_cast<long double>(cosLight)) * channel));
}

} // namespace

TColorRGB CellColor(TPoint3D Corner0, TPoint3D Corner1, TPoint3D Corner2, TPoint3D Eye, TPoint3D Light,
                    double LightNorm)
{
    const TPoint3D edge1 = VecSub(Corner1, Corner2);
    const TPoint3D edge2 = VecSub(Corner1, Corner0);
    const TPoint3D facetNormal = Cross(edge1, edge2);
    const TPoint3D eyeVec = VecSub(Corner1, Eye);

    // CosAngle(eyeVec, facetNormal) > 0 and CosAngle(facetNormal, Light), with the normal measured once, where
    // and when the first of them measures it.
    const double eyeNorm = Norm(eyeVec);
    bool front = false;
    bool normalMeasured = false;
    double normalNorm = 0.0;
    if (!IsNullLength(eyeNorm)) {
        normalNorm = Norm(facetNormal);
        normalMeasured = true;
        if (!IsNullLength(normalNorm)) front = CosinePositive(Dot(eyeVec, facetNormal), eyeNorm, normalNorm);
    }
    if (!normalMeasured) normalNorm = Norm(facetNormal);
    double cosLight = 0.0;
    if (!IsNullLength(normalNorm) && !IsNullLength(LightNorm))
        cosLight = CosineOf(Dot(facetNormal, Light), normalNorm, LightNorm);

    const bool lit = front ? cosLight > 0 : cosLight < 0;
    if (!lit) return TColorRGB{0, 0, 0};
    const TColorRGB base = front ? FrontColor : RearColor;
    return TColorRGB{Shade(base.Red, cosLight), Shade(base.Green, cosLight), Shade(base.Blue, cosLight)};
}

TColorRGB CellColor(const TDraw3D& draw)
{
    return CellColor(draw.Corner[0], draw.Corner[1], draw.Corner[2], draw.ProjCenter, draw.LightDir,
                     Norm(draw.LightDir));
}
