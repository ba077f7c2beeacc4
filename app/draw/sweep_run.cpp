#include "app/draw/sweep_run.h"

#include <algorithm>
#include <limits>

#include "app/draw/ambient_light.h"
#include "app/draw/data_heights.h"
#include "app/draw/grid_order.h"
#include "base/float_faults.h"
#include "formula/compile_formula.h"
#include "geometry/free_view.h"

namespace {

// Rows and cells beyond these counts are drawn in the plain order, whatever the options say: the far-first order
// keeps the start of every row and of every cell of a row.
constexpr std::size_t MaxOrderedCells = std::size_t{1} << 22;
constexpr std::size_t MaxOrderedRows = std::size_t{1} << 22;

double Step(double lower, double upper, int32_t segments)
{
    return StoreDouble(CheckedDivide(static_cast<long double>(upper) - lower, segments));
}

void SetUpView(TDraw3D& draw, const TSweepParams& params, const TDrawingOptions& drawing)
{
    if (drawing.FreeView)
        SetFreeView(params.Alfa, params.Beta, draw.CenterDist, draw.ProjCenter, draw.PlaneNormal, draw.AxisU,
                    draw.AxisV);
    else draw.SetView(params.Alfa, params.Beta, draw.CenterDist, draw.ProjCenter);
}

void SetUpSteps(TDraw3D& draw, const TFunctionLimits& limits, const TSweepParams& params)
{
    draw.StepX = Step(limits.BoundX1, limits.BoundX2, params.SegmX);
    draw.StepY = Step(limits.BoundY1, limits.BoundY2, params.SegmY);
}

// The cells' starts, when the grid is small enough to keep them; a step that never ends a row or the rows leaves
// them empty. A fault on the way is left for the drawing to meet where the grid order meets it.
void PlanGrid(TSweepRun& run, std::size_t maxCells, std::size_t maxRows)
{
    const TDraw3D& draw = *run.Draw;
    try {
        run.CellXs = CellStartsOfRow(run.Limits.BoundX1, run.Limits.BoundX2, draw.StepX, maxCells);
        if (!run.CellXs.empty() && maxRows > 0)
            run.RowYs = RowStarts(run.Limits.BoundY1, run.Limits.BoundY2, draw.StepY, run.CellXs.size(), maxRows);
    } catch (const FloatFault&) {
        run.CellXs.clear();
        run.RowYs.clear();
    }
}

// The exact grid's corners, and the cells' and rows' starts among them. False, with nothing planned, for a grid
// too large to list, where the stepped grid is drawn instead.
bool PlanExactGrid(TSweepRun& run)
{
    const TFunctionLimits& limits = run.Limits;
    run.CornerXs = ExactCorners(limits.BoundX1, limits.BoundX2, run.Params.SegmX, MaxOrderedCells);
    run.CornerYs = ExactCorners(limits.BoundY1, limits.BoundY2, run.Params.SegmY, MaxOrderedRows);
    if (run.CornerXs.empty() || run.CornerYs.empty()) {
        run.CornerXs.clear();
        run.CornerYs.clear();
        return false;
    }
    run.CellXs.assign(run.CornerXs.begin(), run.CornerXs.end() - 1);
    run.RowYs.assign(run.CornerYs.begin(), run.CornerYs.end() - 1);
    return true;
}

// The painter of the cells as they come, on this thread.
struct TPaintingHere {
    TCellPainter& Painter;
    uint32_t& Home;
    const TSweepOptions& Options;
    void Cell(const TCellCorners& cell, bool)
    {
        TWorkedCorner corners[4];
        WorkedCornersOf(cell, corners);
        PaintCell(Painter, corners);
    }
    void RowEnd() { RowPainted(Painter, Home, Options); }
};

} // namespace

TSweepRun SweepRunOf(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                     const TSweepOptions& Options)
{
    TSweepRun run;
    run.Draw = &Draw;
    run.Limits = Limits;
    run.Params = Params;
    run.Drawing = Options.Drawing;
    run.StopWhenRowsStall = Options.StopWhenRowsStall;
    run.Facets = Options.Facets;
    return run;
}

bool PrepareSweep(TSweepRun& Run)
{
    TDraw3D& draw = *Run.Draw;
    SetUpView(draw, Run.Params, Run.Drawing);
    draw.LightDir = draw.SetLight(draw.AlfaLight, draw.BetaLight);
    SetUpSteps(draw, Run.Limits, Run.Params);
    draw.VarT = Run.Drawing.T;
    if (const TDataGrid* data = Run.Drawing.Data.get()) {
        Run.Places = DataCornerPlaces(*data);
        Run.CellXs.assign(data->X.begin(), data->X.end() - 1);
        Run.RowYs.assign(data->Y.begin(), data->Y.end() - 1);
        return true;
    }
    CompileFormulaIn(SyntaxOf(Run.Drawing), Run.Params.Formula, Run.ErrText, Run.Program);
    if (!Run.ErrText.empty()) return false;
    const bool farFirst = Run.Drawing.FarFirst;
    if (Run.Drawing.ExactGrid && PlanExactGrid(Run)) return true;
    PlanGrid(Run, farFirst ? MaxOrderedCells : MaxReusedCells, farFirst ? MaxOrderedRows : 0);
    return true;
}

