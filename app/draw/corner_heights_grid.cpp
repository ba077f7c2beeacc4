#include "app/draw/corner_heights_grid.h"

#include <vector>

#include "app/draw/grid_order.h"

namespace {

// Corner k of the cell in column c of row r is the grid's corner (c + ColumnOf[k], r + RowOf[k]).
constexpr std::size_t ColumnOf[4] = {0, 1, 1, 0};
constexpr std::size_t RowOf[4] = {0, 0, 1, 1};

struct TCornerGrid {
    const TDraw3D* Draw = nullptr;
    TDataGrid Grid;
    std::vector<bool> Known;         // beside Grid.Z
    std::vector<TCellCorners> Cells; // the row being swept
    bool Uneven = false;             // a row of another length than the first
};

void EndRow(TCornerGrid& corners)
{
    TDataGrid& grid = corners.Grid;
    const std::vector<TCellCorners>& cells = corners.Cells;
    if (cells.empty() || (!grid.X.empty() && grid.X.size() != cells.size() + 1)) corners.Uneven = true;
    if (corners.Uneven) return;
    const std::size_t row = grid.Y.empty() ? 0 : grid.Y.size() - 1;
    // Corner 0 is always worked out, the others of a hole not always: they are where the sweep steps from it.
    const double stepX = corners.Draw->StepX, stepY = corners.Draw->StepY;
    if (grid.X.empty()) {
        grid.X.push_back(cells.front()[0].X);
        for (const TCellCorners& cell : cells) grid.X.push_back(GridAdd(cell[0].X, stepX));
        grid.Y.push_back(cells.back()[0].Y);
    }
    grid.Y.push_back(GridAdd(cells.back()[0].Y, stepY));
    const std::size_t width = grid.X.size();
    grid.Z.resize(width * grid.Y.size(), MissingHeight);
    corners.Known.resize(grid.Z.size());
    for (std::size_t column = 0; column < cells.size(); ++column)
        for (std::size_t k = 0; k < 4; ++k) {
            const TKnownCorner& corner = cells[column][k];
            const std::size_t at = (row + RowOf[k]) * width + column + ColumnOf[k];
            if (!corner.Known || corners.Known[at]) continue;
            corners.Known[at] = true;
            grid.Z[at] = corner.Z;
        }
    corners.Cells.clear();
}

} // namespace

TSweepResult SweepCornerHeights(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                                const TSweepOptions& Options, TDataGrid& Grid)
{
    TCornerGrid corners;
    TCellSink sink;
    sink.Cell = [&corners](const TCellCorners& cell) { corners.Cells.push_back(cell); };
    sink.RowEnd = [&corners] { EndRow(corners); };
    corners.Draw = &Draw;
    const TSweepResult result = SweepCells(Draw, Limits, Params, Options, sink);
    Grid = {};
    if (result.End == TSweepEnd::Finished && !corners.Uneven) {
        Grid = std::move(corners.Grid);
        if (const TDataGrid* data = Options.Drawing.Data.get()) {
            Grid.X = data->X;
            Grid.Y = data->Y;
        }
        Grid.GivenX = Grid.GivenY = true;
    }
    return result;
}
