/*
 * Turns a sweep run into a planned overlay: the region's box is worked out first, then joined with
 * the view, picture, palette and texts into one input, which the layout takes together with the
 * calling thread's text face. The box takes its z from Run.Heights, so the heights must be set
 * before the box is asked for, or z stays 0 to 0. PlanAxes works on a run that is already
 * prepared, while AxesValuesOf prepares its own and hands back the box and chosen ticks, which
 * PlanAxes can take as Kept.
 */
#include "app/draw/drawing_axes.h"

#include <algorithm>
#include <vector>

#include "app/draw/cell_color.h"
#include "app/draw/grid_order.h"
#include "app/draw/height_range.h"
#include "app/draw/palette.h"
#include "app/draw/sweep_run.h"
#include "base/float_faults.h"

namespace {

// Cells or rows beyond this count are not listed: the box then spans the function limits.
constexpr std::size_t MostListed = std::size_t{1} << 24;

// The end of the last cell along one side of the grid, from the cells' starts.
double GridEnd(const std::vector<double>& starts, double step) { return GridAdd(starts.back(), step); }

} // namespace

TOverlayStyle OverlayStyleOn(const TDrawingOptions& Drawing)
{
    TOverlayStyle style;
    const TColorRGB back = Drawing.Background.value_or(ClearColor);
    style.Background = back; // what the texts and the colour bar stand on, over the surface too
    // On a dark background the lines and texts turn light, so they stay as easy to read as on the cream.
    if (!Drawing.Transparent && 299 * back.Red + 587 * back.Green + 114 * back.Blue < 128000) {
        // The weights add up to 1000, so the limit is a grey of 128: a grey of 127 gives 127000
        // and turns the lines light, a grey of 128 gives 128000 and keeps the usual colours.
        style.Box = {192, 192, 192};
        style.GridColor = {88, 88, 96};
        style.Text = {255, 255, 255};
    }
    return style;
}

namespace {

// The x and y the stepped grid spans: those of its corners, where the grid can be listed, else the limits.
TBoxExtent SteppedBox(const TFunctionLimits& limits, const TDraw3D& draw)
{
    TBoxExtent box{limits.BoundX1, limits.BoundX2, limits.BoundY1, limits.BoundY2, 0.0, 0.0};
    try {
        // The last cell may reach past the limit: from 0 to 1 with a step of 0.3 the cells start
        // at about 0, 0.3, 0.6 and 0.9, so the box ends near 1.2.
        const std::vector<double> cells = CellStartsOfRow(limits.BoundX1, limits.BoundX2, draw.StepX, MostListed);
        const std::vector<double> rows =
            cells.empty() ? cells : RowStarts(limits.BoundY1, limits.BoundY2, draw.StepY, cells.size(), MostListed);
        if (!rows.empty())
            box = {cells.front(), GridEnd(cells, draw.StepX), rows.front(), GridEnd(rows, draw.StepY), 0.0, 0.0};
    } catch (const FloatFault&) {}
    // The box is assigned only after both listings and both ends are worked out, so a fault on the
    // way leaves the limits whole.
    return box;
}

} // namespace

TBoxExtent DrawnBox(TSweepRun& Run)
{
    const TDataGrid* data = Run.Drawing.Data.get();
    TBoxExtent box;
    // Data wins over the limits and segments; front and back need at least one entry along each
    // side.
    if (data) box = {data->X.front(), data->X.back(), data->Y.front(), data->Y.back(), 0.0, 0.0};
    else if (WalksExactGrid(Run))
        box = {Run.CornerXs.front(), Run.CornerXs.back(), Run.CornerYs.front(), Run.CornerYs.back(), 0.0, 0.0};
    else box = SteppedBox(Run.Limits, *Run.Draw);
    if (Run.Heights) {
        box.Z1 = Run.Heights->Low;
        box.Z2 = Run.Heights->High;
    }
    return box;
}

