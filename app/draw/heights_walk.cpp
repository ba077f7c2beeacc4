#include "app/draw/heights_walk.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/draw/grid_order.h"
#include "app/draw/sweep_run.h"
#include "base/float_faults.h"
#include "base/interruption.h"
#include "formula/eval_postfix.h"

namespace {

// What a walked cell keeps for its neighbours: the y of its lower and upper corners (their x are the column's),
// the z of its corners, and which of them have a value (bit i for corner i).
struct TKeptCell {
    double Low = 0.0, High = 0.0;
    double Z[4] = {};
    uint8_t Known = 0;
};

// Which corners of a column lie at the same x as a neighbour's, the same in every row: then only their y decide
// whether they are the same corner.
enum : uint8_t {
    LeftMeets0 = 1,  // corner 0 and corner 1 of the cell on the left
    LeftMeets3 = 2,  // corner 3 and corner 2 of the cell on the left
    RightMeets1 = 4, // corner 1 and corner 0 of the cell on the right
    RightMeets2 = 8, // corner 2 and corner 3 of the cell on the right
    RowMeets = 16,   // corners 0 and 3 and corners 3 and 0 of the same column's cell in the row walked before
};

// The x the grid position takes in a column's cell: at its corners 0, 1 and 3, and where the next cell starts.
struct TColumn {
    double X0 = 0.0, X1 = 0.0, X3 = 0.0, Next = 0.0;
    uint8_t Meets = 0;
};

struct TWalk {
    TWalk(TSweepRun& run, TRecordedCorners* recorded) : Run(run), Draw(*run.Draw), Recorded(recorded) {}
    TSweepRun& Run;
    TDraw3D& Draw;
    TRecordedCorners* Recorded;
    bool HolesAllowed = false;
    TFormulaVariables Variables;
    std::vector<TColumn> Columns;
    // The row being walked and the one walked before, by column from 1, with a cell that has no corners at
    // either end, so the first and last cells look at their neighbours as the others do.
    std::vector<TKeptCell> Current, Previous;
    // The last y + StepY and (y + StepY) - StepY worked out, with the y each was worked out from.
    double UpFrom = 0.0, Up = 0.0, DownFrom = 0.0, Down = 0.0;
    bool UpKnown = false, DownKnown = false;
    bool Ranged = false;
    double MinZ = 0.0, MaxZ = 0.0;
};

// The cells' x by the very additions the row makes; the plan of the row made them without a fault.
void PlanColumns(TWalk& walk)
{
    const std::vector<double>& starts = walk.Run.CellXs;
    const double step = walk.Draw.StepX;
    const std::size_t cells = starts.size();
    walk.Columns.resize(cells);
    for (std::size_t c = 0; c < cells; ++c) {
        TColumn& column = walk.Columns[c];
        column.X0 = starts[c];
        column.X1 = GridAdd(column.X0, step);
        column.X3 = GridSubtract(column.X1, step);
        column.Next = GridAdd(column.X3, step);
    }
    for (std::size_t c = 0; c < cells; ++c) {
        TColumn& column = walk.Columns[c];
        if (c > 0 && SameDouble(walk.Columns[c - 1].X1, column.X0)) column.Meets |= LeftMeets0;
        if (c > 0 && SameDouble(walk.Columns[c - 1].X1, column.X3)) column.Meets |= LeftMeets3;
        if (c + 1 < cells && SameDouble(walk.Columns[c + 1].X0, column.X1)) column.Meets |= RightMeets1;
        if (c + 1 < cells && SameDouble(walk.Columns[c + 1].X3, column.X1)) column.Meets |= RightMeets2;
        if (SameDouble(column.X0, column.X3)) column.Meets |= RowMeets;
    }
    walk.Current.assign(cells + 2, TKeptCell{});
    walk.Previous.assign(cells + 2, TKeptCell{});
}

// The row walked so far becomes the one before; none of the new row's cells has corners yet.
void NextRow(TWalk& walk)
{
    walk.Current.swap(walk.Previous);
    for (TKeptCell& cell : walk.Current) cell.Known = 0;
}

double UpOf(TWalk& walk, double y)
{
    if (!walk.UpKnown || !SameDouble(walk.UpFrom, y)) {
        walk.Up = GridAdd(y, walk.Draw.StepY);
        walk.UpFrom = y;
        walk.UpKnown = true;
    }
    return walk.Up;
}

double DownOf(TWalk& walk, double y)
{
    if (!walk.DownKnown || !SameDouble(walk.DownFrom, y)) {
        walk.Down = GridSubtract(y, walk.Draw.StepY);
        walk.DownFrom = y;
        walk.DownKnown = true;
    }
    return walk.Down;
}

// The z a neighbour already has at corner 0, 1, 2 or 3 of the cell, looked for where the drawing looks: the cell
// on the left, the cell on the right, then the same column's cell in the row before. Null when none has it.
const double* SharedAt0(const TKeptCell& left, const TKeptCell& before, uint8_t meets, double low)
{
    if ((meets & LeftMeets0) && (left.Known & 2) && SameDouble(left.Low, low)) return &left.Z[1];
    if ((meets & RowMeets) && (before.Known & 8) && SameDouble(before.High, low)) return &before.Z[3];
    return nullptr;
}

const double* SharedAt1(const TKeptCell& right, const TKeptCell& before, uint8_t meets, double low)
{
    if ((meets & RightMeets1) && (right.Known & 1) && SameDouble(right.Low, low)) return &right.Z[0];
    if ((before.Known & 4) && SameDouble(before.High, low)) return &before.Z[2];
    return nullptr;
}

const double* SharedAt2(const TKeptCell& right, const TKeptCell& before, uint8_t meets, double high)
{
    if ((meets & RightMeets2) && (right.Known & 8) && SameDouble(right.High, high)) return &right.Z[3];
    if ((before.Known & 2) && SameDouble(before.Low, high)) return &before.Z[1];
    return nullptr;
}

const double* SharedAt3(const TKeptCell& left, const TKeptCell& before, uint8_t meets, double high)
{
    if ((meets & LeftMeets3) && (left.Known & 4) && SameDouble(left.High, high)) return &left.Z[2];
    if ((meets & RowMeets) && (before.Known & 1) && SameDouble(before.Low, high)) return &before.Z[0];
    return nullptr;
}

void Widen(TWalk& walk, double z)
{
    if (!walk.Ranged) {
        walk.MinZ = walk.MaxZ = z;
        walk.Ranged = true;
        return;
    }
    walk.MinZ = std::min(walk.MinZ, z);
    walk.MaxZ = std::max(walk.MaxZ, z);
}

// The formula at (x, y), its outcome kept for the drawing. A value widens the heights where it is first met: the
// cells that share the corner later bring the same z again, which changes nothing.
double Evaluate(TWalk& walk, double x, double y)
{
    TRecordedCorners* recorded = walk.Recorded;
    const bool keep = recorded && recorded->Z.size() < MaxRecordedCorners;
    walk.Variables.X = x;
    walk.Variables.Y = y;
    double z = 0.0;
    try {
        z = EvalPostfix(walk.Run.Program, walk.Variables, walk.Run.ErrText);
    } catch (const FloatFault& fault) {
        if (keep) RecordFault(*recorded, fault.kind());
        throw;
    }
    const bool known = walk.Run.ErrText.empty();
    if (keep) RecordCorner(*recorded, z, !known);
    if (known) Widen(walk, z);
    return z;
}

// Corner Index of the cell at (x, y) by the formula: whether it has a value. A fault is a corner without one
// where holes are allowed.
bool EvaluateCorner(TWalk& walk, TKeptCell& cell, int index, double x, double y)
{
    double z = 0.0;
    try {
        z = Evaluate(walk, x, y);
    } catch (const FloatFault&) {
        if (!walk.HolesAllowed) throw;
        return false;
    }
    const bool known = walk.Run.ErrText.empty();
    cell.Z[index] = z;
    if (known) cell.Known = static_cast<uint8_t>(cell.Known | 1u << index);
    walk.Draw.Corner[index] = TPoint3D{x, y, z};
    return known;
}

// Corner Index of the cell at (x, y): the neighbour's z where one has it, else the formula's.
template <int Index>
inline bool TakeCorner(TWalk& walk, TKeptCell& cell, double x, double y, const double* shared)
{
    if (!shared) return EvaluateCorner(walk, cell, Index, x, y);
    const double z = *shared;
    cell.Z[Index] = z;
    cell.Known = static_cast<uint8_t>(cell.Known | 1u << Index);
    walk.Draw.Corner[Index] = TPoint3D{x, y, z};
    return true;
}

// One cell of the column, from its lower y, the grid position making every step the drawing's does; false when
// the formula's message ends the drawing there. Without a value at a corner, a cell with holes allowed leaves its
// other corners unevaluated.
bool WalkCell(TWalk& walk, std::size_t c, double low)
{
    TDraw3D& draw = walk.Draw;
    const TColumn& column = walk.Columns[c];
    TKeptCell& cell = walk.Current[c + 1];
    const TKeptCell& left = walk.Current[c];
    const TKeptCell& right = walk.Current[c + 2];
    const TKeptCell& before = walk.Previous[c + 1];
    const bool holesAllowed = walk.HolesAllowed;
    cell.Known = 0;
    cell.Low = low;
    draw.VarX = column.X0;
    draw.VarY = low;
    bool hasValue = TakeCorner<0>(walk, cell, column.X0, low, SharedAt0(left, before, column.Meets, low));
    if (!hasValue && !holesAllowed) return false;
    draw.VarX = column.X1;
    if (hasValue) {
        hasValue = TakeCorner<1>(walk, cell, column.X1, low, SharedAt1(right, before, column.Meets, low));
        if (!hasValue && !holesAllowed) return false;
    }
    const double high = UpOf(walk, low);
    draw.VarY = high;
    cell.High = high;
    if (hasValue) {
        hasValue = TakeCorner<2>(walk, cell, column.X1, high, SharedAt2(right, before, column.Meets, high));
        if (!hasValue && !holesAllowed) return false;
    }
    draw.VarX = column.X3;
    if (hasValue) {
        hasValue = TakeCorner<3>(walk, cell, column.X3, high, SharedAt3(left, before, column.Meets, high));
        if (!hasValue && !holesAllowed) return false;
    }
    draw.VarY = DownOf(walk, high);
    draw.VarX = column.Next;
    CheckForInterruption();
    return true;
}

TSweepResult EndedByMessage(const TWalk& walk, int32_t rows) { return {TSweepEnd::Message, walk.Run.ErrText, rows}; }

// The rows from BoundY1 up while they start at most at BoundY2, each of the planned cells from BoundX1 right.
TSweepResult WalkInGridOrder(TWalk& walk)
{
    const TFunctionLimits& limits = walk.Run.Limits;
    TDraw3D& draw = walk.Draw;
    const std::size_t cells = walk.Columns.size();
    int32_t rows = 0;
    double y = limits.BoundY1;
    draw.VarY = y;
    do {
        const double rowStartY = y;
        ++rows;
        NextRow(walk);
        for (std::size_t c = 0; c < cells; ++c) {
            if (!WalkCell(walk, c, y)) return EndedByMessage(walk, rows);
            y = draw.VarY;
        }
        y = GridAdd(y, draw.StepY);
        draw.VarY = y;
        if (walk.Run.StopWhenRowsStall && y <= limits.BoundY2 && !(y > rowStartY))
            return {TSweepEnd::RowsStalled, {}, rows};
    } while (y <= limits.BoundY2);
    return {TSweepEnd::Finished, {}, rows};
}

// The planned rows and cells taken from the sides away from the eye, as the far-first drawing takes them.
TSweepResult WalkFarFirst(TWalk& walk)
{
    const TSweepRun& run = walk.Run;
    const TDraw3D& draw = walk.Draw;
    const std::size_t rows = run.RowYs.size(), cells = run.CellXs.size();
    const std::size_t rowSplit = FarFirstSplit(run.RowYs, draw.ProjCenter.y);
    const std::size_t cellSplit = FarFirstSplit(run.CellXs, draw.ProjCenter.x);
    std::vector<std::size_t> columns(cells);
    for (std::size_t c = 0; c < cells; ++c) columns[c] = FarFirstPosition(c, cells, cellSplit);
    std::vector<double> cellYs(cells);
    for (std::size_t r = 0; r < rows; ++r) {
        CellYsOfRow(run.RowYs[FarFirstPosition(r, rows, rowSplit)], draw.StepY, cellYs);
        NextRow(walk);
        for (const std::size_t c : columns)
            if (!WalkCell(walk, c, cellYs[c])) return EndedByMessage(walk, static_cast<int32_t>(r + 1));
    }
    return {TSweepEnd::Finished, {}, static_cast<int32_t>(rows)};
}

} // namespace

bool WalksHeights(const TSweepRun& Run)
{
    if (Run.Data) return false;
    return !Run.Fitting && !Run.CellXs.empty() && Run.Reuse.Active && Run.Reuse.Current.size() == Run.CellXs.size();
}

TSweepResult WalkHeights(TSweepRun& Run, TRecordedCorners* Recorded)
{
    TDraw3D& draw = *Run.Draw;
    TWalk walk(Run, Recorded);
    walk.HolesAllowed = Run.Drawing.SkipUndefined;
    walk.Variables = {draw.VarK, draw.VarN, draw.VarR, draw.VarS, draw.VarT, draw.VarX, draw.VarY, draw.VarZ};
    PlanColumns(walk);
    const TSweepResult result = SweepsFarFirst(Run) ? WalkFarFirst(walk) : WalkInGridOrder(walk);
    Run.Ranged = walk.Ranged;
    Run.MinZ = walk.MinZ;
    Run.MaxZ = walk.MaxZ;
    return result;
}
