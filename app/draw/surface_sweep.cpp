#include "app/draw/surface_sweep.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "app/draw/cell_color.h"
#include "app/draw/corner_projection.h"
#include "app/draw/corner_reuse.h"
#include "app/draw/grid_order.h"
#include "base/float_faults.h"
#include "base/interruption.h"
#include "formula/compile_formula.h"
#include "geometry/free_view.h"
#include "geometry/vector_ops.h"

namespace {

// Rows and cells beyond these counts are drawn in the plain order, whatever the options say: the far-first order
// keeps the start of every row and of every cell of a row.
constexpr std::size_t MaxOrderedCells = std::size_t{1} << 22;
constexpr std::size_t MaxOrderedRows = std::size_t{1} << 22;

// Bumped by every drawing, so a drawing can tell that another one ran inside its after-row callback.
uint64_t DrawingsStarted = 0;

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

// One drawing (or one fit of the picture window) in progress.
struct TSweepRun {
    TSweepRun(TDraw3D& draw, const TFunctionLimits& limits, const TSweepParams& params, const TSweepOptions& options)
        : Draw(draw), Limits(limits), Params(params), Options(options)
    {}

    TDraw3D& Draw;
    const TFunctionLimits& Limits;
    const TSweepParams& Params;
    const TSweepOptions& Options;
    TPostfixProgram Program;
    std::string ErrText;
    TSweepResult Result;
    TCornerReuse Reuse;
    uint64_t Evaluations = 0;
    // Fitting evaluates and projects the corners without drawing, and gathers their picture-plane bounds.
    bool Fitting = false;
    bool Fitted = false;
    double MinU = 0.0, MaxU = 0.0, MinV = 0.0, MaxV = 0.0;
};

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

// The formula at the grid position, as Corner[index]; its z is stored whatever the evaluation reports. A corner
// at the same doubles as one already worked out takes its value without evaluating again.
bool EvaluateCorner(TSweepRun& run, TKnownCorner& corner, int index)
{
    TDraw3D& draw = run.Draw;
    if (!FindSameCorner(run.Reuse, index, draw.VarX, draw.VarY, corner)) {
        const double z = draw.EvalPostfix(run.Program, run.ErrText);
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
    const bool holesAllowed = run.Options.Drawing.SkipUndefined || run.Fitting;
    bool hasValue = true;
    for (int index = 0; index < 4; ++index) {
        StepBeforeCorner(run.Draw, index);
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

// Projects the corners of a triangle that have no pixel yet.
void ProjectTriangle(const TDraw3D& draw, TKnownCorner* corners[3])
{
    TPoint3D points[3];
    bool projected[3];
    TPixelPoint pixels[3];
    for (int i = 0; i < 3; ++i) {
        points[i] = {corners[i]->X, corners[i]->Y, corners[i]->Z};
        projected[i] = corners[i]->Projected;
        pixels[i] = corners[i]->Pixel;
    }
    ProjectNewCorners(CornerProjectionOf(draw), points, projected, pixels);
    for (int i = 0; i < 3; ++i) {
        corners[i]->Pixel = pixels[i];
        corners[i]->Projected = true;
    }
}

// The cell's two triangles, (0, 1, 2) and (2, 3, 0), in the colour of the first one's normal.
void DrawTriangles(TSweepRun& run, TCellCorners& cell, const TSweepParams& params)
{
    TDraw3D& draw = run.Draw;
    draw.FaceColor = CellColor(draw);
    const TColorRGB c = draw.FaceColor;
    for (const std::array<int, 3>& order : TriangleCorners) {
        TKnownCorner* corners[3] = {&cell[order[0]], &cell[order[1]], &cell[order[2]]};
        ProjectTriangle(draw, corners);
        draw.FillTriangle(corners[0]->Pixel, corners[1]->Pixel, corners[2]->Pixel, c.Red, c.Green, c.Blue, params.Rough,
                          params.Disp);
    }
}

// The cell's corners for the painter, which colours, projects and fills as DrawTriangles does.
void QueueCell(TSweepRun& run, const TCellCorners& cell)
{
    TCellQueue& queue = *run.Options.Queue;
    TQueuedCell& queued = queue.NewCell();
    for (int i = 0; i < 4; ++i) queued.Corners[i] = {cell[i].X, cell[i].Y, cell[i].Z, cell[i].Serial};
    queued.RowEnd = false;
    queue.CommitCell();
}

// Widens the fitted bounds by every corner of the cell that projects.
void MeasureCell(TSweepRun& run, const TCellCorners& cell)
{
    for (const TKnownCorner& corner : cell) {
        if (!corner.Known) continue;
        try {
            const TPlanePoint p = run.Draw.PlaneCoords(run.Draw.CentralProject({corner.X, corner.Y, corner.Z}));
            run.MinU = run.Fitted ? std::min(run.MinU, p.u) : p.u;
            run.MaxU = run.Fitted ? std::max(run.MaxU, p.u) : p.u;
            run.MinV = run.Fitted ? std::min(run.MinV, p.v) : p.v;
            run.MaxV = run.Fitted ? std::max(run.MaxV, p.v) : p.v;
            run.Fitted = true;
        } catch (const FloatFault&) {}
    }
}

// One cell from the grid position it finds, which it leaves at the next cell's start.
TCellEnd DrawCell(TSweepRun& run, std::size_t column)
{
    TDraw3D& draw = run.Draw;
    TCellCorners& cell = CellOfColumn(run.Reuse, column);
    const TCellEnd end = EvaluateCell(run, cell);
    if (end == TCellEnd::Message) return end;
    if (run.Fitting) MeasureCell(run, cell);
    else if (end == TCellEnd::Drawn && run.Options.Queue) QueueCell(run, cell);
    else if (end == TCellEnd::Drawn) DrawTriangles(run, cell, run.Params);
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
    TDraw3D& draw = run.Draw;
    draw.VarX = run.Limits.BoundX1;
    for (std::size_t column = 0;; ++column) {
        const double cellStartX = draw.VarX;
        if (DrawCell(run, column) == TCellEnd::Message) return false;
        if (!(draw.VarX <= run.Limits.BoundX2) || !(draw.VarX > cellStartX)) return true;
    }
}

void EndRow(TSweepRun& run)
{
    if (run.Options.Queue) run.Options.Queue->EndRow();
    else if (run.Options.AfterRow) run.Options.AfterRow();
}

TSweepResult EndWithMessage(TSweepRun& run)
{
    run.Result.End = TSweepEnd::Message;
    run.Result.Message = run.ErrText;
    return run.Result;
}

// The rows from BoundY1 up, each from BoundX1 right, with the limits read at every test.
TSweepResult DrawInGridOrder(TSweepRun& run)
{
    TDraw3D& draw = run.Draw;
    draw.VarY = run.Limits.BoundY1;
    do {
        const double rowStartY = draw.VarY;
        ++run.Result.Rows;
        StartRow(run.Reuse);
        if (!DrawRowInGridOrder(run)) return EndWithMessage(run);
        draw.VarY = GridAdd(draw.VarY, draw.StepY);
        const uint64_t drawingsBefore = DrawingsStarted;
        EndRow(run);
        // A drawing run inside the callback changed the view, the formula and the grid.
        if (DrawingsStarted != drawingsBefore) StopReusing(run.Reuse);
        if (run.Options.StopWhenRowsStall && draw.VarY <= run.Limits.BoundY2 && !(draw.VarY > rowStartY)) {
            run.Result.End = TSweepEnd::RowsStalled;
            return run.Result;
        }
    } while (draw.VarY <= run.Limits.BoundY2);
    return run.Result;
}

// The same cells with the same corners, rows and cells taken from the side away from the eye.
TSweepResult DrawFarFirst(TSweepRun& run, const std::vector<double>& cellXs, const std::vector<double>& rowYs)
{
    TDraw3D& draw = run.Draw;
    const TFunctionLimits& limits = run.Limits;
    const bool rowsDown = draw.ProjCenter.y < (static_cast<long double>(limits.BoundY1) + limits.BoundY2) / 2;
    const bool cellsLeft = draw.ProjCenter.x < (static_cast<long double>(limits.BoundX1) + limits.BoundX2) / 2;
    std::vector<double> cellYs(cellXs.size());
    const std::size_t rows = rowYs.size(), cells = cellXs.size();
    for (std::size_t r = 0; r < rows; ++r) {
        const std::size_t row = rowsDown ? rows - 1 - r : r;
        CellYsOfRow(rowYs[row], draw.StepY, cellYs);
        ++run.Result.Rows;
        StartRow(run.Reuse);
        for (std::size_t c = 0; c < cells; ++c) {
            const std::size_t column = cellsLeft ? cells - 1 - c : c;
            draw.VarX = cellXs[column];
            draw.VarY = cellYs[column];
            if (DrawCell(run, column) == TCellEnd::Message) return EndWithMessage(run);
        }
        const uint64_t drawingsBefore = DrawingsStarted;
        EndRow(run);
        if (DrawingsStarted != drawingsBefore) break; // the inner drawing is the picture now
    }
    return run.Result;
}

// The cells' starts, when the grid is small enough to keep them; a step that never ends a row or the rows leaves
// them empty. A fault on the way is left for the drawing to meet where the grid order meets it.
void PlanGrid(const TSweepRun& run, std::size_t maxCells, std::size_t maxRows, std::vector<double>& cellXs,
              std::vector<double>& rowYs)
{
    const TDraw3D& draw = run.Draw;
    try {
        cellXs = CellStartsOfRow(run.Limits.BoundX1, run.Limits.BoundX2, draw.StepX, maxCells);
        if (!cellXs.empty() && maxRows > 0)
            rowYs = RowStarts(run.Limits.BoundY1, run.Limits.BoundY2, draw.StepY, cellXs.size(), maxRows);
    } catch (const FloatFault&) {
        cellXs.clear();
        rowYs.clear();
    }
}

// What the painter of queued cells needs. A corner is needed again while its row or the next is drawn, and a
// row works out about one corner a cell; a painter that has let a pixel go projects the corner again.
TCellView CellViewOf(const TSweepRun& run)
{
    const TDraw3D& draw = run.Draw;
    return {draw.ProjCenter, draw.LightDir, Norm(draw.LightDir), CornerProjectionOf(draw),
            4 * run.Reuse.Current.size() + 8};
}

// Set-up shared by drawing and fitting: view, steps, the compiled formula. False on a compiler message.
bool Prepare(TSweepRun& run)
{
    SetUpView(run.Draw, run.Params, run.Options.Drawing);
    run.Draw.LightDir = run.Draw.SetLight(run.Draw.AlfaLight, run.Draw.BetaLight);
    SetUpSteps(run.Draw, run.Limits, run.Params);
    CompileFormula(run.Params.Formula, run.ErrText, run.Program);
    return run.ErrText.empty();
}

} // namespace

TSweepResult DrawSurface(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                         const TSweepOptions& Options)
{
    StartPicture(Draw);
    return SweepSurface(Draw, Limits, Params, Options);
}

void StartPicture(TDraw3D& Draw)
{
    Draw.ClearImage(ClearColor.Red, ClearColor.Green, ClearColor.Blue);
    Draw.SetViewport(Draw.WinX1, Draw.WinX2, Draw.WinY1, Draw.WinY2);
}

TSweepResult SweepSurface(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                          const TSweepOptions& Options)
{
    ++DrawingsStarted;
    TSweepRun run(Draw, Limits, Params, Options);
    if (!Prepare(run)) return {TSweepEnd::Message, run.ErrText};

    const bool farFirst = Options.Drawing.FarFirst;
    std::vector<double> cellXs, rowYs;
    PlanGrid(run, farFirst ? MaxOrderedCells : MaxReusedCells, farFirst ? MaxOrderedRows : 0, cellXs, rowYs);
    StartReusing(run.Reuse, cellXs.size() <= MaxReusedCells ? cellXs.size() : 0);
    if (Options.Queue) Options.Queue->SetView(CellViewOf(run));
    if (farFirst && !rowYs.empty()) return DrawFarFirst(run, cellXs, rowYs);
    return DrawInGridOrder(run);
}

std::optional<TPictureWindow> FitPictureWindow(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                                               const TDrawingOptions& Drawing, std::string& Message)
{
    TSweepOptions options;
    options.StopWhenRowsStall = true;
    options.Drawing = Drawing;
    TSweepRun run(Draw, Limits, Params, options);
    run.Fitting = true;
    if (!Prepare(run)) {
        Message = run.ErrText;
        return std::nullopt;
    }
    std::vector<double> cellXs, rowYs;
    PlanGrid(run, MaxReusedCells, 0, cellXs, rowYs);
    StartReusing(run.Reuse, cellXs.size());
    DrawInGridOrder(run);
    if (!run.Fitted) {
        Message = NothingToFitText;
        return std::nullopt;
    }
    long double side =
        std::max(static_cast<long double>(run.MaxU) - run.MinU, static_cast<long double>(run.MaxV) - run.MinV);
    if (side == 0) side = 1; // every corner on one point: a unit square around it
    const long double centreU = (static_cast<long double>(run.MinU) + run.MaxU) / 2;
    const long double centreV = (static_cast<long double>(run.MinV) + run.MaxV) / 2;
    const long double half = side * 0.55L; // half the side, grown by 5 % of it on each side
    return TPictureWindow{StoreDouble(centreU - half), StoreDouble(centreU + half), StoreDouble(centreV - half),
                          StoreDouble(centreV + half)};
}
