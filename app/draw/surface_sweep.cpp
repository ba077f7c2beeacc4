#include "app/draw/surface_sweep.h"

#include <algorithm>
#include <cmath>

#include "app/draw/data_heights.h"
#include "app/draw/drawing_axes.h"
#include "app/draw/height_range.h"
#include "app/draw/kept_heights.h"
#include "app/draw/sweep_run.h"
#include "app/overlay/axis_box.h"
#include "app/overlay/colour_bar.h"
#include "app/overlay/overlay_draw.h"
#include "base/float_faults.h"

namespace {

// A sweep without a picture hands every cell, holes included, to its sink, and after each row asks PictureDue and
// calls AfterRow.
struct TSinking {
    const TCellSink& Sink;
    const TSweepOptions& Options;
    void Cell(const TCellCorners& cell, bool) { Sink.Cell(cell); }
    void RowEnd()
    {
        Sink.RowEnd();
        if (Options.PictureDue) Options.PictureDue();
        if (Options.AfterRow) Options.AfterRow();
    }
};

// The picture-plane bounds of every corner with a height that projects.
struct TFitting {
    const TDraw3D& Draw;
    const TCornerPlacement& Placement;
    bool Fitted = false;
    double MinU = 0.0, MaxU = 0.0, MinV = 0.0, MaxV = 0.0;
    bool NotANumber = false; // a bound taken from a NaN, which the order of the corners decides
    void Take(double x, double y, double z)
    {
        try {
            const TPlanePoint p = Draw.PlaneCoords(Draw.CentralProject(PlacedCorner(Placement, x, y, z)));
            if (std::isnan(p.u) || std::isnan(p.v)) NotANumber = true;
            MinU = Fitted ? std::min(MinU, p.u) : p.u;
            MaxU = Fitted ? std::max(MaxU, p.u) : p.u;
            MinV = Fitted ? std::min(MinV, p.v) : p.v;
            MaxV = Fitted ? std::max(MaxV, p.v) : p.v;
            Fitted = true;
        } catch (const FloatFault&) {}
    }
    void Cell(const TCellCorners& cell, bool)
    {
        for (const TKnownCorner& corner : cell)
            if (corner.Known) Take(corner.X, corner.Y, corner.Z);
    }
    void RowEnd() {}
};

// The corners of data fitted from the data, each once, where the walk over the cells would project each of them
// for every cell it belongs to. False, Fit as it was, where only the walk can tell: a zero at an end of the bounds,
// whose sign is that of the zero the walk meets first, or a NaN.
bool FitDataCorners(TFitting& fit, const TDataGrid& data)
{
    TFitting trial = fit;
    VisitReachedCorners(data, [&trial, &data](std::size_t column, std::size_t row) {
        trial.Take(data.X[column], data.Y[row], data.At(column, row));
    });
    if (trial.NotANumber ||
        (trial.Fitted && (trial.MinU == 0.0 || trial.MaxU == 0.0 || trial.MinV == 0.0 || trial.MaxV == 0.0)))
        return false;
    fit.Fitted = trial.Fitted;
    fit.MinU = trial.MinU;
    fit.MaxU = trial.MaxU;
    fit.MinV = trial.MinV;
    fit.MaxV = trial.MaxV;
    return true;
}

// The box's eight corners fitted, all of them or none (a corner behind the eye, or one that faults).
bool FitBoxCorners(TFitting& fit, const TBoxExtent& box)
{
    TCellCorners corners[2];
    for (int32_t corner = 0; corner < 8; ++corner) {
        const TPoint3D p = BoxCorner(box, corner);
        const TPoint3D placed = PlacedCorner(fit.Placement, p.x, p.y, p.z);
        const long double ahead =
            (static_cast<long double>(placed.x) - fit.Draw.ProjCenter.x) * fit.Draw.PlaneNormal.x +
            (static_cast<long double>(placed.y) - fit.Draw.ProjCenter.y) * fit.Draw.PlaneNormal.y +
            (static_cast<long double>(placed.z) - fit.Draw.ProjCenter.z) * fit.Draw.PlaneNormal.z;
        const long double plane = -(static_cast<long double>(fit.Draw.PlaneNormal.x) * fit.Draw.ProjCenter.x +
                                    static_cast<long double>(fit.Draw.PlaneNormal.y) * fit.Draw.ProjCenter.y +
                                    static_cast<long double>(fit.Draw.PlaneNormal.z) * fit.Draw.ProjCenter.z);
        if (!(ahead * plane > 0)) return false;
        corners[corner / 4][static_cast<std::size_t>(corner % 4)] = {p.x, p.y, p.z, true, 0};
    }
    fit.Cell(corners[0], true);
    fit.Cell(corners[1], true);
    return fit.Fitted;
}

} // namespace

