#include "app/draw/cell_painter.h"

#include <array>
#include <bit>

#include "app/draw/cell_color.h"
#include "geometry/vector_ops.h"
#include "raster/rasterizer.h"

namespace {

TPoint3D PointOf(const TWorkedCorner& corner) { return {corner.X, corner.Y, corner.Z}; }

} // namespace

TCellView CellViewOf(const TDraw3D& Draw, uint64_t SerialsKept)
{
    return {Draw.ProjCenter, Draw.LightDir, Norm(Draw.LightDir), CornerProjectionOf(Draw), SerialsKept};
}

void StartShaping(TCellShaper& Shaper, const TCellView& View)
{
    Shaper.View = View;
    const uint64_t size = std::bit_ceil(View.SerialsKept);
    Shaper.Pixels.assign(size, TCachedPixel{});
    Shaper.Mask = size - 1;
}

void ShapeCell(TCellShaper& Shaper, const TWorkedCorner Corners[4], TShapedCell& Cell)
{
    const TCellView& view = Shaper.View;
    Cell.Colored = false;
    Cell.Triangles = 0;
    const TColorRGB c =
        CellColor(PointOf(Corners[0]), PointOf(Corners[1]), PointOf(Corners[2]), view.Eye, view.Light, view.LightNorm);
    Cell.Red = c.Red;
    Cell.Green = c.Green;
    Cell.Blue = c.Blue;
    Cell.Colored = true;
    for (int t = 0; t < 2; ++t) {
        const std::array<int, 3>& order = TriangleCorners[t];
        TPoint3D points[3];
        bool known[3];
        TPixelPoint pixels[3];
        for (int i = 0; i < 3; ++i) {
            const TWorkedCorner& corner = Corners[order[i]];
            const TCachedPixel& cached = Shaper.Pixels[corner.Serial & Shaper.Mask];
            points[i] = PointOf(corner);
            known[i] = cached.Serial == corner.Serial;
            pixels[i] = cached.Pixel;
        }
        ProjectNewCorners(view.Projection, points, known, pixels);
        for (int i = 0; i < 3; ++i) {
            const uint64_t serial = Corners[order[i]].Serial;
            if (!known[i]) Shaper.Pixels[serial & Shaper.Mask] = {serial, pixels[i]};
            Cell.X[t][i] = pixels[i].X;
            Cell.Y[t][i] = pixels[i].Y;
        }
        Cell.Triangles = static_cast<uint8_t>(t + 1);
    }
}

void StartPainting(TCellPainter& Painter, TDraw3D& Canvas, uint8_t Rough, bool Disp, uint32_t Generator)
{
    Painter.Canvas = &Canvas;
    Painter.Rough = Rough;
    Painter.Disp = Disp;
    Painter.Generator = Generator;
}

void PaintCell(TCellPainter& Painter, const TShapedCell& Cell)
{
    if (!Cell.Colored) return;
    TDraw3D& canvas = *Painter.Canvas;
    canvas.FaceColor = {Cell.Red, Cell.Green, Cell.Blue};
    for (int t = 0; t < Cell.Triangles; ++t)
        FillTriangle(canvas.Picture, Painter.Generator, {Cell.X[t][0], Cell.Y[t][0]}, {Cell.X[t][1], Cell.Y[t][1]},
                     {Cell.X[t][2], Cell.Y[t][2]}, Cell.Red, Cell.Green, Cell.Blue, Painter.Rough, Painter.Disp);
}
