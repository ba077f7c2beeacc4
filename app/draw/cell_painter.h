#pragma once
// The one painter of the drawing's cells, whichever thread worked them out: the cell's colour, the pixels of its
// corners and its two noisy triangles, into the picture of the drawing state it paints for. It keeps the pixels
// of the corners painted lately and the state of the noise generator, and runs on the thread that called the
// drawing, which alone touches the picture, FaceColor and the generator while the drawing runs.

#include <cstdint>
#include <vector>

#include "app/draw/corner_projection.h"
#include "app/draw/draw3d.h"
#include "app/draw/drawing_options.h"
#include "app/draw/facet_receiver.h"
#include "app/draw/palette.h"
#include "geometry/corner_placement.h"

// A corner of a cell as the drawing worked it out. Plain data without initial values, so that the blocks of the
// cell queue are not written before the working thread fills them.
struct TWorkedCorner {
    double X, Y, Z;
    uint64_t Serial; // the evaluation that gave the value; a corner shared by cells has one serial, from 1 on
};

struct TContourPlan;

// What the painter reads of the drawing state once the drawing has set up its view, light and mapping.
struct TCellView {
    TPoint3D Eye, Light;
    double LightNorm = 0.0;
    // Where the corners stand for their light and their pixels; the colour map reads their heights as they are.
    TCornerPlacement Placement;
    TCornerProjection Projection;
    // How many of the latest serials the painter keeps pixels for: a corner is mostly needed again within them,
    // and one needed later is projected again, to the same pixel.
    uint64_t SerialsKept = 0;
    // The cells' colours: by height from the colour map over the heights Low to High when there is one (both
    // sides alike), else the two colours of the sides; then shaded with the ambient light's share (0 for none).
    const TPalette* Palette = nullptr;
    THeightSpan Heights;
    long double Ambient = 0.0L;
    // The contour lines drawn after each cell; null for none.
    const TContourPlan* Contours = nullptr;
};

TCellView CellViewOf(const TDraw3D& Draw, uint64_t SerialsKept);

struct TCachedPixel {
    uint64_t Serial = 0;
    TPixelPoint Pixel;
};

// A corner placed in the box, by its serial, for the cells that share it.
struct TCachedPlace {
    uint64_t Serial = 0;
    TPoint3D Point;
};

struct TCellPainter {
    TDraw3D* Canvas = nullptr; // whose Picture and FaceColor the painter writes
    TCellView View;
    uint8_t Rough = 0;
    bool Disp = false;
    std::vector<TCachedPixel> Pixels; // by serial, modulo their count
    std::vector<TCachedPlace> Places; // the same, for a moved placement only
    uint64_t Mask = 0;
    uint32_t Generator = 0; // the noise generator's state
    // With a receiver that takes facets, each cell goes there instead of into the picture.
    const TFacetReceiver* Facets = nullptr;
};

// A painter for Canvas, its generator at Generator.
void StartPainting(TCellPainter& Painter, TDraw3D& Canvas, const TCellView& View, uint8_t Rough, bool Disp,
                   uint32_t Generator);

// The colour of the cell with these corners as the view shades it. Throws FloatFault (the light of the cell).
TColorRGB CellColorOf(const TCellView& View, const TWorkedCorner Corners[4]);

// The colour of the cell as the painter shades it, its corners placed once for the cells that share them. Throws
// FloatFault.
TColorRGB ShadeCell(TCellPainter& Painter, const TWorkedCorner Corners[4]);

// The pixels of the cell's triangle number Triangle (TriangleCorners), its corners without a kept pixel projected
// and kept. Throws FloatFault.
void ProjectTriangle(TCellPainter& Painter, const TWorkedCorner Corners[4], int Triangle, TPixelPoint Pixels[3]);

// The cell as a drawing paints it: its colour into FaceColor, then each triangle's corners without a pixel
// projected and the triangle filled; or, with a receiver of facets, the cell's corners projected and the facet
// handed over. Throws FloatFault (the colour or the pixels), with the picture holding
// every triangle before.
void PaintCell(TCellPainter& Painter, const TWorkedCorner Corners[4]);