void StartPicture(TDraw3D& Draw, const TDrawingOptions& Drawing)
{
    const TColorRGB back = Drawing.Background.value_or(ClearColor);
    Draw.ClearImage(back.Red, back.Green, back.Blue);
    Draw.SetViewport(Draw.WinX1, Draw.WinX2, Draw.WinY1, Draw.WinY2);
}

std::optional<TSweepResult> StartDrawing(TSweepRun& Run, const TSweepOptions& Options)
{
    StartPicture(*Run.Draw, Run.Drawing);
    if (!PrepareSweep(Run)) return CompilerMessage(Run);
    const bool coloured = !Run.Drawing.Palette.empty();
    if (Run.Drawing.HeightSpan) {
        Run.Heights = Run.Drawing.HeightSpan;
    } else if (Run.Drawing.Box && Options.KnownHeights) {
        Run.Heights = Options.KnownHeights->Span;
        Run.Kept = Options.KnownHeights->Kept;
    } else if (coloured || Options.Heights || Run.Drawing.Axes || Run.Drawing.Box ||
               (Run.Drawing.Contours.Asked() && ContoursNeedHeights(Run.Drawing))) {
        THeightsMeasured measured = MeasureHeightsOfRun(Run, Options.HeightHelpers);
        if (measured.Result.End != TSweepEnd::Finished) return measured.Result;
        Run.Heights = measured.Span;
    }
    // Frames that keep one box keep its colours too, so the colour bar tells every frame's heights.
    const std::optional<TAxesValues>& kept = Options.KeptAxes;
    if (Run.Drawing.Box && kept && !Run.Drawing.HeightSpan && kept->Box.Z1 < kept->Box.Z2)
        Run.Heights = THeightSpan{kept->Box.Z1, kept->Box.Z2};
    if (Options.Heights) *Options.Heights = Run.Heights;
    if (Run.Drawing.Box)
        Run.Placement = BoxPlacementOf(Options.KeptAxes ? Options.KeptAxes->Box : DrawnBox(Run), Run.Drawing);
    if (Run.Drawing.Contours.Asked()) Run.Contours = std::make_shared<const TContourPlan>(ContourPlanOf(Run));
    if (Run.Drawing.Axes) {
        TOverlayLayout axes = PlanAxes(Run, Options.KeptAxes);
        if (Run.Contours) MarkBarLevels(axes, Run.Contours->Levels, ContourBarColor, Run.Contours->Width);
        Run.Axes = std::make_shared<const TOverlayLayout>(std::move(axes));
        DrawOverlayBehind(Run.Draw->Picture, *Run.Axes);
    }
    if (Run.Facets && Run.Facets->Overlay) Run.Facets->Overlay(Run.Axes ? *Run.Axes : TOverlayLayout{});
    if (Run.Contours && Run.Contours->OnFloor) DrawFloorContours(Run, PaintersViewOf(Run));
    if (Options.BeforeRows) Options.BeforeRows(*Run.Draw);
    return std::nullopt;
}

TSweepResult EndDrawing(const TSweepRun& Run, TSweepResult Result)
{
    if (Run.Axes && !Run.Facets) DrawOverlayInFront(Run.Draw->Picture, *Run.Axes, ThreadTextFace());
    return Result;
}

