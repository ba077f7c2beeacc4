#include "app/draw/drawing_axes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/draw/grid_order.h"
#include "app/draw/palette.h"
#include "app/draw/sweep_run.h"
#include "base/float_faults.h"

namespace {

// More corners than this are sampled evenly for the heights: the box's z needs no more.
constexpr std::size_t MostCornersEachWay = 2048;
// Cells or rows beyond this count are not listed: their corners are sampled.
constexpr std::size_t MostListed = std::size_t{1} << 24;
// Corners each way where the grid's cells cannot be listed (rows too long, or rows without end).
constexpr std::size_t SampledCornersEachWay = 257;

// The corners' coordinates along one side of the grid: every cell's start and the last cell's end.
std::vector<double> CornerCoordinates(std::vector<double> starts, double step)
{
    if (starts.empty()) return starts;
    starts.push_back(GridAdd(starts.back(), step));
    return starts;
}

std::vector<double> EvenlyBetween(double from, double to, std::size_t count)
{
    std::vector<double> values(count);
    for (std::size_t i = 0; i < count; ++i)
        values[i] = static_cast<double>(from + (static_cast<long double>(to) - from) * i / (count - 1));
    return values;
}

// At most MostCornersEachWay of the coordinates, the first and the last among them.
std::vector<double> Thinned(std::vector<double> values)
{
    if (values.size() <= MostCornersEachWay) return values;
    std::vector<double> kept(MostCornersEachWay);
    for (std::size_t i = 0; i < MostCornersEachWay; ++i)
        kept[i] = values[i * (values.size() - 1) / (MostCornersEachWay - 1)];
    return kept;
}

// The heights' least and greatest finite value over the corners at xs x ys; 0 and 0 when none has one.
void HeightsOver(TSweepRun& run, const std::vector<double>& xs, const std::vector<double>& ys, double& low,
                 double& high)
{
    TDraw3D& draw = *run.Draw;
    const double keptX = draw.VarX, keptY = draw.VarY;
    bool found = false;
    low = high = 0.0;
    std::string error;
    for (const double y : ys)
        for (const double x : xs) {
            draw.VarX = x;
            draw.VarY = y;
            error.clear();
            double z = 0.0;
            try {
                z = draw.EvalPostfix(run.Program, error);
            } catch (const FloatFault&) {
                continue;
            }
            if (!error.empty() || !std::isfinite(z)) continue;
            low = found ? std::min(low, z) : z;
            high = found ? std::max(high, z) : z;
            found = true;
        }
    draw.VarX = keptX;
    draw.VarY = keptY;
}

} // namespace

TBoxExtent DrawnBox(TSweepRun& Run)
{
    const TFunctionLimits& limits = Run.Limits;
    const TDraw3D& draw = *Run.Draw;
    TBoxExtent box{limits.BoundX1, limits.BoundX2, limits.BoundY1, limits.BoundY2, 0.0, 0.0};
    std::vector<double> xs, ys;
    try {
        const std::vector<double> cells = CellStartsOfRow(limits.BoundX1, limits.BoundX2, draw.StepX, MostListed);
        if (!cells.empty())
            ys = CornerCoordinates(RowStarts(limits.BoundY1, limits.BoundY2, draw.StepY, cells.size(), MostListed),
                                   draw.StepY);
        xs = CornerCoordinates(cells, draw.StepX);
    } catch (const FloatFault&) {
        xs.clear();
    }
    if (xs.empty() || ys.empty()) {
        xs = EvenlyBetween(limits.BoundX1, limits.BoundX2, SampledCornersEachWay);
        ys = EvenlyBetween(limits.BoundY1, limits.BoundY2, SampledCornersEachWay);
    } else {
        box = {xs.front(), xs.back(), ys.front(), ys.back(), 0.0, 0.0};
    }
    if (Run.Drawing.HeightSpan) {
        box.Z1 = Run.Drawing.HeightSpan->Low;
        box.Z2 = Run.Drawing.HeightSpan->High;
    } else {
        HeightsOver(Run, Thinned(std::move(xs)), Thinned(std::move(ys)), box.Z1, box.Z2);
    }
    return box;
}

TOverlayInput AxesInputOf(const TDraw3D& Draw, const TSweepParams& Params, const TDrawingOptions& Drawing,
                          const TAxesValues& Values)
{
    TOverlayInput input;
    input.Width = Draw.Picture.Width;
    input.Height = Draw.Picture.Height;
    input.Box = Values.Box;
    input.View = {Draw.ProjCenter, Draw.PlaneNormal, Draw.AxisU,  Draw.AxisV,
                  Draw.ScaleX,     Draw.ScaleY,      Draw.ShiftX, Draw.ShiftY};
    if (const TPalette* palette = Drawing.Palette.empty() ? nullptr : FindPalette(Drawing.Palette))
        input.Palette = palette->Colors;
    input.Title = "z = " + Params.Formula;
    input.Ticks = Values.Ticks;
    return input;
}

TOverlayLayout PlanAxes(TSweepRun& Run, const std::optional<TAxesValues>& Kept)
{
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
    TAxesValues values{DrawnBox(run), {}};
    const TOverlayLayout layout = LayOutOverlay(AxesInputOf(Draw, Params, Drawing, values), ThreadTextFace());
    for (std::size_t axis = 0; axis < 3; ++axis) values.Ticks[axis] = layout.Ticks[axis];
    return values;
}

TTextFace& ThreadTextFace()
{
    thread_local TTextFace face;
    return face;
}
