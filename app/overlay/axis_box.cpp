/*
 * Turns a box in space into its picture in pixels and picks from it the edges that carry axes.
 * ProjectBox sends the corners through ProjectPoint and builds the hull; AxisEdge and
 * OutwardNormal then read the projected corners without looking at Valid, so the caller tests it
 * first. FaceTowardsEye and EdgeInFront need no projection: they compare the eye with the box in
 * the region's own coordinates. What ties these together is the numbering of BoxCorner and
 * BoxEdge, where bit a of a corner number is its side on axis a.
 */
#include "app/overlay/axis_box.h"

#include <algorithm>
#include <cmath>

#include "base/float_faults.h"
#include "geometry/projection.h"
#include "raster/viewport.h"

namespace {

constexpr double FarAway = 1e6;

double Coordinate(TPoint3D p, int32_t axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

// Positive when the turn from a to b about o goes from +x towards +y, zero when the three are in
// line: (0,0), (1,0), (0,1) give 1. Its size is the length of oa times b's distance from that
// line.
double Cross(const TScreenPoint& o, const TScreenPoint& a, const TScreenPoint& b)
{
    return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
}

// Andrew's monotone chain; on the screen y grows downwards, so "counter-clockwise" is as the numbers say.
std::vector<TScreenPoint> ConvexHull(std::array<TScreenPoint, 8> points)
{
    // The chain needs the points by X and, for equal X, by Y. The array is a copy, so the box
    // keeps its corner numbering.
    std::sort(points.begin(), points.end(),
              [](const TScreenPoint& a, const TScreenPoint& b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); });
    // The first pass leaves at most 8 points and the second adds at most 7, so 16 slots are
    // enough.
    std::vector<TScreenPoint> hull(16);
    std::size_t k = 0;
    // Popping on zero as well drops repeated points and points in the middle of a side.
    for (const TScreenPoint& p : points) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // Keeps the way back from popping the rightmost point, where the first pass ended.
    const std::size_t lower = k + 1;
    for (auto it = points.rbegin() + 1; it != points.rend(); ++it) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], *it) <= 0) --k;
        hull[k++] = *it;
    }
    // The way back ends on the starting point again, which is dropped here.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

// Whether every corner lies on one side of the edge's line (or on it).
bool EdgeOnOutline(const TBoxOnPicture& box, const TBoxEdge& edge)
{
    const TScreenPoint& a = box.Corners[static_cast<std::size_t>(edge.From)];
    const TScreenPoint& b = box.Corners[static_cast<std::size_t>(edge.To)];
    const double length = std::hypot(b.X - a.X, b.Y - a.Y);
    // An edge seen end on has no line to test against.
    if (length < 1e-9) return false;
    // Cross grows with the edge's length, so the tolerance does too; for a corner at (600, 399) it
    // amounts to 1e-6 pixel off the line.
    const double tolerance = 1e-9 * length * (1.0 + std::fabs(a.X) + std::fabs(a.Y));
    bool left = false, right = false;
    for (const TScreenPoint& p : box.Corners) {
        const double side = Cross(a, b, p);
        left = left || side > tolerance;
        right = right || side < -tolerance;
    }
    return !(left && right);
}

} // namespace

