#include "app/draw/sweep_run.h"

#include <algorithm>
#include <limits>

#include "app/draw/ambient_light.h"
#include "app/draw/data_heights.h"
#include "app/draw/grid_order.h"
#include "base/float_faults.h"
#include "base/interruption.h"
#include "formula/compile_formula.h"
#include "geometry/free_view.h"
#include "raster/random.h"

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
        SetFreeView(params.Alfa, params.Beta, draw.CenterDist, draw.ProjKind, draw.ProjCenter, draw.PlaneNormal,
                    draw.AxisU, draw.AxisV);
    else draw.SetView(params.Alfa, params.Beta, draw.CenterDist, draw.ProjCenter);
}

void SetUpSteps(TDraw3D& draw, const TFunctionLimits& limits, const TSweepParams& params)
{
    draw.StepX = Step(limits.BoundX1, limits.BoundX2, params.SegmX);
    draw.StepY = Step(limits.BoundY1, limits.BoundY2, params.SegmY);
}

enum class TCellEnd { Drawn, LeftOut, Message };

// The grid moves before each corner: none before the first, then right, up and back left.
void StepBeforeCorner(TDraw3D& draw, int index)
{
    switch (index) {
    case 1: draw.VarX = GridAdd(draw.VarX, draw.StepX); break;
    case 2: draw.VarY = GridAdd(draw.VarY, draw.StepY); break;
    case 3: draw.VarX = GridSubtract(draw.VarX, draw.StepX); break;
    default: break;
    }
}

// The formula at the grid position, or its outcome there as the heights pass recorded it (a fault thrown again).
double Evaluate(TSweepRun& run)
{
    const uint64_t attempt = run.Attempts++;
    TRecordedCorners* recorded = run.Recorded.get();
    if (!run.Recording && recorded && attempt < recorded->Z.size()) {
        const uint8_t outcome = recorded->Outcome[attempt];
        if (outcome >= TRecordedCorners::FirstFault)
            RaiseFloatFault(static_cast<FloatFaultKind>(outcome - TRecordedCorners::FirstFault));
        // After a pass that finished, a message can only make a hole, and a hole does not show its text.
        if (outcome == TRecordedCorners::Message) run.ErrText = "-";
        else run.ErrText.clear();
        return recorded->Z[attempt];
    }
    const bool keep = run.Recording && recorded && recorded->Z.size() < MaxRecordedCorners;
    try {
        const double z = run.Draw->EvalPostfix(run.Program, run.ErrText);
        if (keep) RecordCorner(*recorded, z, !run.ErrText.empty());
        return z;
    } catch (const FloatFault& fault) {
        if (keep) RecordFault(*recorded, fault.kind());
        throw;
    }
}

// Corner k of the cell in column c of row r is the grid's corner (c + ColumnOf[k], r + RowOf[k]).
constexpr std::size_t ColumnOf[4] = {0, 1, 1, 0};
constexpr std::size_t RowOf[4] = {0, 0, 1, 1};

void PlaceDataCorner(TSweepRun& run, int index)
{
    DataCornerPlace(*run.Data, run.DataColumn + ColumnOf[index], run.DataRow + RowOf[index], run.Draw->VarX,
                    run.Draw->VarY);
}

double DataHeight(TSweepRun& run, int index)
{
    double z = 0.0;
    DataHeightAt(const_cast<TDataGrid*>(run.Data), static_cast<int64_t>(run.DataColumn + ColumnOf[index]),
                 static_cast<int64_t>(run.DataRow + RowOf[index]), run.Draw->VarX, run.Draw->VarY, z, run.ErrText);
    return z;
}

