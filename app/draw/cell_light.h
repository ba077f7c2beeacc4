#pragma once
// How a grid cell meets the eye and the light: which side the eye sees, whether that side is lit, and the cosine
// between the cell's normal and the light. The colour of a cell is made from these and a base colour.

#include "geometry/point3d.h"

struct TCellLight {
    bool Front = false;    // the eye sees the side the normal points to (the side of growing z)
    bool Lit = false;      // the side the eye sees faces the light
    double CosLight = 0.0; // cosine between the normal and the light, 0 for a null normal or light
};

// The light of the cell whose first three corners are Corner0 to Corner2, seen from Eye and lit from the direction
// Light of length LightNorm (Norm(Light)), worked out as the cell's colour has always been: the normal measured once,
// where and when the eye's cosine first needs it. Throws FloatFault.
TCellLight CellLight(TPoint3D Corner0, TPoint3D Corner1, TPoint3D Corner2, TPoint3D Eye, TPoint3D Light,
                     double LightNorm);