bool ProjectPoint(const TOverlayView& View, TPoint3D Point, TScreenPoint& Screen)
{
    TPoint3D P = Point;
    try {
        P = PlacedCorner(View.Placement, Point.x, Point.y, Point.z);
    } catch (const FloatFault&) {
        return false;
    }
    const TPoint3D& s = View.Center;
    const TPoint3D& n = View.Normal;
    // The plane passes through the origin, so this is the way from the eye to it along the normal.
    // The point is in front when its own way has the same sign: with the eye at z = 10 and normal
    // (0,0,1), z = 2 gives -10 x -8 > 0, z = 12 gives -10 x 2 < 0.
    const long double towardsPlane = -(static_cast<long double>(n.x) * s.x + static_cast<long double>(n.y) * s.y +
                                       static_cast<long double>(n.z) * s.z);
    const long double towardsPoint = (static_cast<long double>(P.x) - s.x) * n.x +
                                     (static_cast<long double>(P.y) - s.y) * n.y +
                                     (static_cast<long double>(P.z) - s.z) * n.z;
    if (!(towardsPlane * towardsPoint > 0)) return false;
    try {
        const TPlanePoint q = PlaneCoords(View.AxisU, View.AxisV, CentralProject(View.Center, View.Normal, P));
        const long double x = static_cast<long double>(View.ScaleX) * q.u + View.ShiftX;
        const long double y = static_cast<long double>(View.ShiftY) - static_cast<long double>(View.ScaleY) * q.v;
        // Written as a negated "less than" so that a NaN is refused too.
        if (!(std::fabs(x) < FarAway && std::fabs(y) < FarAway)) return false;
        // X and Y are stored before Pixel is worked out; if that throws, Screen is left half
        // filled, so it is not to be read after false.
        Screen.X = static_cast<double>(x);
        Screen.Y = static_cast<double>(y);
        Screen.Pixel = {ToPixelX(View.ScaleX, View.ShiftX, q.u), ToPixelY(View.ScaleY, View.ShiftY, q.v)};
    } catch (const FloatFault&) {
        return false;
    }
    return true;
}

TPoint3D BoxCorner(const TBoxExtent& Box, int32_t Corner)
{
    return {(Corner & 1) ? Box.X2 : Box.X1, (Corner & 2) ? Box.Y2 : Box.Y1, (Corner & 4) ? Box.Z2 : Box.Z1};
}

// Edge 6 has axis 1 and others 2, so From is 4 and To is 6: along y at X1 and Z2. From has the
// axis's own bit clear and is thus the lower end.
TBoxEdge BoxEdge(int32_t Edge)
{
    const int32_t axis = Edge / 4;
    const int32_t others = Edge % 4; // the two other axes' sides, the lower axis in bit 0
    const int32_t low = axis == 0 ? 1 : 0;
    const int32_t high = axis == 2 ? 1 : 2;
    const int32_t from = ((others & 1) << low) | (((others >> 1) & 1) << high);
    return {axis, from, from | (1 << axis)};
}

bool FaceTowardsEye(const TBoxExtent& Box, TPoint3D Eye, int32_t Axis, int32_t Side)
{
    const double eye = Coordinate(Eye, Axis);
    const double lower = Axis == 0 ? Box.X1 : Axis == 1 ? Box.Y1 : Box.Z1;
    const double upper = Axis == 0 ? Box.X2 : Axis == 1 ? Box.Y2 : Box.Z2;
    // Strict on both sides: an eye level with a face, or between the two, sees neither from
    // outside.
    return Side == 0 ? eye < lower : eye > upper;
}

bool EdgeInFront(const TBoxExtent& Box, TPoint3D Eye, int32_t Edge)
{
    const TBoxEdge edge = BoxEdge(Edge);
    // From's bits on the two other axes name the faces that meet at the edge: edge 6 needs the eye
    // below X1 and above Z2.
    for (int32_t axis = 0; axis < 3; ++axis)
        if (axis != edge.Axis && !FaceTowardsEye(Box, Eye, axis, (edge.From >> axis) & 1)) return false;
    return true;
}

TBoxOnPicture ProjectBox(const TBoxExtent& Box, const TOverlayView& View)
{
    TBoxOnPicture box;
    // The first corner that fails ends the work, with Hull empty and the later corners still at
    // their defaults.
    for (int32_t corner = 0; corner < 8; ++corner)
        if (!ProjectPoint(View, BoxCorner(Box, corner), box.Corners[static_cast<std::size_t>(corner)])) return box;
    box.Hull = ConvexHull(box.Corners);
    box.Valid = true;
    return box;
}

int32_t AxisEdge(const TBoxOnPicture& Box, int32_t Axis)
{
    // The higher score wins. The sum of the ends orders edges as their midpoints would, and y
    // grows downwards, so a larger sum is lower on the picture.
    const auto score = [&](int32_t e) {
        const TBoxEdge edge = BoxEdge(e);
        const TScreenPoint& a = Box.Corners[static_cast<std::size_t>(edge.From)];
        const TScreenPoint& b = Box.Corners[static_cast<std::size_t>(edge.To)];
        return Axis == 2 ? -(a.X + b.X) : a.Y + b.Y;
    };
    int32_t best = -1;
    // The second round runs only when no edge passed the outline test; it accepts any of the four,
    // so an edge is always found. On equal scores the lower number stays.
    for (const bool onlyOutline : {true, false}) {
        for (int32_t e = 4 * Axis; e < 4 * Axis + 4; ++e) {
            if (onlyOutline && !EdgeOnOutline(Box, BoxEdge(e))) continue;
            if (best < 0 || score(e) > score(best)) best = e;
        }
        if (best >= 0) break;
    }
    return best;
}

