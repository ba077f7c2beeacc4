#pragma once
// The one painter of the drawing's cells, in two steps whichever thread runs them. Shaping gives a cell its colour
// and its two triangles their pixels, keeping the pixels of the corners shaped lately; it runs where the cells are
// worked out. Painting writes FaceColor and fills the shaped triangles with noise into the picture, drawing from
// the generator it holds; it runs on the thread that called the drawing, which alone touches the picture,
// FaceColor and the generator while the drawing runs. The drawing on one thread shapes and paints each cell in
// turn; on two, the working thread shapes and the calling thread paints.

#include <cstdint>
#include <vector>

#include "app/draw/corner_projection.h"
#include "app/draw/draw3d.h"

// A corner of a cell as the drawing worked it out.
struct TWorkedCorner {
    double X, Y, Z;
    uint64_t Serial; // the evaluation that gave the value; a corner shared by cells has one serial, from 1 on
};

// What shaping reads of the drawing state once the drawing has set up its view, light and mapping.
struct TCellView {
    TPoint3D Eye, Light;
    double LightNorm = 0.0;
    TCornerProjection Projection;
    // How many of the latest serials the shaper keeps pixels for: a corner is mostly needed again within them,
    // and one needed later is projected again, to the same pixel.
    uint64_t SerialsKept = 0;
};

TCellView CellViewOf(const TDraw3D& Draw, uint64_t SerialsKept);

// A shaped cell. Plain data without initial values, so that the blocks of the cell queue are not written before
// the working thread fills them.
struct TShapedCell {
    int32_t X[2][3], Y[2][3]; // the pixels of each triangle's corners, in the order they are filled
    uint8_t Red, Green, Blue;
    bool Colored;      // the colour is worked out
    uint8_t Triangles; // how many triangles have their pixels: 2, or fewer when shaping faulted
};

struct TCachedPixel {
    uint64_t Serial = 0;
    TPixelPoint Pixel;
};

struct TCellShaper {
    TCellView View;
    std::vector<TCachedPixel> Pixels; // by serial, modulo their count
    uint64_t Mask = 0;
};

void StartShaping(TCellShaper& Shaper, const TCellView& View);

// The colour of the cell with Corners (Corner[0..3]), then the pixels of its triangles' corners, projecting those
// without a kept pixel. Throws FloatFault, with Cell holding what was shaped before the fault, which painting
// still paints, as the drawing did before it met the fault.
void ShapeCell(TCellShaper& Shaper, const TWorkedCorner Corners[4], TShapedCell& Cell);

struct TCellPainter {
    TDraw3D* Canvas = nullptr; // whose Picture and FaceColor the painter writes
    uint8_t Rough = 0;
    bool Disp = false;
    uint32_t Generator = 0; // the noise generator's state
};

void StartPainting(TCellPainter& Painter, TDraw3D& Canvas, uint8_t Rough, bool Disp, uint32_t Generator);

// The cell's colour into FaceColor and its shaped triangles into the picture.
void PaintCell(TCellPainter& Painter, const TShapedCell& Cell);
