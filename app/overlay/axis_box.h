#pragma once
// The box around the drawn surface seen from the eye: its corners on the picture, which of its edges lie behind
// the surface and which in front, and the three edges that carry the axes.

#include <array>
#include <cstdint>
#include <vector>

#include "geometry/corner_placement.h"
#include "geometry/point3d.h"
#include "raster/pixel_point.h"

// The box in space: x and y over the grid's drawn extent, z from the least to the greatest height.
struct TBoxExtent {
    double X1 = 0.0, X2 = 0.0;
    double Y1 = 0.0, Y2 = 0.0;
    double Z1 = 0.0, Z2 = 0.0;
};

// How the drawing maps space onto pixels (the fields of the drawing's corner projection): the eye, the picture
// plane through the origin with its normal and axes, and the pixel mapping of the plane; and where the points of
// the region are placed before they are projected, as the surface's corners are (the eye looks at the placed
// points, the numbers keep the region's own values).
struct TOverlayView {
    TPoint3D Center, Normal, AxisU, AxisV;
    double ScaleX = 0.0, ScaleY = 0.0, ShiftX = 0.0, ShiftY = 0.0;
    TCornerPlacement Placement{};
};

// The eye among the region's own points, where the faces of the box are told apart.
inline TPoint3D EyeOfRegion(const TOverlayView& View) { return UnplacedPoint(View.Placement, View.Center); }

// A point on the picture in unrounded pixels (x to the right, y down) and the pixel the surface's corners round
// to there.
struct TScreenPoint {
    double X = 0.0;
    double Y = 0.0;
    TPixelPoint Pixel;
};

// Where P appears, as the surface's corners are projected; false when P is not in front of the eye, when a step
// of the projection faults, or when the point lies more than a million pixels away from the picture's origin.
bool ProjectPoint(const TOverlayView& View, TPoint3D P, TScreenPoint& Screen);

// Corner i of the box has x from bit 0 (X1 or X2), y from bit 1 and z from bit 2.
TPoint3D BoxCorner(const TBoxExtent& Box, int32_t Corner);

// Edge e (0 .. 11) runs along axis e / 4 (0 = x, 1 = y, 2 = z) from corner From to corner To = From + 2^axis.
struct TBoxEdge {
    int32_t Axis = 0;
    int32_t From = 0;
    int32_t To = 0;
};
TBoxEdge BoxEdge(int32_t Edge);

// Whether the eye sees the outer side of face (Axis, Side), Side 0 the lower end of that axis, 1 the upper.
bool FaceTowardsEye(const TBoxExtent& Box, TPoint3D Eye, int32_t Axis, int32_t Side);

// An edge lies in front of everything inside the box when the eye sees the outer side of both faces that meet
// there; every other edge is drawn before the surface, so the surface covers it where it is nearer.
bool EdgeInFront(const TBoxExtent& Box, TPoint3D Eye, int32_t Edge);

// The box on the picture: valid only when all eight corners project.
struct TBoxOnPicture {
    bool Valid = false;
    std::array<TScreenPoint, 8> Corners;
    std::vector<TScreenPoint> Hull; // the convex hull of the corners, counter-clockwise on the screen
};
TBoxOnPicture ProjectBox(const TBoxExtent& Box, const TOverlayView& View);

// The edge (0 .. 11) that carries Axis: among the axis's four edges those on the outline of the box's picture,
// and of them for x and y the lowest on the picture and for z the leftmost (its midpoint); when none lies on the
// outline, the same choice among all four.
int32_t AxisEdge(const TBoxOnPicture& Box, int32_t Axis);

// The unit direction on the screen, square to the edge, that points away from the box's middle.
void OutwardNormal(const TBoxOnPicture& Box, int32_t Edge, double& Nx, double& Ny);

// Whether the rectangle [Left, Right] x [Top, Bottom] (unrounded pixels) meets the convex polygon.
bool RectMeetsPolygon(double Left, double Top, double Right, double Bottom, const std::vector<TScreenPoint>& Polygon);
