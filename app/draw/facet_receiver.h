#pragma once
// Where a drawing for a vector picture sends what it draws: each cell as one flat polygon in its colour, and the
// planned overlay, instead of painting them into the picture.

#include <functional>

#include "app/overlay/overlay_layout.h"
#include "raster/color.h"

// A cell as a vector picture draws it: its four corners on the drawn picture in pixels, in the cell's order, the
// picture's top left corner at (0, 0) and pixel (X, Y) the square from (X, Y) to (X + 1, Y + 1), so a corner that
// the rasteriser puts on pixel (X, Y) lies near (X + 0.5, Y + 0.5).
struct TDrawnFacet {
    TColorRGB Color;
    double X[4];
    double Y[4];
};

// A piece of a contour line as a vector picture draws it, in the units of TDrawnFacet: it belongs right after the
// facet before it (a line on the surface) or before every facet (a line on the floor).
struct TDrawnContour {
    TColorRGB Color;
    double Level = 0.0;
    double Width = 1.0;
    double X[2];
    double Y[2];
};

struct TFacetReceiver {
    // Every cell drawn, in the order drawn. Empty: the cells are painted into the picture as ever, but without
    // roughness or dispersion, for a picture to embed.
    std::function<void(const TDrawnFacet&)> Facet;
    // Every piece of a contour line, in the order drawn among the facets. Empty: none go to the receiver.
    std::function<void(const TDrawnContour&)> Contour;
    // The overlay planned (empty without axes), once at the start of every drawing before its first cell, where
    // a receiver starts its picture anew. With a receiver the overlay's part in front of the surface is not drawn
    // into the picture (its part behind still is).
    std::function<void(const TOverlayLayout&)> Overlay;
};
