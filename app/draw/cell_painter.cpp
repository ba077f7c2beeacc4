/*
 * Turns the four worked corners of a grid cell into a shaded colour and two filled triangles on
 * the canvas, or into one facet handed to a receiver. StartPainting comes first: it sizes and
 * clears two caches keyed by corner serial, one of placed points and one of pixels. ShadeCell and
 * ProjectTriangle share these, so neighbouring cells reuse a corner's work. PaintCell runs both in
 * order, while the banded painting calls them separately to plan its chunks.
 */
#include "app/draw/cell_painter.h"

#include <array>
#include <bit>

#include "app/draw/ambient_light.h"
#include "app/draw/cell_color.h"
#include "app/draw/cell_light.h"
#include "app/draw/contour_drawing.h"
#include "app/draw/height_colour.h"
#include "geometry/vector_ops.h"
#include "raster/rasterizer.h"

namespace {

TPoint3D PointOf(const TCellView& view, const TWorkedCorner& corner)
{
    return PlacedCorner(view.Placement, corner.X, corner.Y, corner.Z);
}

// Where the corner stands, placed once for all the cells that share it.
TPoint3D PlacedOnce(TCellPainter& painter, const TWorkedCorner& corner)
{
    // Tested before the cache is touched: Places is empty when the view is not moved, so indexing
    // it would read out of bounds.
    if (!painter.View.Placement.Moved) return {corner.X, corner.Y, corner.Z};
    TCachedPlace& cached = painter.Places[corner.Serial & painter.Mask];
    if (cached.Serial == corner.Serial) return cached.Point;
    const TPoint3D placed = PointOf(painter.View, corner);
    cached = {corner.Serial, placed};
    return placed;
}

TColorRGB ColorOfPlaced(const TCellView& View, const TPoint3D Placed[3], const TWorkedCorner Corners[4])
{
    const TCellLight light = CellLight(Placed[0], Placed[1], Placed[2], View.Eye, View.Light, View.LightNorm);
    TColorRGB base = light.Front ? FrontColor : RearColor;
    // The map goes by the corners' own heights, not the placed ones, so moving the surface changes
    // its light but not its palette index.
    if (View.Palette) {
        const uint8_t index = HeightPaletteIndex(Corners[0].Z, Corners[1].Z, Corners[2].Z, Corners[3].Z,
                                                 View.Heights.Low, View.Heights.High);
        base = View.Palette->Colors[index];
    }
    return ShadeWithAmbient(base, light, View.Ambient);
}

} // namespace

TCellView CellViewOf(const TDraw3D& Draw, uint64_t SerialsKept)
{
    TCellView view;
    view.Eye = Draw.ProjCenter;
    view.Light = Draw.LightDir;
    view.LightNorm = Norm(Draw.LightDir);
    view.Projection = CornerProjectionOf(Draw);
    view.SerialsKept = SerialsKept;
    return view;
}

void StartPainting(TCellPainter& Painter, TDraw3D& Canvas, const TCellView& View, uint8_t Rough, bool Disp,
                   uint32_t Generator)
{
    Painter.Canvas = &Canvas;
    Painter.View = View;
    Painter.Rough = Rough;
    Painter.Disp = Disp;
    // The mask picks a slot only with a power of two: 1000 serials kept give 1024 slots and mask
    // 1023, so serial 1030 takes slot 6 from serial 6.
    const uint64_t size = std::bit_ceil(View.SerialsKept);
    Painter.Pixels.assign(size, TCachedPixel{});
    Painter.Places.assign(View.Placement.Moved ? size : 0, TCachedPlace{});
    Painter.Mask = size - 1;
    Painter.Generator = Generator;
}

// One rule for every cell: without a colour map and ambient light it is CellColor's, to the byte.
TColorRGB CellColorOf(const TCellView& View, const TWorkedCorner Corners[4])
{
    const TPoint3D placed[3] = {PointOf(View, Corners[0]), PointOf(View, Corners[1]), PointOf(View, Corners[2])};
    return ColorOfPlaced(View, placed, Corners);
}

// Gives CellColorOf's colour through the painter's cache. It leaves the canvas's FaceColor alone,
// because planning threads share one canvas; the cache has no lock, so each thread needs its own
// painter.
TColorRGB ShadeCell(TCellPainter& Painter, const TWorkedCorner Corners[4])
{
    const TPoint3D lit[3] = {PlacedOnce(Painter, Corners[0]), PlacedOnce(Painter, Corners[1]),
                             PlacedOnce(Painter, Corners[2])};
    return ColorOfPlaced(Painter.View, lit, Corners);
}

void ProjectTriangle(TCellPainter& Painter, const TWorkedCorner Corners[4], int Triangle, TPixelPoint Pixels[3])
{
    const std::array<int, 3>& order = TriangleCorners[Triangle];
    TPoint3D points[3];
    bool known[3];
    for (int i = 0; i < 3; ++i) {
        const TWorkedCorner& corner = Corners[order[i]];
        const TCachedPixel& cached = Painter.Pixels[corner.Serial & Painter.Mask];
        known[i] = cached.Serial == corner.Serial;
        // A corner whose pixel is kept was placed when it was projected.
        points[i] = known[i] ? TPoint3D{} : PlacedOnce(Painter, corner);
        // For an unknown corner this copies another corner's pixel, which the projection below
        // must replace.
        Pixels[i] = cached.Pixel;
    }
    ProjectNewCorners(Painter.View.Projection, points, known, Pixels);
    // Stored only after the projection returns, so a fault there leaves no wrong pixel under a
    // serial.
    for (int i = 0; i < 3; ++i) {
        const uint64_t serial = Corners[order[i]].Serial;
        if (!known[i]) Painter.Pixels[serial & Painter.Mask] = {serial, Pixels[i]};
    }
}

void PaintCell(TCellPainter& Painter, const TWorkedCorner Corners[4])
{
    const TCellView& view = Painter.View;
    TDraw3D& canvas = *Painter.Canvas;
    canvas.FaceColor = ShadeCell(Painter, Corners);
    // A facet receiver takes the cell instead of the raster: no triangle is filled and the
    // generator does not move.
    if (Painter.Facets && Painter.Facets->Facet) {
        TDrawnFacet facet{canvas.FaceColor, {}, {}};
        for (int i = 0; i < 4; ++i)
            ProjectCornerExactly(view.Projection, PlacedOnce(Painter, Corners[i]), facet.X[i], facet.Y[i]);
        Painter.Facets->Facet(facet);
        if (view.Contours && view.Contours->OnSurface) DrawSurfaceContours(Painter, Corners, facet.Color);
        return;
    }
    const TColorRGB c = canvas.FaceColor;
    // Both fills draw on the same generator, so swapping the triangles would change the noise.
    for (int triangle = 0; triangle < 2; ++triangle) {
        TPixelPoint pixels[3];
        ProjectTriangle(Painter, Corners, triangle, pixels);
        FillTriangle(canvas.Picture, Painter.Generator, pixels[0], pixels[1], pixels[2], c.Red, c.Green, c.Blue,
                     Painter.Rough, Painter.Disp);
    }
    if (view.Contours && view.Contours->OnSurface) DrawSurfaceContours(Painter, Corners, c);
}
