#include "app/draw/cell_walk.h"

#include <vector>

#include "app/draw/data_heights.h"
#include "app/draw/grid_order.h"
#include "app/draw/sweep_run.h"
#include "base/float_faults.h"
#include "base/interruption.h"

namespace {

enum class TCellEnd { Drawn, LeftOut, Message };

struct TWalk {
    TSweepRun& Run;
    TDraw3D& Draw;
    const THeightSource& Heights;
    const TCellConsumer& Consumer;
    bool HolesAllowed = false;
    TCornerPlaces Places; // given: every corner at its column's x and its row's y, in place of the stepped grid
    TCornerReuse Reuse;
    uint64_t Evaluations = 0;
    TSweepResult Result;
    int64_t Row = 0; // the row of the cell being walked, in the grid's order from 0
};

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

// The corners' places in the grid: 0 at (column, row), then right, up and back left.
constexpr int64_t ColumnOffset[4] = {0, 1, 1, 0};
constexpr int64_t RowOffset[4] = {0, 0, 1, 1};

// The grid position of corner Index of the cell in Column of the walk's row: stepped there from the last corner,
// or set to the corner's given x and y.
void PlaceCorner(TWalk& walk, std::size_t column, int index)
{
    const TCornerPlaces& places = walk.Places;
    if (!PlacesGiven(places)) {
        StepBeforeCorner(walk.Draw, index);
        return;
    }
    walk.Draw.VarX = (*places.X)[column + static_cast<std::size_t>(ColumnOffset[index])];
    walk.Draw.VarY = (*places.Y)[static_cast<std::size_t>(walk.Row + RowOffset[index])];
}

// From the last corner of a cell to the next cell's start, where the grid position is stepped.
void StepToNextCell(TWalk& walk)
{
    if (PlacesGiven(walk.Places)) return;
    TDraw3D& draw = walk.Draw;
    draw.VarY = GridSubtract(draw.VarY, draw.StepY);
    draw.VarX = GridAdd(draw.VarX, draw.StepX);
}

// The height at the grid position, as Corner[index]; its z is stored whatever the source reports. A corner at the
// same doubles as one already worked out takes its height without asking again.
bool TakeCorner(TWalk& walk, TKnownCorner& corner, std::size_t column, int index)
{
    TDraw3D& draw = walk.Draw;
    const int64_t i = static_cast<int64_t>(column) + ColumnOffset[index];
    const int64_t j = walk.Row + RowOffset[index];
    if (!FindSameCorner(walk.Reuse, index, draw.VarX, draw.VarY, corner)) {
        double z = 0.0;
        const bool known = walk.Heights.Height(walk.Heights.Context, i, j, draw.VarX, draw.VarY, z, walk.Run.ErrText);
        corner.X = draw.VarX;
        corner.Y = draw.VarY;
        corner.Z = z;
        corner.Known = known;
        corner.Serial = ++walk.Evaluations;
    }
    draw.Corner[index] = TPoint3D{corner.X, corner.Y, corner.Z};
    return corner.Known;
}

// The four corners. With holes allowed, a corner without a height (a message or a fault) leaves the rest unasked
// while the grid position still makes every step.
TCellEnd TakeCell(TWalk& walk, TCellCorners& cell, std::size_t column)
{
    bool hasValue = true;
    for (int index = 0; index < 4; ++index) {
        PlaceCorner(walk, column, index);
        if (!hasValue) continue;
        try {
            hasValue = TakeCorner(walk, cell[index], column, index);
        } catch (const FloatFault&) {
            if (!walk.HolesAllowed) throw;
            hasValue = false;
        }
        if (!hasValue && !walk.HolesAllowed) return TCellEnd::Message;
    }
    return hasValue ? TCellEnd::Drawn : TCellEnd::LeftOut;
}

// One cell from the grid position it finds, which it leaves at the next cell's start.
TCellEnd WalkCell(TWalk& walk, std::size_t column)
{
    TCellCorners& cell = CellOfColumn(walk.Reuse, column);
    const TCellEnd end = TakeCell(walk, cell, column);
    if (end == TCellEnd::Message) return end;
    const bool drawn = end == TCellEnd::Drawn;
    if (drawn || walk.Consumer.TakesHoles) walk.Consumer.Cell(walk.Consumer.Context, cell, drawn);
    if (drawn) ++walk.Result.Cells;
    else ++walk.Result.SkippedCells;
    StepToNextCell(walk);
    CheckForInterruption(); // a row may hold millions of cells
    return end;
}

void StartRow(TWalk& walk, int64_t row)
{
    ++walk.Result.Rows;
    walk.Row = row;
    StartRow(walk.Reuse);
    if (walk.Heights.StartRow) walk.Heights.StartRow(walk.Heights.Context, row);
}

void EndRow(TWalk& walk)
{
    if (walk.Consumer.RowEnd) walk.Consumer.RowEnd(walk.Consumer.Context);
}

TSweepResult EndWithMessage(TWalk& walk)
{
    walk.Result.End = TSweepEnd::Message;
    walk.Result.Message = walk.Run.ErrText;
    return walk.Result;
}

// One row of cells from BoundX1 while the next cell's left x is at most BoundX2. A step too small to move
// VarX (or not positive) would never end the row, so the row ends when VarX stops growing.
bool WalkRowInGridOrder(TWalk& walk)
{
    TDraw3D& draw = walk.Draw;
    draw.VarX = walk.Run.Limits.BoundX1;
    for (std::size_t column = 0;; ++column) {
        const double cellStartX = draw.VarX;
        if (WalkCell(walk, column) == TCellEnd::Message) return false;
        if (!(draw.VarX <= walk.Run.Limits.BoundX2) || !(draw.VarX > cellStartX)) return true;
    }
}

// The rows from BoundY1 up, each from BoundX1 right.
TSweepResult WalkInGridOrder(TWalk& walk)
{
    TDraw3D& draw = walk.Draw;
    const TFunctionLimits& limits = walk.Run.Limits;
    draw.VarY = limits.BoundY1;
    int64_t row = 0;
    do {
        const double rowStartY = draw.VarY;
        StartRow(walk, row++);
        if (!WalkRowInGridOrder(walk)) return EndWithMessage(walk);
        draw.VarY = GridAdd(draw.VarY, draw.StepY);
        EndRow(walk);
        if (walk.Run.StopWhenRowsStall && draw.VarY <= limits.BoundY2 && !(draw.VarY > rowStartY)) {
            walk.Result.End = TSweepEnd::RowsStalled;
            return walk.Result;
        }
    } while (draw.VarY <= limits.BoundY2);
    return walk.Result;
}

// Where the eye stands among the grid's own points, which the cells are ordered against.
TPoint3D EyeOverGrid(const TWalk& walk) { return UnplacedPoint(walk.Run.Placement, walk.Draw.ProjCenter); }

// The same cells with the same corners, rows and cells taken from the sides away from the eye.
TSweepResult WalkFarFirst(TWalk& walk)
{
    TDraw3D& draw = walk.Draw;
    const TSweepRun& run = walk.Run;
    const TPoint3D eye = EyeOverGrid(walk);
    const std::size_t rowSplit = FarFirstSplit(run.RowYs, eye.y);
    const std::size_t cellSplit = FarFirstSplit(run.CellXs, eye.x);
    std::vector<double> cellYs(run.CellXs.size());
    const std::size_t rows = run.RowYs.size(), cells = run.CellXs.size();
    for (std::size_t r = 0; r < rows; ++r) {
        const std::size_t row = FarFirstPosition(r, rows, rowSplit);
        CellYsOfRow(run.RowYs[row], draw.StepY, cellYs);
        StartRow(walk, static_cast<int64_t>(row));
        for (std::size_t c = 0; c < cells; ++c) {
            const std::size_t column = FarFirstPosition(c, cells, cellSplit);
            draw.VarX = run.CellXs[column];
            draw.VarY = cellYs[column];
            if (WalkCell(walk, column) == TCellEnd::Message) return EndWithMessage(walk);
        }
        EndRow(walk);
    }
    return walk.Result;
}

// The corners of a cell of the data's own heights, read straight from the grid where the walk's source is the data
// itself: what TakeCell with DataHeightAt does, without a call through the source at every corner. The grid
// position ends each cell at its corner 3, as placing the four corners leaves it.
struct TDataCorners {
    const TDataGrid& Grid;
    bool Asked = false, LastMissing = false; // what the last corner asked for leaves in the run's message
};

TCellEnd TakeDataCell(TWalk& walk, TDataCorners& data, TCellCorners& cell, std::size_t column)
{
    TDraw3D& draw = walk.Draw;
    const TDataGrid& grid = data.Grid;
    const std::size_t row = static_cast<std::size_t>(walk.Row), width = grid.Columns();
    bool hasValue = true;
    for (int index = 0; index < 4 && hasValue; ++index) {
        const std::size_t i = column + static_cast<std::size_t>(ColumnOffset[index]);
        const std::size_t j = row + static_cast<std::size_t>(RowOffset[index]);
        const double x = grid.X[i], y = grid.Y[j];
        TKnownCorner& corner = cell[index];
        if (!FindSameCorner(walk.Reuse, index, x, y, corner)) {
            const double z = grid.Z[j * width + i];
            corner.X = x;
            corner.Y = y;
            corner.Z = z;
            corner.Known = !IsMissingHeight(z);
            corner.Serial = ++walk.Evaluations;
            data.Asked = true;
            data.LastMissing = !corner.Known;
        }
        draw.Corner[index] = TPoint3D{corner.X, corner.Y, corner.Z};
        hasValue = corner.Known;
    }
    draw.VarX = grid.X[column];
    draw.VarY = grid.Y[row + 1];
    return hasValue ? TCellEnd::Drawn : TCellEnd::LeftOut;
}

TCellEnd WalkDataCell(TWalk& walk, TDataCorners& data, std::size_t column)
{
    TCellCorners& cell = CellOfColumn(walk.Reuse, column);
    const TCellEnd end = TakeDataCell(walk, data, cell, column);
    const bool drawn = end == TCellEnd::Drawn;
    if (drawn || walk.Consumer.TakesHoles) walk.Consumer.Cell(walk.Consumer.Context, cell, drawn);
    if (drawn) ++walk.Result.Cells;
    else ++walk.Result.SkippedCells;
    CheckForInterruption(); // a row may hold millions of cells
    return end;
}

// However the walk ends, the run's message is what the last corner asked for left there, as with DataHeightAt.
struct TDataMessageOnExit {
    TSweepRun& Run;
    const TDataCorners& Data;
    ~TDataMessageOnExit()
    {
        if (Data.Asked) Run.ErrText = Data.LastMissing ? "-" : "";
    }
};

// Whether the walk's heights are the data's own, straight from the grid whose places it walks.
const TDataGrid* OwnData(const TWalk& walk)
{
    const TDataGrid* data = walk.Run.Drawing.Data.get();
    if (!data || walk.Heights.Height != DataHeightAt || walk.Heights.Context != data || walk.Heights.StartRow ||
        !walk.HolesAllowed || walk.Places.X != &data->X || walk.Places.Y != &data->Y)
        return nullptr;
    return data;
}

// The given grid's cells (a grid of data, or the exact grid), each corner at its given x and y: rows and cells in
// the grid's order, or from the sides away from the eye as planned.
TSweepResult WalkGivenPlaces(TWalk& walk)
{
    const TSweepRun& run = walk.Run;
    const bool farFirst = SweepsFarFirst(run);
    const TPoint3D eye = farFirst ? EyeOverGrid(walk) : TPoint3D{};
    const std::size_t rows = GivenRows(walk.Places), cells = GivenCells(walk.Places);
    const std::size_t rowSplit = farFirst ? FarFirstSplit(run.RowYs, eye.y) : 0;
    const std::size_t cellSplit = farFirst ? FarFirstSplit(run.CellXs, eye.x) : 0;
    if (const TDataGrid* grid = OwnData(walk)) { // a missing height is a hole: no cell ends the walk
        TDataCorners data{*grid};
        const TDataMessageOnExit message{walk.Run, data};
        for (std::size_t r = 0; r < rows; ++r) {
            const std::size_t row = farFirst ? FarFirstPosition(r, rows, rowSplit) : r;
            StartRow(walk, static_cast<int64_t>(row));
            for (std::size_t c = 0; c < cells; ++c)
                WalkDataCell(walk, data, farFirst ? FarFirstPosition(c, cells, cellSplit) : c);
            EndRow(walk);
        }
        return walk.Result;
    }
    for (std::size_t r = 0; r < rows; ++r) {
        const std::size_t row = farFirst ? FarFirstPosition(r, rows, rowSplit) : r;
        StartRow(walk, static_cast<int64_t>(row));
        for (std::size_t c = 0; c < cells; ++c) {
            const std::size_t column = farFirst ? FarFirstPosition(c, cells, cellSplit) : c;
            if (WalkCell(walk, column) == TCellEnd::Message) return EndWithMessage(walk);
        }
        EndRow(walk);
    }
    return walk.Result;
}

} // namespace

TSweepResult WalkCells(TSweepRun& Run, const THeightSource& Heights, const TCellConsumer& Consumer)
{
    TWalk walk{Run, *Run.Draw, Heights, Consumer, Run.Drawing.SkipUndefined || Heights.MissingIsHole, {}, {}, 0, {}, 0};
    // The data's corners where they stand; the exact grid's where it computed them.
    walk.Places = PlacesGiven(Run.Places) ? Run.Places
                  : WalksExactGrid(Run)   ? TCornerPlaces{&Run.CornerXs, &Run.CornerYs}
                                          : TCornerPlaces{};
    StartReusing(walk.Reuse, ReusedColumns(Run));
    Run.ErrText.clear();
    if (PlacesGiven(walk.Places)) return WalkGivenPlaces(walk);
    if (SweepsFarFirst(Run)) return WalkFarFirst(walk);
    return WalkInGridOrder(walk);
}
