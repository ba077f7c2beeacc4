#pragma once
// Views for the overlay's tests: the eye from the drawing's angles and distance, the picture window around the
// box's image so that the box fills a chosen share of the picture.

#include <algorithm>
#include <cstdint>

#include "app/overlay/axis_box.h"
#include "geometry/projection.h"
#include "geometry/view_setup.h"
#include "raster/viewport.h"

// Share is the part of the picture's width and height the box's image spans (1 fills it).
inline TOverlayView MakeView(double alfa, double beta, double dist, const TBoxExtent& box, int32_t w, int32_t h,
                             double share = 0.6)
{
    TOverlayView view;
    SetView(alfa, beta, dist, view.Center, view.Normal, view.AxisU, view.AxisV);
    double u1 = 1e300, u2 = -1e300, v1 = 1e300, v2 = -1e300;
    for (int32_t c = 0; c < 8; ++c) {
        const TPlanePoint q =
            PlaneCoords(view.AxisU, view.AxisV, CentralProject(view.Center, view.Normal, BoxCorner(box, c)));
        u1 = std::min(u1, q.u);
        u2 = std::max(u2, q.u);
        v1 = std::min(v1, q.v);
        v2 = std::max(v2, q.v);
    }
    const double growU = (u2 - u1) * (1 / share - 1) / 2, growV = (v2 - v1) * (1 / share - 1) / 2;
    SetViewport(w, h, u1 - growU, u2 + growU, v1 - growV, v2 + growV, view.ScaleX, view.ScaleY, view.ShiftX,
                view.ShiftY);
    return view;
}

// A small generator for the tests' random views.
struct TTestRandom {
    uint64_t State = 88172645463325252ULL;
    double Next() // in [0, 1)
    {
        State = State * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(State >> 11) / 9007199254740992.0;
    }
    double Between(double a, double b) { return a + (b - a) * Next(); }
};