bool SweepsFarFirst(const TSweepRun& Run) { return Run.Drawing.FarFirst && !Run.RowYs.empty(); }

bool WalksExactGrid(const TSweepRun& Run) { return !Run.CornerXs.empty(); }

std::size_t ReusedColumns(const TSweepRun& Run) { return Run.CellXs.size() <= MaxReusedCells ? Run.CellXs.size() : 0; }

void WorkedCornersOf(const TCellCorners& Cell, TWorkedCorner Corners[4])
{
    for (int i = 0; i < 4; ++i) Corners[i] = {Cell[i].X, Cell[i].Y, Cell[i].Z, Cell[i].Serial};
}

namespace {

// The run's own heights: its data's, else its formula's.
THeightSource OwnHeights(const TSweepRun& run, TFormulaHeights& formula)
{
    if (run.Drawing.Data) return DataHeightSource(*run.Drawing.Data);
    return FormulaHeightSource(formula);
}

} // namespace

TSweepResult Sweep(TSweepRun& Run, const TCellConsumer& Consumer)
{
    TFormulaHeights formula{&Run.Program, Run.Draw->FormulaVariables()};
    if (!Run.Kept) return WalkCells(Run, OwnHeights(Run, formula), Consumer);
    TTakingKeptHeights taking{Run.Kept.get(), OwnHeights(Run, formula)};
    return WalkCells(Run, TakingKeptHeightSource(taking), Consumer);
}

void StartKeepingOf(const TSweepRun& Run, TKeptHeights& Kept)
{
    const std::size_t cornerRows =
        (Run.RowYs.empty() ? static_cast<std::size_t>(std::max<int32_t>(Run.Params.SegmY, 0)) + 1 : Run.RowYs.size()) +
        1;
    StartKeeping(Kept, Run.CellXs.empty() ? 0 : Run.CellXs.size() + 1, cornerRows);
}

TSweepResult SweepKeepingHeights(TSweepRun& Run, const TCellConsumer& Consumer, TKeptHeights& Kept)
{
    StartKeepingOf(Run, Kept);
    TFormulaHeights formula{&Run.Program, Run.Draw->FormulaVariables()};
    TKeepingHeights keeping{&Kept, OwnHeights(Run, formula)};
    return WalkCells(Run, KeepingHeightSource(keeping), Consumer);
}

TSweepResult CompilerMessage(const TSweepRun& Run) { return {TSweepEnd::Message, Run.ErrText}; }

int64_t PlannedCells(const TSweepRun& Run)
{
    if (Run.CellXs.empty()) return std::numeric_limits<int64_t>::max(); // rows too long to plan, or endless
    const int64_t rows =
        !Run.RowYs.empty() ? static_cast<int64_t>(Run.RowYs.size()) : std::max<int64_t>(Run.Params.SegmY, 0) + 1;
    return static_cast<int64_t>(Run.CellXs.size()) * rows;
}

// A corner is needed again while its row or the next is drawn, and a row works out about one corner a cell.
TCellView PaintersViewOf(const TSweepRun& Run)
{
    TCellView view = CellViewOf(*Run.Draw, 4 * ReusedColumns(Run) + 8);
    view.Placement = Run.Placement;
    view.Palette = Run.Drawing.Palette.empty() ? nullptr : FindPalette(Run.Drawing.Palette);
    view.Heights = Run.Heights.value_or(THeightSpan{});
    view.Ambient = AmbientShare(Run.Drawing.AmbientPercent);
    view.Contours = Run.Contours.get();
    return view;
}

uint8_t PaintedRoughness(const TSweepRun& Run) { return Run.Facets ? 0 : Run.Params.Rough; }

bool PaintedDispersion(const TSweepRun& Run) { return !Run.Facets && Run.Params.Disp; }

uint32_t& GeneratorHomeOf(const TSweepOptions& Options, uint32_t& Own)
{
    Own = 0;
    return Options.Generator ? *Options.Generator : Own;
}

void RowPainted(const TCellPainter& Painter, uint32_t& Home, const TSweepOptions& Options)
{
    Home = Painter.Generator;
    if (Options.PictureDue) Options.PictureDue();
    if (Options.AfterRow) Options.AfterRow();
}

TSweepResult PaintHere(TSweepRun& Run, const TSweepOptions& Options)
{
    uint32_t own = 0;
    uint32_t& home = GeneratorHomeOf(Options, own);
    TCellPainter painter;
    StartPainting(painter, *Run.Draw, PaintersViewOf(Run), PaintedRoughness(Run), PaintedDispersion(Run), home);
    painter.Facets = Run.Facets;
    const TGeneratorGoesHome goHome{painter, home};
    TPaintingHere here{painter, home, Options};
    return Sweep(Run, ConsumerOf(here, false));
}
