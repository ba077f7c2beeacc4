#include "app/draw/contour_drawing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "app/draw/contour_segment.h"
#include "app/draw/height_colour.h"
#include "app/draw/sweep_run.h"
#include "app/overlay/overlay_line.h"

namespace {

// The rasteriser outlines its triangles in #fefefe and fills up to it; a line in that colour would stop a later
// fill, so it takes the nearest colour that does not.
TColorRGB LineSafe(TColorRGB color)
{
    if (color.Red == 254 && color.Green == 254 && color.Blue == 254) color.Blue = 255;
    return color;
}

uint8_t Shaded(uint8_t channel) { return static_cast<uint8_t>(std::lround(channel * ContourShade)); }

// One segment from A to B in space, placed and projected as the corners are, into the picture or to the receiver.
void DrawSegment(const TCellView& view, TPicture& picture, const TFacetReceiver* facets, const TContourPlan& plan,
                 double level, TPoint3D a, TPoint3D b, TColorRGB color)
{
    a = PlacedCorner(view.Placement, a.x, a.y, a.z);
    b = PlacedCorner(view.Placement, b.x, b.y, b.z);
    if (facets && facets->Facet) {
        if (!facets->Contour) return;
        TDrawnContour drawn{color, level, static_cast<double>(plan.Width), {}, {}};
        ProjectCornerExactly(view.Projection, a, drawn.X[0], drawn.Y[0]);
        ProjectCornerExactly(view.Projection, b, drawn.X[1], drawn.Y[1]);
        facets->Contour(drawn);
        return;
    }
    DrawOverlayLine(picture, ProjectCorner(view.Projection, a), ProjectCorner(view.Projection, b), color, plan.Width);
}

// Every level's segments through the cell's two triangles, at their own heights or laid at the floor's.
template <typename TDraw>
void CellSegments(const TContourPlan& plan, const TWorkedCorner corners[4], TDraw&& draw)
{
    double low = corners[0].Z, high = corners[0].Z;
    for (int i = 1; i < 4; ++i) {
        low = std::min(low, corners[i].Z);
        high = std::max(high, corners[i].Z);
    }
    const auto first = std::lower_bound(plan.Levels.begin(), plan.Levels.end(), low);
    const auto last = std::upper_bound(first, plan.Levels.end(), high);
    for (auto level = first; level != last; ++level) {
        for (const std::array<int, 3>& order : TriangleCorners) {
            TPoint3D p[3];
            for (int i = 0; i < 3; ++i) p[i] = {corners[order[i]].X, corners[order[i]].Y, corners[order[i]].Z};
            TPoint3D a, b;
            if (CrossTriangle(p[0], p[1], p[2], *level, a, b)) draw(*level, a, b);
        }
    }
}

// The floor's walk: every cell's segments, flat at the floor.
struct TFloorDrawing {
    const TCellView& View;
    TPicture& Picture;
    const TFacetReceiver* Facets;
    const TContourPlan& Plan;
    void Cell(const TCellCorners& cell, bool drawn)
    {
        if (!drawn) return;
        TWorkedCorner corners[4];
        WorkedCornersOf(cell, corners);
        CellSegments(Plan, corners, [this](double level, TPoint3D a, TPoint3D b) {
            a.z = b.z = Plan.FloorZ;
            DrawSegment(View, Picture, Facets, Plan, level, a, b, FloorColorOf(Plan, level));
        });
    }
    void RowEnd() {}
};

} // namespace

bool ContoursNeedHeights(const TDrawingOptions& Drawing)
{
    return Drawing.Contours.Count > 0 || Drawing.ContoursOn != TContoursOn::Surface;
}

// The heights' span is the box's own when the surface is drawn into a box (the box's z runs over it), so its least
// height, placed as every corner is, lies on the box's floor.
double ContourFloorHeight(const TSweepRun& Run) { return Run.Heights ? Run.Heights->Low : 0.0; }

int32_t ContourWidthFor(int32_t Width, int32_t Height)
{
    return std::max<int32_t>(1, static_cast<int32_t>(std::lround(std::min(Width, Height) / 500.0)));
}

TContourPlan ContourPlanOf(const TSweepRun& Run)
{
    TContourPlan plan;
    const TDrawingOptions& drawing = Run.Drawing;
    if (!drawing.Contours.Asked() || (ContoursNeedHeights(drawing) && !Run.Heights)) return plan;
    constexpr double Everywhere = std::numeric_limits<double>::max();
    const THeightSpan heights = Run.Heights.value_or(THeightSpan{-Everywhere, Everywhere});
    plan.Levels = ContourLevelValues(drawing.Contours, heights.Low, heights.High);
    plan.OnSurface = drawing.ContoursOn != TContoursOn::Floor;
    plan.OnFloor = drawing.ContoursOn != TContoursOn::Surface;
    if (drawing.ContourColor) plan.Color = LineSafe(*drawing.ContourColor);
    const TPicture& picture = Run.Draw->Picture;
    plan.Width = ContourWidthFor(picture.Width, picture.Height);
    plan.FloorZ = ContourFloorHeight(Run);
    plan.Palette = drawing.Palette.empty() ? nullptr : FindPalette(drawing.Palette);
    plan.Heights = heights;
    return plan;
}

TColorRGB FloorColorOf(const TContourPlan& Plan, double Level)
{
    if (!Plan.Palette) return ContourFloorGrey;
    const long double span = static_cast<long double>(Plan.Heights.High) - Plan.Heights.Low;
    const uint8_t index = span > 0 ? PaletteIndexAt((Level - static_cast<long double>(Plan.Heights.Low)) / span) : 128;
    return LineSafe(Plan.Palette->Colors[index]);
}

std::string ContourLevelText(double Level)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, Level).ptr;
    return std::string(text, end);
}

void DrawSurfaceContours(TCellPainter& Painter, const TWorkedCorner Corners[4], TColorRGB CellColor)
{
    const TContourPlan& plan = *Painter.View.Contours;
    const TColorRGB color =
        plan.Color.value_or(LineSafe({Shaded(CellColor.Red), Shaded(CellColor.Green), Shaded(CellColor.Blue)}));
    CellSegments(plan, Corners, [&](double level, TPoint3D a, TPoint3D b) {
        DrawSegment(Painter.View, Painter.Canvas->Picture, Painter.Facets, plan, level, a, b, color);
    });
}

void DrawFloorContours(TSweepRun& Run, const TCellView& View)
{
    TFloorDrawing floor{View, Run.Draw->Picture, Run.Facets, *Run.Contours};
    Sweep(Run, ConsumerOf(floor, false));
}