void OutwardNormal(const TBoxOnPicture& Box, int32_t Edge, double& Nx, double& Ny)
{
    const TBoxEdge edge = BoxEdge(Edge);
    const TScreenPoint& a = Box.Corners[static_cast<std::size_t>(edge.From)];
    const TScreenPoint& b = Box.Corners[static_cast<std::size_t>(edge.To)];
    double mx = 0.0, my = 0.0;
    for (const TScreenPoint& p : Box.Corners) {
        mx += p.X / 8;
        my += p.Y / 8;
    }
    double dx = b.X - a.X, dy = b.Y - a.Y;
    const double length = std::hypot(dx, dy);
    if (length < 1e-9) {
        // An edge seen end on: away from the middle through its point.
        dx = a.X - mx;
        dy = a.Y - my;
        const double away = std::hypot(dx, dy);
        // If the point also coincides with the middle, the direction is straight down.
        Nx = away < 1e-9 ? 0.0 : dx / away;
        Ny = away < 1e-9 ? 1.0 : dy / away;
        return;
    }
    // A quarter turn of the edge gives one of two normals; the sign of its product with the way
    // from the middle to the edge's midpoint tells whether to flip it.
    Nx = -dy / length;
    Ny = dx / length;
    if (Nx * ((a.X + b.X) / 2 - mx) + Ny * ((a.Y + b.Y) / 2 - my) < 0) {
        Nx = -Nx;
        Ny = -Ny;
    }
}

bool RectMeetsPolygon(double Left, double Top, double Right, double Bottom, const std::vector<TScreenPoint>& Polygon)
{
    if (Polygon.empty()) return false;
    // Separating axes: the rectangle's two, then each polygon edge's normal.
    double minX = Polygon[0].X, maxX = minX, minY = Polygon[0].Y, maxY = minY;
    for (const TScreenPoint& p : Polygon) {
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
    }
    // Strict comparisons, so a rectangle that just touches the polygon meets it.
    if (maxX < Left || minX > Right || maxY < Top || minY > Bottom) return false;
    const std::array<TScreenPoint, 4> rect{TScreenPoint{Left, Top, {}}, TScreenPoint{Right, Top, {}},
                                           TScreenPoint{Right, Bottom, {}}, TScreenPoint{Left, Bottom, {}}};
    for (std::size_t i = 0; i < Polygon.size(); ++i) {
        const TScreenPoint& a = Polygon[i];
        const TScreenPoint& b = Polygon[(i + 1) % Polygon.size()];
        // The normal is not scaled to unit length, as both shapes are measured along the same one.
        // For the rectangle 0 .. 10 by 0 .. 10 and the edge (6,18) to (18,6) of a triangle with
        // third corner (18,18), it is (12,12): the rectangle reaches 240, the triangle starts at
        // 288, so they are apart.
        const double nx = a.Y - b.Y, ny = b.X - a.X;
        double polygonLow = 0.0, polygonHigh = 0.0;
        bool first = true;
        for (const TScreenPoint& p : Polygon) {
            const double d = nx * p.X + ny * p.Y;
            polygonLow = first ? d : std::min(polygonLow, d);
            polygonHigh = first ? d : std::max(polygonHigh, d);
            first = false;
        }
        double rectLow = 0.0, rectHigh = 0.0;
        first = true;
        for (const TScreenPoint& p : rect) {
            const double d = nx * p.X + ny * p.Y;
            rectLow = first ? d : std::min(rectLow, d);
            rectHigh = first ? d : std::max(rectHigh, d);
            first = false;
        }
        if (rectHigh < polygonLow || rectLow > polygonHigh) return false;
    }
    return true;
}