// The formula at the grid position, as Corner[index]; its z is stored whatever the evaluation reports. A corner
// at the same doubles as one already worked out takes its value without evaluating again.
bool EvaluateCorner(TSweepRun& run, TKnownCorner& corner, int index)
{
    TDraw3D& draw = *run.Draw;
    if (!FindSameCorner(run.Reuse, index, draw.VarX, draw.VarY, corner)) {
        const double z = run.Data ? DataHeight(run, index) : Evaluate(run);
        corner.X = draw.VarX;
        corner.Y = draw.VarY;
        corner.Z = z;
        corner.Known = run.ErrText.empty();
        corner.Serial = ++run.Evaluations;
    }
    draw.Corner[index] = TPoint3D{corner.X, corner.Y, corner.Z};
    return corner.Known;
}

// Evaluates the four corners. With holes allowed, a corner without a value (a message or a fault) leaves the
// rest unevaluated while the grid position still makes every step.
TCellEnd EvaluateCell(TSweepRun& run, TCellCorners& cell)
{
    const bool holesAllowed = run.Drawing.SkipUndefined || run.Fitting || run.Data;
    bool hasValue = true;
    for (int index = 0; index < 4; ++index) {
        if (run.Data) PlaceDataCorner(run, index);
        else StepBeforeCorner(*run.Draw, index);
        if (!hasValue) continue;
        try {
            hasValue = EvaluateCorner(run, cell[index], index);
        } catch (const FloatFault&) {
            if (!holesAllowed) throw;
            hasValue = false;
        }
        if (!hasValue && !holesAllowed) return TCellEnd::Message;
    }
    return hasValue ? TCellEnd::Drawn : TCellEnd::LeftOut;
}

void WorkedCornersOf(const TCellCorners& cell, TWorkedCorner corners[4])
{
    for (int i = 0; i < 4; ++i) corners[i] = {cell[i].X, cell[i].Y, cell[i].Z, cell[i].Serial};
}

// Widens the measured heights by every corner of the cell with a value.
void RangeCell(TSweepRun& run, const TCellCorners& cell)
{
    for (const TKnownCorner& corner : cell) {
        if (!corner.Known) continue;
        run.MinZ = run.Ranged ? std::min(run.MinZ, corner.Z) : corner.Z;
        run.MaxZ = run.Ranged ? std::max(run.MaxZ, corner.Z) : corner.Z;
        run.Ranged = true;
    }
}

// Widens the fitted bounds by every corner of the cell that projects.
void MeasureCell(TSweepRun& run, const TCellCorners& cell)
{
    for (const TKnownCorner& corner : cell) {
        if (!corner.Known) continue;
        try {
            const TPlanePoint p = run.Draw->PlaneCoords(run.Draw->CentralProject({corner.X, corner.Y, corner.Z}));
            run.MinU = run.Fitted ? std::min(run.MinU, p.u) : p.u;
            run.MaxU = run.Fitted ? std::max(run.MaxU, p.u) : p.u;
            run.MinV = run.Fitted ? std::min(run.MinV, p.v) : p.v;
            run.MaxV = run.Fitted ? std::max(run.MaxV, p.v) : p.v;
            run.Fitted = true;
        } catch (const FloatFault&) {}
    }
}

// The worked-out cell to where the run's cells go.
void HandOn(TSweepRun& run, const TCellCorners& cell)
{
    if (run.Fitting) return MeasureCell(run, cell);
    if (run.Ranging) return RangeCell(run, cell);
    if (run.Sink) return run.Sink->Cell(cell);
    if (run.Queue) {
        TQueuedCell& queued = run.Queue->NewCell();
        WorkedCornersOf(cell, queued.Corners);
        queued.RowEnd = false;
        return run.Queue->CommitCell();
    }
    TWorkedCorner corners[4];
    WorkedCornersOf(cell, corners);
    PaintCell(*run.Painter, corners);
}

