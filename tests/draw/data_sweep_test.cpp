// Drawings from data in the drawing layer: the cells stand at the data's own x and y however unevenly spaced, a
// missing height is a hole without --skip-undefined, the formula's text plays no part and the box of the axes
// is the data's.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/draw/data_heights.h"
#include "app/draw/drawing_axes.h"
#include "app/draw/height_range.h"
#include "app/draw/surface_sweep.h"
#include "app/panel/read_parameters.h"

namespace {

std::shared_ptr<const TDataGrid> UnevenGrid()
{
    auto grid = std::make_shared<TDataGrid>();
    grid->X = {0, 1, 3, 7};
    grid->Y = {-1, 0.5, 2};
    grid->Z = {1, 2, 3, 4, 5, MissingHeight, 7, 8, 9, 10, 11, 12};
    grid->Name = "uneven.csv";
    return grid;
}

struct TPanelDrawing {
    TDraw3D Draw;
    TFunctionLimits Limits;
    TSweepParams Params;
};

void ReadPanel(TPanelDrawing& panel, const char* formula)
{
    TPanelTexts texts;
    texts[PanelField::Rov] = formula;
    panel.Draw.PrepareImage(120, 120);
    ASSERT_FALSE(ReadParameters(texts, panel.Draw, panel.Limits, panel.Params));
}

TEST(DataSweep, CellsStandAtTheDataXAndYWithHolesAtMissingHeights)
{
    TPanelDrawing panel;
    ReadPanel(panel, "x + y");
    TSweepOptions options;
    options.Drawing.Data = UnevenGrid();
    std::vector<TCellCorners> cells;
    int rowEnds = 0;
    TCellSink sink;
    sink.Cell = [&cells](const TCellCorners& cell) { cells.push_back(cell); };
    sink.RowEnd = [&rowEnds] { ++rowEnds; };
    const TSweepResult result = SweepCells(panel.Draw, panel.Limits, panel.Params, options, sink);
    EXPECT_EQ(result.End, TSweepEnd::Finished);
    EXPECT_EQ(result.Rows, 2);
    EXPECT_EQ(rowEnds, 2);
    ASSERT_EQ(cells.size(), 6u); // 3 by 2 cells, in the grid's order
    const TDataGrid& grid = *options.Drawing.Data;
    const std::size_t columnOf[4] = {0, 1, 1, 0}, rowOf[4] = {0, 0, 1, 1};
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const std::size_t column = c % 3, row = c / 3;
        for (std::size_t k = 0; k < 4; ++k) {
            const TKnownCorner& corner = cells[c][k];
            const double z = grid.At(column + columnOf[k], row + rowOf[k]);
            if (!corner.Known) continue; // after the missing corner a hole's corners are not worked out
            EXPECT_EQ(corner.X, grid.X[column + columnOf[k]]) << c << ' ' << k;
            EXPECT_EQ(corner.Y, grid.Y[row + rowOf[k]]) << c << ' ' << k;
            EXPECT_EQ(corner.Z, z) << c << ' ' << k;
        }
    }
    // The missing height at (1, 1) is a corner of the cells (0, 0), (1, 0), (0, 1) and (1, 1).
    EXPECT_EQ(result.SkippedCells, 4);
    EXPECT_EQ(result.Cells, 2);
}

TEST(DataSweep, TheFormulaIsNotCompiledAndTheAxesBoxIsTheDatas)
{
    for (const bool farFirst : {false, true}) {
        TPanelDrawing panel;
        ReadPanel(panel, "x +* y"); // a formula that would not compile
        TSweepOptions options;
        options.Drawing.Data = UnevenGrid();
        options.Drawing.FarFirst = farFirst;
        options.Drawing.Axes = true;
        std::string message;
        const auto window = FitPictureWindow(panel.Draw, panel.Limits, panel.Params, options.Drawing, message);
        ASSERT_TRUE(window) << message;
        panel.Draw.WinX1 = window->X1;
        panel.Draw.WinX2 = window->X2;
        panel.Draw.WinY1 = window->Y1;
        panel.Draw.WinY2 = window->Y2;
        const TSweepResult result = DrawSurface(panel.Draw, panel.Limits, panel.Params, options);
        EXPECT_EQ(result.End, TSweepEnd::Finished) << result.Message;
        EXPECT_EQ(result.Cells, 2);
        EXPECT_EQ(result.SkippedCells, 4);
        std::string message2;
        const auto axes = AxesValuesOf(panel.Draw, panel.Limits, panel.Params, options.Drawing, message2);
        ASSERT_TRUE(axes) << message2;
        EXPECT_EQ(axes->Box.X1, 0.0);
        EXPECT_EQ(axes->Box.X2, 7.0);
        EXPECT_EQ(axes->Box.Y1, -1.0);
        EXPECT_EQ(axes->Box.Y2, 2.0);
        EXPECT_EQ(axes->Box.Z1, 1.0);
        EXPECT_EQ(axes->Box.Z2, 12.0);
    }
}

