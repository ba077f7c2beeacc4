// The walk over the cells through its seams: a source of heights that knows corners by their place in the grid,
// corners placed elsewhere before they are projected, and the order in which consumers receive the cells.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/draw/cell_walk.h"
#include "app/draw/data_heights.h"
#include "app/draw/grid_order.h"
#include "app/draw/height_range.h"
#include "app/draw/kept_heights.h"
#include "app/draw/sweep_run.h"
#include "tests/panel_probe.h"

namespace {

using F = PanelField;

// A grid of heights known by place: z = 1000 I + J, none at one corner.
struct TGridHeights {
    int64_t MissingI = -1, MissingJ = -1;
    std::vector<std::pair<double, double>> AskedAt; // the x and y of every corner asked for
    static bool Height(void* context, int64_t i, int64_t j, double x, double y, double& z, std::string& message)
    {
        TGridHeights& grid = *static_cast<TGridHeights*>(context);
        grid.AskedAt.emplace_back(x, y);
        z = static_cast<double>(1000 * i + j);
        const bool known = !(i == grid.MissingI && j == grid.MissingJ);
        message = known ? "" : "no data";
        return known;
    }
};

struct TCellsSeen {
    std::vector<TCellCorners> Cells;
    std::vector<bool> Drawn;
    std::vector<std::size_t> RowEnds; // cells seen when each row ended
    void Cell(const TCellCorners& corners, bool drawn)
    {
        Cells.push_back(corners);
        Drawn.push_back(drawn);
    }
    void RowEnd() { RowEnds.push_back(Cells.size()); }
};

TSweepRun PreparedRun(TDraw3D& draw, const TPanel& panel, const TDrawingOptions& drawing)
{
    TFunctionLimits limits;
    TSweepParams params;
    EXPECT_FALSE(ReadParameters(TextsOf(panel), draw, limits, params));
    TSweepOptions options;
    options.Drawing = drawing;
    TSweepRun run = SweepRunOf(draw, limits, params, options);
    EXPECT_TRUE(PrepareSweep(run));
    return run;
}

// Corner k of the cell in column c of row r is asked for as (c, r), (c + 1, r), (c + 1, r + 1), (c, r + 1), in
// either order; the cells a consumer receives are every cell of the grid once, row by row.
TEST(CellWalk, AsksTheSourceForEachCornerByItsPlaceInTheGrid)
{
    const TPanel panels[] = {{}, DriftingStepsPanel};
    for (const TPanel& panel : panels) {
        for (const bool farFirst : {false, true}) {
            SCOPED_TRACE(testing::Message() << panel.Texts.size() << (farFirst ? " far first" : ""));
            TDraw3D draw;
            TSweepRun run = PreparedRun(draw, panel, {.FreeView = farFirst, .FarFirst = farFirst});
            TGridHeights grid;
            TCellsSeen seen;
            const TSweepResult result = WalkCells(run, {TGridHeights::Height, &grid}, ConsumerOf(seen, false));
            ASSERT_EQ(result.End, TSweepEnd::Finished);
            const std::size_t columns = run.CellXs.size();
            ASSERT_GT(columns, 0u);
            EXPECT_EQ(seen.Cells.size(), columns * static_cast<std::size_t>(result.Rows));
            EXPECT_EQ(seen.RowEnds.size(), static_cast<std::size_t>(result.Rows));
            std::set<std::pair<int64_t, int64_t>> cells;
            for (const TCellCorners& cell : seen.Cells) {
                const int64_t c = static_cast<int64_t>(cell[0].Z) / 1000, r = static_cast<int64_t>(cell[0].Z) % 1000;
                EXPECT_EQ(cell[1].Z, 1000 * (c + 1) + r);
                EXPECT_EQ(cell[2].Z, 1000 * (c + 1) + r + 1);
                EXPECT_EQ(cell[3].Z, 1000 * c + r + 1);
                EXPECT_TRUE(SameDouble(cell[0].X, run.CellXs[static_cast<std::size_t>(c)]));
                cells.emplace(c, r);
            }
            EXPECT_EQ(cells.size(), seen.Cells.size());
            // Every corner asked for once, and no more often than the grid has corners per cell.
            EXPECT_LE(grid.AskedAt.size(), 4 * seen.Cells.size());
            EXPECT_GE(grid.AskedAt.size(), (columns + 1) * static_cast<std::size_t>(result.Rows + 1));
        }
    }
}

// A corner without a height makes a hole of every cell that has it, or ends the walk with the source's message.
TEST(CellWalk, ACornerWithoutAHeightIsAHoleOrTheEnd)
{
    TDraw3D draw;
    TSweepRun run = PreparedRun(draw, {}, {.SkipUndefined = true});
    TGridHeights grid;
    grid.MissingI = 5;
    grid.MissingJ = 7;
    TCellsSeen seen;
    const TSweepResult holes = WalkCells(run, {TGridHeights::Height, &grid}, ConsumerOf(seen, true));
    EXPECT_EQ(holes.End, TSweepEnd::Finished);
    EXPECT_EQ(holes.SkippedCells, 4);
    int64_t left = 0;
    for (std::size_t i = 0; i < seen.Cells.size(); ++i) {
        if (seen.Drawn[i]) continue;
        ++left;
        const int64_t c = static_cast<int64_t>(seen.Cells[i][0].Z) / 1000;
        const int64_t r = static_cast<int64_t>(seen.Cells[i][0].Z) % 1000;
        EXPECT_TRUE((c == 4 || c == 5) && (r == 6 || r == 7)) << c << " " << r;
    }
    EXPECT_EQ(left, 4);

    TDraw3D ending;
    TSweepRun endingRun = PreparedRun(ending, {}, {});
    TCellsSeen drawn;
    const TSweepResult ended = WalkCells(endingRun, {TGridHeights::Height, &grid}, ConsumerOf(drawn, false));
    EXPECT_EQ(ended.End, TSweepEnd::Message);
    EXPECT_EQ(ended.Message, "no data");
    EXPECT_EQ(ended.Rows, 7);
    EXPECT_EQ(drawn.Cells.size(), 6u * 31 + 4);
}

// The heights pass walks the drawing's own cells: its span is the least and greatest height of the corners with a
// value that a consumer of the same run receives, in either order and with holes.
TEST(CellWalk, TheHeightsPassSpansTheCornersTheDrawingReceives)
{
    const TPanel panels[] = {
        {}, DriftingStepsPanel, {{{F::Rov, "LN(X)+Y"}}}, {{{F::Rov, "SQRT(X*Y)"}, {F::SegmX, "9"}}}};
    for (const TPanel& panel : panels) {
        for (const bool farFirst : {false, true}) {
            TDraw3D draw;
            const TDrawingOptions drawing{.FreeView = farFirst, .FarFirst = farFirst, .SkipUndefined = true};
            TSweepRun run = PreparedRun(draw, panel, drawing);
            const THeightsMeasured measured = MeasureHeightsOfRun(run);
            TCellsSeen seen;
            Sweep(run, ConsumerOf(seen, true));
            ASSERT_TRUE(measured.Span.has_value());
            double low = measured.Span->High, high = measured.Span->Low;
            for (const TCellCorners& cell : seen.Cells)
                for (const TKnownCorner& corner : cell) {
                    if (!corner.Known) continue;
                    low = std::min(low, corner.Z);
                    high = std::max(high, corner.Z);
                }
            EXPECT_EQ(measured.Span->Low, low);
            EXPECT_EQ(measured.Span->High, high);
        }
    }
}

// The drawing after a heights pass takes the pass's heights where it asks at the same doubles, and asks the source
// behind elsewhere: where the grid position drifts, two corners at one place of the grid differ in their last
// bits, and only the first is kept.
TEST(CellWalk, TheHeightsKeptByAPassAreTakenOnlyAtTheSameDoubles)
{
    const TPanel panels[] = {{}, DriftingStepsPanel};
    for (const TPanel& panel : panels) {
        for (const bool farFirst : {false, true}) {
            TDraw3D draw;
            TSweepRun run = PreparedRun(draw, panel, {.FreeView = farFirst, .FarFirst = farFirst});
            TGridHeights grid;
            TKeptHeights kept;
            StartKeeping(kept, run.CellXs.size() + 1, 64);
            TKeepingHeights keeping{&kept, {TGridHeights::Height, &grid}};
            TCellsSeen passed;
            EXPECT_EQ(WalkCells(run, KeepingHeightSource(keeping), ConsumerOf(passed, true)).End, TSweepEnd::Finished);
            const std::size_t askedByPass = grid.AskedAt.size();

            // Behind the kept heights, a grid whose heights are all different: a corner it is asked for shows.
            TGridHeights other;
            struct TOffset {
                TGridHeights* Grid;
                static bool Height(void* c, int64_t i, int64_t j, double x, double y, double& z, std::string& m)
                {
                    const bool known = TGridHeights::Height(static_cast<TOffset*>(c)->Grid, i, j, x, y, z, m);
                    z += 0.5;
                    return known;
                }
            } offset{&other};
            TTakingKeptHeights taking{&kept, {TOffset::Height, &offset}};
            TCellsSeen taken;
            EXPECT_EQ(WalkCells(run, TakingKeptHeightSource(taking), ConsumerOf(taken, true)).End, TSweepEnd::Finished);
            ASSERT_EQ(taken.Cells.size(), passed.Cells.size());
            std::size_t fromBehind = 0;
            for (std::size_t c = 0; c < taken.Cells.size(); ++c)
                for (int k = 0; k < 4; ++k) {
                    const TKnownCorner& a = taken.Cells[c][k];
                    const TKnownCorner& b = passed.Cells[c][k];
                    ASSERT_TRUE(SameDouble(a.X, b.X) && SameDouble(a.Y, b.Y));
                    if (a.Z != b.Z) {
                        EXPECT_EQ(a.Z, b.Z + 0.5);
                        ++fromBehind;
                    }
                }
            // Only the corners whose place another corner took first at other doubles are asked again.
            EXPECT_GT(fromBehind, 0u);
            EXPECT_LT(other.AskedAt.size(), askedByPass / 4);
        }
    }
}

// The picture of a surface whose corners are placed at twice their height is the picture of the formula twice as
// high: light and pixels both follow the placed corners.
TEST(CellWalk, PlacedCornersAreLitAndProjectedWhereTheyArePlaced)
{
    const auto drawn = [](const char* formula, const TCornerPlacement& placement) {
        TDraw3D draw;
        draw.PrepareImage(200, 200);
        TFunctionLimits limits;
        TSweepParams params;
        EXPECT_FALSE(ReadParameters(TextsOf({{{F::Rov, formula}}}), draw, limits, params));
        uint32_t generator = 0;
        TSweepOptions options;
        options.Generator = &generator;
        TSweepRun run = SweepRunOf(draw, limits, params, options);
        run.Placement = placement;
        EXPECT_FALSE(StartDrawing(run, options).has_value());
        EXPECT_EQ(EndDrawing(run, PaintHere(run, options)).End, TSweepEnd::Finished);
        return draw.Picture.Bytes;
    };
    const TCornerPlacement twiceAsHigh{.Moved = true, .Scale = {1, 1, 2}};
    EXPECT_EQ(drawn("SIN(X)*Y", twiceAsHigh), drawn("2*(SIN(X)*Y)", {}));
    EXPECT_NE(drawn("SIN(X)*Y", twiceAsHigh), drawn("SIN(X)*Y", {}));
}

} // namespace

