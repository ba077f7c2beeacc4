#pragma once
// A drawing as a vector picture holds it, plain data for the PDF and SVG writers: the cells as flat polygons in
// the order drawn (far cells first, so painting them in turn hides what lies behind), the overlay as lines, text
// and the colour bar, or, for a grid too large to list, the surface as an image under the overlay.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/draw/facet_receiver.h"
#include "app/overlay/overlay_layout.h"
#include "raster/color.h"

// The surface painted into a picture twice the figure's size each way, for a figure of too many cells: 8-bit RGBA
// rows, not premultiplied, alpha 0 where no cell was painted and the background shows.
struct TSurfaceImage {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> Rgba;
};

// A piece of a contour line in its place among the facets: drawn after the first FacetsBefore of them.
struct TPageContour {
    TDrawnContour Line;
    std::size_t FacetsBefore = 0;
};

struct TVectorPage {
    int32_t Width = 0; // the figure's size in its pixels
    int32_t Height = 0;
    double Scale = 1.0; // from the drawn picture's pixels, which the facets and the overlay use, to the figure's
    std::optional<TColorRGB> Background;  // unset: none, the page shows through
    std::vector<TDrawnFacet> Facets;      // in the order drawn
    std::vector<TPageContour> Contours;   // in the order drawn, each after its facets
    TOverlayLayout Overlay;               // empty without axes
    std::optional<TSurfaceImage> Surface; // instead of the facets; the overlay's part behind is then in it
    int32_t Dpi = 0;                      // pixels an inch for the page's size; 0: 72, a pixel a point
    std::string Title;                    // for the file's metadata
    std::string Creator;                  // the program and its version
    std::string Recipe;                   // the recipe's text, kept in the file
};

// A receiver of the drawing's cells and overlay that fills Page: the facets in the order drawn, the overlay as
// planned, both started anew with each drawing. Page outlives the receiver's use.
TFacetReceiver PageReceiver(TVectorPage& Page);

// A receiver for a drawing painted into a picture to embed: the overlay alone.
TFacetReceiver OverlayReceiver(TVectorPage& Page);
