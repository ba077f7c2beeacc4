/*
 * Maps points axis by axis into a box around the origin and back. BoxPlacement gets a centre and a
 * scale for each axis from PlaceAxis; MovedCorner applies them and UnplacedPoint undoes them. For
 * a span of 2 to 6 and a side of 2, the centre is 4 and the scale 0.5, so 6 goes to 1 and back to
 * 6.
 */
#include "geometry/corner_placement.h"

#include "base/float_faults.h"

namespace {

double Moved(double value, long double centre, long double scale)
{
    return StoreDouble((static_cast<long double>(value) - centre) * scale);
}

double Unmoved(double value, long double centre, long double scale)
{
    return StoreDouble(static_cast<long double>(value) / scale + centre);
}

// High must not lie below Low, or the scale turns negative and mirrors the axis.
void PlaceAxis(TAxisSpan span, double side, long double& centre, long double& scale)
{
    long double extent = static_cast<long double>(span.High) - span.Low;
    if (extent == 0) extent = 1;
    centre = (static_cast<long double>(span.Low) + span.High) / 2;
    scale = side / extent;
}

} // namespace

TCornerPlacement BoxPlacement(TAxisSpan X, TAxisSpan Y, TAxisSpan Z, TPoint3D Shape)
{
    TCornerPlacement placement;
    placement.Moved = true;
    PlaceAxis(X, Shape.x, placement.Centre[0], placement.Scale[0]);
    PlaceAxis(Y, Shape.y, placement.Centre[1], placement.Scale[1]);
    PlaceAxis(Z, Shape.z, placement.Centre[2], placement.Scale[2]);
    return placement;
}

// Does not test Moved; PlacedCorner does so before calling.
TPoint3D MovedCorner(const TCornerPlacement& Placement, TPoint3D Corner)
{
    const TCornerPlacement& p = Placement;
    return {Moved(Corner.x, p.Centre[0], p.Scale[0]), Moved(Corner.y, p.Centre[1], p.Scale[1]),
            Moved(Corner.z, p.Centre[2], p.Scale[2])};
}

TPoint3D UnplacedPoint(const TCornerPlacement& Placement, TPoint3D Placed)
{
    const TCornerPlacement& p = Placement;
    if (!p.Moved) return Placed;
    return {Unmoved(Placed.x, p.Centre[0], p.Scale[0]), Unmoved(Placed.y, p.Centre[1], p.Scale[1]),
            Unmoved(Placed.z, p.Centre[2], p.Scale[2])};
}