namespace {

// Given places, the walk's grid is theirs, whatever the limits and segments say: every corner is asked for at its
// column's x and its row's y, never a stepped one, each cell once in either order; a source whose missing heights
// are holes makes holes without SkipUndefined, and the heights pass keeps that.
TEST(CellWalk, GivenPlacesAreTheGridAndTheCornersStandAtThem)
{
    const std::vector<double> xs = {-3.0, -2.5, 0.1, 0.3, 4.0}, ys = {1.0, 1.75, 9.0};
    for (const bool farFirst : {false, true}) {
        SCOPED_TRACE(farFirst ? "far first" : "grid order");
        TDraw3D draw;
        TSweepRun run = PreparedRun(draw, {}, {.FreeView = farFirst, .FarFirst = farFirst});
        run.Places = {&xs, &ys};
        run.CellXs.assign(xs.begin(), xs.end() - 1);
        run.RowYs.assign(ys.begin(), ys.end() - 1);
        TGridHeights grid;
        grid.MissingI = 2;
        grid.MissingJ = 0;
        TCellsSeen seen;
        THeightSource source{TGridHeights::Height, &grid, true};
        const TSweepResult result = WalkCells(run, source, ConsumerOf(seen, true));
        ASSERT_EQ(result.End, TSweepEnd::Finished) << result.Message;
        EXPECT_EQ(result.Rows, 2);
        EXPECT_EQ(result.Cells, 6);
        EXPECT_EQ(result.SkippedCells, 2);
        ASSERT_EQ(seen.Cells.size(), 8u);
        std::set<std::pair<int64_t, int64_t>> cells;
        for (const TCellCorners& cell : seen.Cells) {
            const int64_t c = static_cast<int64_t>(cell[0].Z) / 1000, r = static_cast<int64_t>(cell[0].Z) % 1000;
            cells.emplace(c, r);
            EXPECT_EQ(cell[0].X, xs[static_cast<std::size_t>(c)]);
            EXPECT_EQ(cell[0].Y, ys[static_cast<std::size_t>(r)]);
        }
        EXPECT_EQ(cells.size(), 8u);
        for (const auto& [x, y] : grid.AskedAt) {
            EXPECT_NE(std::find(xs.begin(), xs.end(), x), xs.end()) << x;
            EXPECT_NE(std::find(ys.begin(), ys.end(), y), ys.end()) << y;
        }

        TKeptHeights kept;
        StartKeeping(kept, xs.size(), ys.size());
        TKeepingHeights keeping{&kept, source};
        TCellsSeen again;
        const TSweepResult keptResult = WalkCells(run, KeepingHeightSource(keeping), ConsumerOf(again, true));
        EXPECT_EQ(keptResult.End, TSweepEnd::Finished);
        EXPECT_EQ(keptResult.SkippedCells, 2);
    }
}

// The data's heights through a source of their own, which the walk asks as it asks any source.
bool DataThroughASource(void* data, int64_t i, int64_t j, double x, double y, double& z, std::string& message)
{
    return DataHeightAt(data, i, j, x, y, z, message);
}

struct TWalkSeen {
    TCellsSeen Seen;
    TSweepResult Result;
    double VarX = 0.0, VarY = 0.0;
    TPoint3D Corners[4];
    std::string Message;
};

// The walk reads data's own heights straight from its grid: the cells, their corners and serials, the holes, the
// grid position and corners it leaves and the run's message are those of the walk asking for every corner.
TEST(CellWalk, TheDataReadStraightFromItsGridIsTheDataAskedFor)
{
    TDataGrid grid;
    grid.X = {-1.0, 0.0, 0.5, 2.0, 3.0, 3.5};
    grid.Y = {0.0, 0.25, 1.0, 4.0};
    for (std::size_t i = 0; i < grid.X.size() * grid.Y.size(); ++i)
        grid.Z.push_back(i % 7 == 3 || i == 23 ? MissingHeight : 0.5 * static_cast<double>(i * i % 11));
    auto data = std::make_shared<const TDataGrid>(grid);
    for (const bool farFirst : {false, true}) {
        SCOPED_TRACE(farFirst ? "far first" : "grid order");
        const auto walk = [&](THeightFunction height) {
            TDraw3D draw;
            TSweepRun run = PreparedRun(draw, {}, {.FreeView = farFirst, .FarFirst = farFirst, .Data = data});
            THeightSource source = DataHeightSource(*data);
            source.Height = height;
            TWalkSeen walked;
            walked.Result = WalkCells(run, source, ConsumerOf(walked.Seen, true));
            walked.VarX = draw.VarX;
            walked.VarY = draw.VarY;
            for (int k = 0; k < 4; ++k) walked.Corners[k] = draw.Corner[k];
            walked.Message = run.ErrText;
            return walked;
        };
        const TWalkSeen straight = walk(DataHeightAt), asked = walk(DataThroughASource);
        ASSERT_EQ(straight.Seen.Cells.size(), asked.Seen.Cells.size());
        EXPECT_EQ(straight.Seen.Drawn, asked.Seen.Drawn);
        EXPECT_EQ(straight.Seen.RowEnds, asked.Seen.RowEnds);
        for (std::size_t c = 0; c < asked.Seen.Cells.size(); ++c)
            for (std::size_t k = 0; k < 4; ++k) {
                const TKnownCorner &a = straight.Seen.Cells[c][k], &b = asked.Seen.Cells[c][k];
                ASSERT_EQ(a.Known, b.Known) << c << ' ' << k;
                if (!b.Known) continue;
                EXPECT_TRUE(SameDouble(a.X, b.X) && SameDouble(a.Y, b.Y) && SameDouble(a.Z, b.Z)) << c << ' ' << k;
                EXPECT_EQ(a.Serial, b.Serial) << c << ' ' << k;
            }
        EXPECT_EQ(straight.Result.Cells, asked.Result.Cells);
        EXPECT_EQ(straight.Result.SkippedCells, asked.Result.SkippedCells);
        EXPECT_GT(asked.Result.SkippedCells, 0);
        EXPECT_EQ(straight.Result.Rows, asked.Result.Rows);
        EXPECT_TRUE(SameDouble(straight.VarX, asked.VarX) && SameDouble(straight.VarY, asked.VarY));
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(SameDouble(straight.Corners[k].x, asked.Corners[k].x) &&
                        SameDouble(straight.Corners[k].y, asked.Corners[k].y) &&
                        SameDouble(straight.Corners[k].z, asked.Corners[k].z))
                << k;
        EXPECT_EQ(straight.Message, asked.Message);
    }
}

} // namespace
