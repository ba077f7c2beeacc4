// The sweep without a picture: every cell the drawing draws, and every hole, handed over in the grid's order with
// the corners the plain row loop evaluates, whatever order the drawing paints them in.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "app/draw/grid_order.h"
#include "app/draw/surface_sweep.h"
#include "app/panel/read_parameters.h"
#include "base/float_faults.h"
#include "formula/compile_formula.h"
#include "tests/panel_probe.h"

namespace {

// The four corners run lower left, lower right, upper right, upper left. Where Known is false the
// coordinates mean nothing.
struct TSeenCell {
    double X[4], Y[4], Z[4];
    bool Known[4];
    // Compares bit patterns, so a rounding difference in the last digit, or 0.0 against -0.0,
    // counts as unequal. An unknown corner needs only its flag to match, since the two sweeps may
    // leave different numbers there.
    bool operator==(const TSeenCell& other) const
    {
        for (int i = 0; i < 4; ++i) {
            if (Known[i] != other.Known[i]) return false;
            if (!Known[i]) continue;
            if (std::bit_cast<uint64_t>(X[i]) != std::bit_cast<uint64_t>(other.X[i]) ||
                std::bit_cast<uint64_t>(Y[i]) != std::bit_cast<uint64_t>(other.Y[i]) ||
                std::bit_cast<uint64_t>(Z[i]) != std::bit_cast<uint64_t>(other.Z[i]))
                return false;
        }
        return true;
    }
};

struct TSeen {
    std::vector<std::vector<TSeenCell>> Rows;
    // Filled by SweepIntoSink; the plain loop leaves it at its defaults.
    TSweepResult Result;
};

// The plain row loop: every corner evaluated where the grid position is, a corner without a value (a message or a
// fault) leaving the rest of its cell unknown.
TSeen SweepPlainly(const TPanel& panel)
{
    TSeen seen;
    TDraw3D draw;
    draw.PrepareImage(500, 500);
    TFunctionLimits limits;
    TSweepParams params;
    EXPECT_FALSE(ReadParameters(TextsOf(panel), draw, limits, params));
    // The bitwise comparison needs exactly the sweep's step: an error in its last digit would be
    // added again with each cell.
    draw.StepX = StoreDouble((static_cast<long double>(limits.BoundX2) - limits.BoundX1) / params.SegmX);
    draw.StepY = StoreDouble((static_cast<long double>(limits.BoundY2) - limits.BoundY1) / params.SegmY);
    std::string err;
    TPostfixProgram program;
    CompileFormula(params.Formula, err, program);
    draw.VarY = limits.BoundY1;
    // Both loops test the start of the next cell against the upper limit, inclusive, so the grid
    // can reach past it: -2 to 2 in 8 segments gives a step of 0.5 and nine starts from -2 to 2,
    // the last cell ending at 2.5.
    do {
        seen.Rows.emplace_back();
        draw.VarX = limits.BoundX1;
        do {
            TSeenCell cell{};
            bool known = true;
            for (int i = 0; i < 4; ++i) {
                // The position moves before the check of known, so the walk round the cell is
                // completed even when an early corner has no value. A skipped move would shift the
                // cells that follow.
                if (i == 1) draw.VarX = GridAdd(draw.VarX, draw.StepX);
                if (i == 2) draw.VarY = GridAdd(draw.VarY, draw.StepY);
                if (i == 3) draw.VarX = GridSubtract(draw.VarX, draw.StepX);
                if (!known) continue;
                // known is read from err, so a message left by an earlier corner must not count
                // against this one.
                err.clear();
                try {
                    cell.Z[i] = draw.EvalPostfix(program, err);
                    known = err.empty();
                } catch (const FloatFault&) {
                    known = false;
                }
                cell.X[i] = draw.VarX;
                cell.Y[i] = draw.VarY;
                cell.Known[i] = known;
            }
            seen.Rows.back().push_back(cell);
            // The walk ends at the upper left corner; a step down and a step right reach the next
            // start. Repeating the sums keeps their rounding, which multiplying an index by the
            // step would not.
            draw.VarY = GridSubtract(draw.VarY, draw.StepY);
            draw.VarX = GridAdd(draw.VarX, draw.StepX);
        } while (draw.VarX <= limits.BoundX2);
        draw.VarY = GridAdd(draw.VarY, draw.StepY);
    } while (draw.VarY <= limits.BoundY2);
    return seen;
}

TSeen SweepIntoSink(const TPanel& panel, const TDrawingOptions& drawing, int& afterRows)
{
    TSeen seen;
    TDraw3D draw;
    draw.PrepareImage(500, 500);
    TFunctionLimits limits;
    TSweepParams params;
    EXPECT_FALSE(ReadParameters(TextsOf(panel), draw, limits, params));
    TSweepOptions options;
    options.StopWhenRowsStall = true;
    options.Drawing = drawing;
    options.AfterRow = [&afterRows] { ++afterRows; };
    // Cell appends to the last row, so one has to be open before the sweep starts; RowEnd then
    // opens the next.
    seen.Rows.emplace_back();
    TCellSink sink;
    sink.Cell = [&seen](const TCellCorners& corners) {
        TSeenCell cell{};
        for (int i = 0; i < 4; ++i) {
            cell.X[i] = corners[i].X;
            cell.Y[i] = corners[i].Y;
            cell.Z[i] = corners[i].Z;
            cell.Known[i] = corners[i].Known;
        }
        seen.Rows.back().push_back(cell);
    };
    sink.RowEnd = [&seen] { seen.Rows.emplace_back(); };
    seen.Result = SweepCells(draw, limits, params, options, sink);
    seen.Rows.pop_back(); // after the last row's end
    return seen;
}

TEST(CellSink, TakesEveryCellAndHoleOfThePlainLoopInItsOrder)
{
    using F = PanelField;
    TPanel drifting = DriftingStepsPanel;
    drifting.Texts.push_back({F::Rov, "SQRT(2-X*Y)"});
    const TPanel sphere{{{F::Rov, "SQRT(1-X^2-Y^2)"},
                         {F::BoundX1, "-1.5"},
                         {F::BoundX2, "1.5"},
                         {F::BoundY1, "-1.5"},
                         {F::BoundY2, "1.5"}}};
    // EXP leaves the range of a double once 1000*X passes about 709.8, so these holes come from a
    // FloatFault and not a message. At Alfa 200 far-first painting turns the order round, which
    // must not show in the sink.
    const TPanel overflow{{{F::Rov, "EXP(1000*X)"}, {F::Alfa, "200"}}};
    struct TCase {
        const char* Name;
        TPanel Panel;
        TDrawingOptions Drawing;
    };
    const TCase cases[] = {
        {"drifting steps, holes", drifting, {.SkipUndefined = true}},
        {"sphere, far first", sphere, {.FarFirst = true, .SkipUndefined = true}},
        {"faults as holes, free view, far first",
         overflow,
         {.FreeView = true, .FarFirst = true, .SkipUndefined = true}},
        {"the panel's surface", TPanel{}, {}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const TSeen plain = SweepPlainly(test.Panel);
        int afterRows = 0;
        const TSeen sunk = SweepIntoSink(test.Panel, test.Drawing, afterRows);
        // Stops the test on a mismatch, because the loop below indexes both lists with one
        // counter.
        ASSERT_EQ(sunk.Rows.size(), plain.Rows.size());
        EXPECT_EQ(afterRows, static_cast<int>(plain.Rows.size()));
        for (std::size_t row = 0; row < plain.Rows.size(); ++row) EXPECT_TRUE(sunk.Rows[row] == plain.Rows[row]) << row;
        // The same cells as the drawing: the ones it draws and the ones it leaves out.
        const TPanelDrawing drawn = DrawPanel(test.Panel, test.Drawing);
        EXPECT_EQ(sunk.Result.End, drawn.Result.End);
        EXPECT_EQ(sunk.Result.Cells, drawn.Result.Cells);
        EXPECT_EQ(sunk.Result.SkippedCells, drawn.Result.SkippedCells);
    }
}

TEST(CellSink, EndsWithTheDrawingsMessage)
{
    int afterRows = 0;
    // Without SkipUndefined the first corner past X = 1.5 ends the sweep. On the default grid,
    // from -2 in steps of 4/30, that is -2 + 27 * 4/30 = 1.6, so the first 26 cells have their
    // values and Cells is above 0.
    const TSeen seen = SweepIntoSink({{{PanelField::Rov, "SQRT(1.5-X)"}}}, {}, afterRows);
    const TPanelDrawing drawn = DrawPanel({{{PanelField::Rov, "SQRT(1.5-X)"}}});
    EXPECT_EQ(seen.Result.End, TSweepEnd::Message);
    EXPECT_EQ(seen.Result.Message, drawn.Result.Message);
    EXPECT_EQ(seen.Result.Cells, drawn.Result.Cells);
    EXPECT_GT(seen.Result.Cells, 0);
}

} // namespace