// One cell from the grid position it finds, which it leaves at the next cell's start.
TCellEnd DrawCell(TSweepRun& run, std::size_t column)
{
    TDraw3D& draw = *run.Draw;
    TCellCorners& cell = CellOfColumn(run.Reuse, column);
    const TCellEnd end = EvaluateCell(run, cell);
    if (end == TCellEnd::Message) return end;
    // A cell left out still gives its corners with a value to a fit and to the heights, and itself to a sink.
    if (end == TCellEnd::Drawn || run.Fitting || run.Ranging || run.Sink) HandOn(run, cell);
    if (end == TCellEnd::Drawn) ++run.Result.Cells;
    else ++run.Result.SkippedCells;
    draw.VarY = GridSubtract(draw.VarY, draw.StepY);
    draw.VarX = GridAdd(draw.VarX, draw.StepX);
    CheckForInterruption(); // a row may hold millions of cells
    return end;
}

// One row of cells from BoundX1 while the next cell's left x is at most BoundX2. A step too small to move
// VarX (or not positive) would never end the row, so the row ends when VarX stops growing.
bool DrawRowInGridOrder(TSweepRun& run)
{
    TDraw3D& draw = *run.Draw;
    draw.VarX = run.Limits.BoundX1;
    for (std::size_t column = 0;; ++column) {
        const double cellStartX = draw.VarX;
        if (DrawCell(run, column) == TCellEnd::Message) return false;
        if (!(draw.VarX <= run.Limits.BoundX2) || !(draw.VarX > cellStartX)) return true;
    }
}

void EndRow(TSweepRun& run)
{
    if (run.Ranging) return; // the rows of a heights pass go nowhere
    if (run.Sink) {
        run.Sink->RowEnd();
        if (*run.AfterRow) (*run.AfterRow)();
    } else if (run.Queue) run.Queue->EndRow();
    else if (run.Painter) RowPainted(*run.Painter, *run.GeneratorHome, *run.AfterRow);
}

TSweepResult EndWithMessage(TSweepRun& run)
{
    run.Result.End = TSweepEnd::Message;
    run.Result.Message = run.ErrText;
    return run.Result;
}

// The rows from BoundY1 up, each from BoundX1 right.
TSweepResult DrawInGridOrder(TSweepRun& run)
{
    TDraw3D& draw = *run.Draw;
    draw.VarY = run.Limits.BoundY1;
    do {
        const double rowStartY = draw.VarY;
        ++run.Result.Rows;
        StartRow(run.Reuse);
        if (!DrawRowInGridOrder(run)) return EndWithMessage(run);
        draw.VarY = GridAdd(draw.VarY, draw.StepY);
        EndRow(run);
        if (run.StopWhenRowsStall && draw.VarY <= run.Limits.BoundY2 && !(draw.VarY > rowStartY)) {
            run.Result.End = TSweepEnd::RowsStalled;
            return run.Result;
        }
    } while (draw.VarY <= run.Limits.BoundY2);
    return run.Result;
}

// The same cells with the same corners, rows and cells taken from the sides away from the eye.
TSweepResult DrawFarFirst(TSweepRun& run)
{
    TDraw3D& draw = *run.Draw;
    const std::size_t rowSplit = FarFirstSplit(run.RowYs, draw.ProjCenter.y);
    const std::size_t cellSplit = FarFirstSplit(run.CellXs, draw.ProjCenter.x);
    std::vector<double> cellYs(run.CellXs.size());
    const std::size_t rows = run.RowYs.size(), cells = run.CellXs.size();
    for (std::size_t r = 0; r < rows; ++r) {
        const std::size_t row = FarFirstPosition(r, rows, rowSplit);
        CellYsOfRow(run.RowYs[row], draw.StepY, cellYs);
        ++run.Result.Rows;
        StartRow(run.Reuse);
        for (std::size_t c = 0; c < cells; ++c) {
            const std::size_t column = FarFirstPosition(c, cells, cellSplit);
            draw.VarX = run.CellXs[column];
            draw.VarY = cellYs[column];
            if (DrawCell(run, column) == TCellEnd::Message) return EndWithMessage(run);
        }
        EndRow(run);
    }
    return run.Result;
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

// A sink takes the cells row by row in the grid's order, as its rows join one another.
bool DrawsFarFirst(const TSweepRun& run) { return run.Drawing.FarFirst && !run.Fitting && !run.Sink; }

// The data's cells in the grid's order or far cells first, each at the data's own x and y.
TSweepResult DrawDataGrid(TSweepRun& run)
{
    const bool farFirst = DrawsFarFirst(run);
    const std::size_t rows = run.RowYs.size(), cells = run.CellXs.size();
    const std::size_t rowSplit = farFirst ? FarFirstSplit(run.RowYs, run.Draw->ProjCenter.y) : 0;
    const std::size_t cellSplit = farFirst ? FarFirstSplit(run.CellXs, run.Draw->ProjCenter.x) : 0;
    for (std::size_t r = 0; r < rows; ++r) {
        run.DataRow = farFirst ? FarFirstPosition(r, rows, rowSplit) : r;
        ++run.Result.Rows;
        StartRow(run.Reuse);
        for (std::size_t c = 0; c < cells; ++c) {
            run.DataColumn = farFirst ? FarFirstPosition(c, cells, cellSplit) : c;
            DrawCell(run, run.DataColumn);
        }
        EndRow(run);
    }
    return run.Result;
}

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
    return run;
}