TCornerPlacement BoxPlacementOf(const TBoxExtent& Box, const TDrawingOptions& Drawing)
{
    if (!Drawing.Box) return {};
    const TBoxShape& shape = *Drawing.Box;
    return BoxPlacement({Box.X1, Box.X2}, {Box.Y1, Box.Y2}, {Box.Z1, Box.Z2}, {shape.X, shape.Y, shape.Z});
}

void MeasureHeightsForAxes(TSweepRun& Run)
{
    // A span given by the user spares the whole pass over the corners. Otherwise Heights stays
    // unset when the pass did not finish or met no value.
    Run.Heights = Run.Drawing.HeightSpan ? Run.Drawing.HeightSpan : MeasureHeightsWithoutDrawing(Run).Span;
}

TOverlayInput AxesInputOf(const TDraw3D& Draw, const TSweepParams& Params, const TDrawingOptions& Drawing,
                          const TAxesValues& Values)
{
    TOverlayInput input;
    input.Width = Draw.Picture.Width;
    input.Height = Draw.Picture.Height;
    input.Box = Values.Box;
    input.View = {Draw.ProjCenter, Draw.PlaneNormal, Draw.AxisU,
                  Draw.AxisV,      Draw.ScaleX,      Draw.ScaleY,
                  Draw.ShiftX,     Draw.ShiftY,      BoxPlacementOf(Values.Box, Drawing)};
    // An empty name is not looked up, and a name that finds nothing leaves input.Palette as it was
    // constructed.
    if (const TPalette* palette = Drawing.Palette.empty() ? nullptr : FindPalette(Drawing.Palette))
        input.Palette = palette->Colors;
    input.Title = !Drawing.Title.empty() ? Drawing.Title : Drawing.Data ? Drawing.Data->Name : "z = " + Params.Formula;
    const std::string* labels[3] = {&Drawing.XLabel, &Drawing.YLabel, &Drawing.ZLabel};
    for (std::size_t axis = 0; axis < 3; ++axis)
        if (!labels[axis]->empty()) input.AxisNames[axis] = *labels[axis];
    input.BarName = Drawing.BarLabel;
    input.Style = OverlayStyleOn(Drawing);
    input.Ticks = Values.Ticks;
    return input;
}

TOverlayLayout PlanAxes(TSweepRun& Run, const std::optional<TAxesValues>& Kept)
{
    // Kept values are used whole, box and ticks, without looking at the run's own box; the empty
    // ticks of the other case leave the choice to the layout.
    const TAxesValues values = Kept ? *Kept : TAxesValues{DrawnBox(Run), {}};
    return LayOutOverlay(AxesInputOf(*Run.Draw, Run.Params, Run.Drawing, values), ThreadTextFace());
}

std::optional<TAxesValues> AxesValuesOf(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                                        const TDrawingOptions& Drawing, std::string& Message)
{
    TSweepOptions options;
    options.Drawing = Drawing;
    TSweepRun run = SweepRunOf(Draw, Limits, Params, options);
    if (!PrepareSweep(run)) {
        Message = run.ErrText;
        return std::nullopt;
    }
    Draw.SetViewport(Draw.WinX1, Draw.WinX2, Draw.WinY1, Draw.WinY2);
    MeasureHeightsForAxes(run);
    TAxesValues values{DrawnBox(run), {}};
    const TOverlayLayout layout = LayOutOverlay(AxesInputOf(Draw, Params, Drawing, values), ThreadTextFace());
    // The first layout was given no ticks, so these are the ones it chose; stored beside the box,
    // they let later frames repeat the same scale.
    for (std::size_t axis = 0; axis < 3; ++axis) values.Ticks[axis] = layout.Ticks[axis];
    return values;
}

TTextFace& ThreadTextFace()
{
    // Each thread constructs its face on its first call, so no lock is needed here, but the
    // reference must not outlive the thread. If the construction throws, the next call tries
    // again.
    thread_local TTextFace face;
    return face;
}
