#include "app/draw/cell_light.h"

#include "geometry/vector_ops.h"

TCellLight CellLight(TPoint3D Corner0, TPoint3D Corner1, TPoint3D Corner2, TPoint3D Eye, TPoint3D Light,
                     double LightNorm)
{
    const TPoint3D edge1 = VecSub(Corner1, Corner2);
    const TPoint3D edge2 = VecSub(Corner1, Corner0);
    const TPoint3D facetNormal = Cross(edge1, edge2);
    const TPoint3D eyeVec = VecSub(Corner1, Eye);

    // CosAngle(eyeVec, facetNormal) > 0 and CosAngle(facetNormal, Light), with the normal measured once, so the
    // faults come in the order the two full cosines would raise them.
    const double eyeNorm = Norm(eyeVec);
    TCellLight light;
    bool normalMeasured = false;
    double normalNorm = 0.0;
    if (!IsNullLength(eyeNorm)) {
        normalNorm = Norm(facetNormal);
        normalMeasured = true;
        if (!IsNullLength(normalNorm)) light.Front = CosinePositive(Dot(eyeVec, facetNormal), eyeNorm, normalNorm);
    }
    if (!normalMeasured) normalNorm = Norm(facetNormal);
    if (!IsNullLength(normalNorm) && !IsNullLength(LightNorm))
        light.CosLight = CosineOf(Dot(facetNormal, Light), normalNorm, LightNorm);
    light.Lit = light.Front ? light.CosLight > 0 : light.CosLight < 0;
    return light;
}