TSweepResult DrawSurface(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                         const TSweepOptions& Options)
{
    TSweepRun run = SweepRunOf(Draw, Limits, Params, Options);
    if (std::optional<TSweepResult> ended = StartDrawing(run, Options)) return *ended;
    return EndDrawing(run, PaintHere(run, Options));
}

TSweepResult SweepCells(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                        const TSweepOptions& Options, const TCellSink& Sink)
{
    // Without a picture, what only the picture shows is left out: its size stays the caller's, and the colours,
    // the light's share and the axes have nothing to draw on.
    TSweepOptions options = Options;
    options.Drawing.AntiAliasing = 1;
    options.Drawing.Palette.clear();
    options.Drawing.HeightSpan.reset();
    options.Drawing.AmbientPercent = 0.0;
    options.Drawing.Axes = false;
    options.Drawing.Box.reset();
    options.KnownHeights.reset();
    options.KeptAxes.reset();
    // The sink's rows join one another in the grid's order.
    options.Drawing.FarFirst = false;
    TSweepRun run = SweepRunOf(Draw, Limits, Params, options);
    // Started as a drawing starts, so that whatever ends a drawing before its first row (a window it cannot map,
    // the compiler's message) ends this sweep as well.
    if (std::optional<TSweepResult> ended = StartDrawing(run, options)) return *ended;
    TSinking sinking{Sink, Options};
    return Sweep(run, ConsumerOf(sinking, true));
}

std::optional<TPictureWindow> FitPictureWindow(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                                               const TDrawingOptions& Drawing, std::string& Message)
{
    return FitPictureWindow(Draw, Limits, Params, Drawing, 1, 1, Message);
}

std::optional<TPictureWindow> FitPictureWindow(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                                               const TDrawingOptions& Drawing, int32_t Width, int32_t Height,
                                               std::string& Message)
{
    TSweepOptions options;
    options.StopWhenRowsStall = true;
    options.Drawing = Drawing;
    // Every corner with a value counts, whatever the others, and the order does not matter.
    options.Drawing.SkipUndefined = true;
    options.Drawing.FarFirst = false;
    TSweepRun run = SweepRunOf(Draw, Limits, Params, options);
    if (!PrepareSweep(run)) {
        Message = run.ErrText;
        return std::nullopt;
    }
    TFitting fit{Draw, run.Placement};
    if (Drawing.Box) {
        MeasureHeightsForAxes(run);
        // Every corner lies in the box, and the box's picture holds theirs: the box is what is fitted.
        if (run.Heights) {
            const TBoxExtent box = DrawnBox(run);
            run.Placement = BoxPlacementOf(box, Drawing);
            if (!FitBoxCorners(fit, box)) fit.Fitted = false;
        }
    }
    if (!fit.Fitted && (!Drawing.Box || run.Heights) && !(Drawing.Data && FitDataCorners(fit, *Drawing.Data)))
        Sweep(run, ConsumerOf(fit, true));
    if (!fit.Fitted) {
        Message = Drawing.Data ? NoDataToFitText : NothingToFitText;
        return std::nullopt;
    }
    const long double spanU = static_cast<long double>(fit.MaxU) - fit.MinU;
    const long double spanV = static_cast<long double>(fit.MaxV) - fit.MinV;
    const long double centreU = (static_cast<long double>(fit.MinU) + fit.MaxU) / 2;
    const long double centreV = (static_cast<long double>(fit.MinV) + fit.MaxV) / 2;
    long double halfU = 0, halfV = 0;
    if (Width == Height) {
        long double side = std::max(spanU, spanV);
        if (side == 0) side = 1;      // every corner on one point: a unit square around it
        halfU = halfV = side * 0.55L; // half the side, grown by 5 % of it on each side
    } else {
        // The width that holds both spans at the picture's shape, and the height that goes with it.
        const long double shape = static_cast<long double>(Height) / Width;
        long double width = std::max(spanU, spanV / shape);
        if (width == 0) width = 1;
        halfU = width * 0.55L;
        halfV = width * shape * 0.55L;
    }
    return TPictureWindow{StoreDouble(centreU - halfU), StoreDouble(centreU + halfU), StoreDouble(centreV - halfV),
                          StoreDouble(centreV + halfV)};
}