std::shared_ptr<const TDataGrid> GridOf(std::vector<double> x, std::vector<double> y, std::vector<double> z)
{
    auto grid = std::make_shared<TDataGrid>();
    grid->X = std::move(x);
    grid->Y = std::move(y);
    grid->Z = std::move(z);
    return grid;
}

// The heights of data are taken from the data, not walked for: the span the walk over the cells reaches (a corner
// counts where some cell comes to it before a missing one), or nothing where only the walk can tell the sign of a
// zero at an end.
TEST(DataSweep, TheDataSpanIsTheSpanTheWalkReaches)
{
    const double nan = MissingHeight;
    const struct {
        std::shared_ptr<const TDataGrid> Grid;
        bool Decided;
    } cases[] = {
        {UnevenGrid(), true},
        {GridOf({0, 1, 2}, {0, 1}, {3, -2, 5, 4, 9, -7}), true},
        {GridOf({0, 1}, {0, 1}, {1, nan, 100, -50}), true}, // 100 and -50 are never reached
        {GridOf({0, 1}, {0, 1}, {nan, 5, 6, 7}), true},     // nothing is
        {GridOf({0, 1, 2}, {0, 1}, {nan, 5, 6, 7, 8, nan}), true},
        {GridOf({0, 1}, {0, 1}, {0.0, 1, 2, 3}), false},
        {GridOf({0, 1}, {0, 1}, {-1, -0.0, -2, -3}), false},
    };
    for (const auto& c : cases) {
        const TDataSpan span = DataHeightSpan(*c.Grid);
        EXPECT_EQ(span.Decided, c.Decided);
        if (!span.Decided) continue;
        TPanelDrawing panel;
        ReadPanel(panel, "x");
        TSweepOptions options;
        options.Drawing.Data = c.Grid;
        const THeightsMeasured walked = MeasureHeights(panel.Draw, panel.Limits, panel.Params, options);
        ASSERT_EQ(walked.Result.End, TSweepEnd::Finished);
        ASSERT_EQ(span.Span.has_value(), walked.Span.has_value());
        if (!span.Span) continue;
        EXPECT_EQ(span.Span->Low, walked.Span->Low);
        EXPECT_EQ(span.Span->High, walked.Span->High);
    }
}

// A palette over data draws the same picture as over the span the walk measured, given as the drawing's own.
TEST(DataSweep, APaletteOverDataColoursAsOverTheWalkedSpan)
{
    for (const bool farFirst : {false, true}) {
        const auto draw = [farFirst](std::optional<THeightSpan> given) {
            TPanelDrawing panel;
            ReadPanel(panel, "x");
            TSweepOptions options;
            options.Drawing.Data = GridOf({0, 1, 2, 3}, {0, 1, 2}, {3, -2, 5, 4, 9, -7, 1, 2, 6, 8, -1, 0.5});
            options.Drawing.FarFirst = farFirst;
            options.Drawing.Palette = "magma";
            options.Drawing.HeightSpan = given;
            std::string message;
            const auto window = FitPictureWindow(panel.Draw, panel.Limits, panel.Params, options.Drawing, message);
            panel.Draw.WinX1 = window->X1;
            panel.Draw.WinX2 = window->X2;
            panel.Draw.WinY1 = window->Y1;
            panel.Draw.WinY2 = window->Y2;
            const THeightsMeasured walked = MeasureHeights(panel.Draw, panel.Limits, panel.Params, options);
            DrawSurface(panel.Draw, panel.Limits, panel.Params, options);
            return std::make_pair(
                std::vector<uint8_t>(panel.Draw.Picture.Bytes.begin(), panel.Draw.Picture.Bytes.end()), walked.Span);
        };
        const auto [measured, span] = draw(std::nullopt);
        ASSERT_TRUE(span);
        EXPECT_EQ(span->Low, -7.0);
        EXPECT_TRUE(draw(span).first == measured);
    }
}

} // namespace