bool PrepareSweep(TSweepRun& Run)
{
    TDraw3D& draw = *Run.Draw;
    SetUpView(draw, Run.Params, Run.Drawing);
    draw.LightDir = draw.SetLight(draw.AlfaLight, draw.BetaLight);
    SetUpSteps(draw, Run.Limits, Run.Params);
    draw.VarT = Run.Drawing.T;
    if (Run.Drawing.Data) {
        Run.Data = Run.Drawing.Data.get();
        Run.CellXs.assign(Run.Data->X.begin(), Run.Data->X.end() - 1);
        Run.RowYs.assign(Run.Data->Y.begin(), Run.Data->Y.end() - 1);
        StartReusing(Run.Reuse, Run.CellXs.size() <= MaxReusedCells ? Run.CellXs.size() : 0);
        return true;
    }
    CompileFormula(Run.Params.Formula, Run.ErrText, Run.Program);
    if (!Run.ErrText.empty()) return false;
    const bool farFirst = DrawsFarFirst(Run);
    PlanGrid(Run, farFirst ? MaxOrderedCells : MaxReusedCells, farFirst ? MaxOrderedRows : 0);
    StartReusing(Run.Reuse, Run.CellXs.size() <= MaxReusedCells ? Run.CellXs.size() : 0);
    return true;
}

bool SweepsFarFirst(const TSweepRun& Run) { return DrawsFarFirst(Run) && !Run.RowYs.empty(); }

TSweepResult Sweep(TSweepRun& Run)
{
    if (Run.Data) return DrawDataGrid(Run);
    if (SweepsFarFirst(Run)) return DrawFarFirst(Run);
    return DrawInGridOrder(Run);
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
    TCellView view = CellViewOf(*Run.Draw, 4 * Run.Reuse.Current.size() + 8);
    view.Palette = Run.Drawing.Palette.empty() ? nullptr : FindPalette(Run.Drawing.Palette);
    view.Heights = Run.Heights.value_or(THeightSpan{});
    view.Ambient = AmbientShare(Run.Drawing.AmbientPercent);
    return view;
}

uint32_t& GeneratorHomeOf(const TSweepOptions& Options) { return Options.Generator ? *Options.Generator : RandomSeed; }

void RowPainted(const TCellPainter& Painter, uint32_t& Home, const std::function<void()>& AfterRow)
{
    Home = Painter.Generator;
    if (AfterRow) AfterRow();
}

TSweepResult PaintHere(TSweepRun& Run, const TSweepOptions& Options)
{
    uint32_t& home = GeneratorHomeOf(Options);
    TCellPainter painter;
    StartPainting(painter, *Run.Draw, PaintersViewOf(Run), Run.Params.Rough, Run.Params.Disp, home);
    const TGeneratorGoesHome goHome{painter, home};
    Run.Painter = &painter;
    Run.GeneratorHome = &home;
    Run.AfterRow = &Options.AfterRow;
    return Sweep(Run);
}
