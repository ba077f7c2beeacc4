/*
 * Cuts a triangle of the surface at one height, testing its three edges in turn and interpolating
 * along those whose ends lie on different sides.
 */
#include "app/draw/contour_segment.h"

#include "base/float_faults.h"

namespace {

TPoint3D Crossing(const TPoint3D& from, const TPoint3D& to, double c)
{
    // Never divides by zero, since the caller passes only edges with ends on different sides of
    // the level. From z 1 to z 3 at level 2, t is 0.5.
    const long double t = (static_cast<long double>(c) - from.z) / (static_cast<long double>(to.z) - from.z);
    const auto along = [t](double a, double b) { return StoreDouble(a + t * (static_cast<long double>(b) - a)); };
    return {along(from.x, to.x), along(from.y, to.y), along(from.z, to.z)};
}

} // namespace

bool CrossTriangle(const TPoint3D& P0, const TPoint3D& P1, const TPoint3D& P2, double C, TPoint3D& A, TPoint3D& B)
{
    const TPoint3D* corners[3] = {&P0, &P1, &P2};
    TPoint3D* ends[2] = {&A, &B};
    int found = 0;
    for (int i = 0; i < 3; ++i) {
        const TPoint3D& from = *corners[i];
        const TPoint3D& to = *corners[(i + 1) % 3];
        // Round a closed triangle the side changes twice or not at all, so the two slots of ends
        // suffice. Heights 0, 2, 2 at level 2 cross on P0→P1 and P2→P0.
        if ((from.z >= C) == (to.z >= C)) continue;
        *ends[found++] = Crossing(from, to, C);
    }
    return found == 2;
}
