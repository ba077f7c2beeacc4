/*
 * Scales and then shifts each coordinate of a corner on its own.
 */
#include "app/draw/corner_placement.h"

#include "base/float_faults.h"

namespace {

double Moved(double value, double scale, double offset)
{
    // Rounds to a double only once, at the end: value 3, scale 2 and offset 1 give 7.
    return StoreDouble(static_cast<long double>(value) * scale + offset);
}

} // namespace

TPoint3D MovedCorner(const TCornerPlacement& Placement, TPoint3D Corner)
{
    const TCornerPlacement& p = Placement;
    return {Moved(Corner.x, p.Scale.x, p.Offset.x), Moved(Corner.y, p.Scale.y, p.Offset.y),
            Moved(Corner.z, p.Scale.z, p.Offset.z)};
}
