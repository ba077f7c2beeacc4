// The sweep over the grid: how many cells and rows the double arithmetic of the steps gives, the colours of the
// cells, and how errors, faults and rows that never end stop it.

#include <gtest/gtest.h>

#include <vector>

#include "app/panel/read_parameters.h"
#include "app/draw/surface_sweep.h"
#include "base/float_faults.h"
#include "raster/random.h"
#include "tests/fault_probe.h"
#include "tests/picture_probe.h"

namespace {

class Sweep : public ::testing::Test {
protected:
    Sweep() { draw.PrepareImage(500, 500); }

    TSweepResult Draw(bool stopWhenRowsStall = true)
    {
        RandomSeed = 0;
        EXPECT_FALSE(ReadParameters(texts, draw, limits, params));
        TSweepOptions options;
        options.StopWhenRowsStall = stopWhenRowsStall;
        options.AfterRow = [this] {
            rowColors.push_back(draw.FaceColor);
            lastRowStart = rowStart;
            rowStart = draw.VarY;
        };
        rowStart = limits.BoundY1;
        return DrawSurface(draw, limits, params, options);
    }

    std::string Fault()
    {
        return FaultTextOf([this] { Draw(); });
    }

    TPanelTexts texts;
    TDraw3D draw;
    TFunctionLimits limits;
    TSweepParams params;
    std::vector<TColorRGB> rowColors;
    double rowStart = 0, lastRowStart = 0;
};

TEST_F(Sweep, InitialPanelDraws31RowsOf31Cells)
{
    const TSweepResult result = Draw();
    EXPECT_EQ(result.End, TSweepEnd::Finished);
    EXPECT_EQ(result.Rows, 31);
    EXPECT_EQ(result.Cells, 961); // 1922 triangles, 3844 evaluations
    EXPECT_EQ(draw.StepX, 4.0 / 30);
    EXPECT_EQ(-2.0 + draw.StepX, -1.8666666666666667); // the first cell's right edge
    // The last cell of the last row; its row started one step before the limit, with the drift of
    // VarY + StepY - StepY, and its cells ran one step beyond it.
    EXPECT_EQ(lastRowStart, 1.9999999999999993);
    EXPECT_EQ(draw.Corner[0].x, 1.9999999999999993);
    EXPECT_EQ(draw.Corner[1].x, 2.133333333333333);
    EXPECT_EQ(draw.Corner[0].y, 1.9999999999999996);
    EXPECT_FALSE(PictureIsAll(draw.Picture, ClearColor));
}

TEST_F(Sweep, CellsPerRowFollowTheRoundingOfTheSteps)
{
    const std::pair<const char*, int> cases[] = {{"8", 9}, {"10", 11}, {"11", 11}, {"40", 40}};
    for (const auto& [segments, cells] : cases) {
        texts[PanelField::SegmX] = segments;
        texts[PanelField::SegmY] = "1";
        const TSweepResult result = Draw();
        EXPECT_EQ(result.Rows, 2) << segments; // one segment lands on the limit exactly
        EXPECT_EQ(result.Cells, 2 * cells) << segments;
    }
}

TEST_F(Sweep, AFlatSurfaceFacesTheEyeAndTheLight)
{
    texts[PanelField::Rov] = "0";
    Draw();
    ASSERT_EQ(rowColors.size(), 31u);
    for (const TColorRGB& c : rowColors) {
        EXPECT_EQ(c.Red, 71);
        EXPECT_EQ(c.Green, 117);
        EXPECT_EQ(c.Blue, 127);
    }

    texts[PanelField::BetaLight] = "-30";
    rowColors.clear();
    Draw();
    for (const TColorRGB& c : rowColors) EXPECT_EQ(c.Red + c.Green + c.Blue, 0);
}

TEST_F(Sweep, AFormulaErrorDrawsNothing)
{
    texts[PanelField::Rov] = "2*(X";
    const TSweepResult result = Draw();
    EXPECT_EQ(result.End, TSweepEnd::Message);
    EXPECT_EQ(result.Message, "Chybny vyraz");
    EXPECT_EQ(result.Cells, 0);
    EXPECT_TRUE(PictureIsAll(draw.Picture, ClearColor));
    EXPECT_EQ(draw.StepY, 4.0 / 30); // set up before the compilation
}

TEST_F(Sweep, AnEvaluationErrorStopsInTheMiddleOfARow)
{
    texts[PanelField::Rov] = "LN(1.5-X)";
    const TSweepResult result = Draw();
    EXPECT_EQ(result.End, TSweepEnd::Message);
    EXPECT_EQ(result.Message, "Nepřípustný argument logaritmu");
    EXPECT_EQ(result.Rows, 1);
    EXPECT_EQ(result.Cells, 26);    // the 27th cell reaches beyond x = 1.5
    EXPECT_TRUE(rowColors.empty()); // no row was finished
    EXPECT_FALSE(PictureIsAll(draw.Picture, ClearColor));
}

TEST_F(Sweep, ZeroSegmentsFaultAfterThePictureWasCleared)
{
    texts[PanelField::SegmX] = "0";
    EXPECT_EQ(Fault(), "Floating point division by zero");
    EXPECT_TRUE(PictureIsAll(draw.Picture, ClearColor));

    texts[PanelField::BoundX2] = "-2";
    EXPECT_EQ(Fault(), "Invalid floating point operation");
}

TEST_F(Sweep, RowsThatEndByThemselvesAreDrawn)
{
    // Limits upside down in y: the first step already leaves the range, so one row is drawn.
    texts[PanelField::BoundY1] = "2";
    texts[PanelField::BoundY2] = "-2";
    const TSweepResult result = Draw();
    EXPECT_EQ(result.End, TSweepEnd::Finished);
    EXPECT_EQ(result.Rows, 1);

    // Upside down in x or a negative count: every row ends after one cell instead of never.
    texts[PanelField::BoundY1] = "-2";
    texts[PanelField::BoundY2] = "2";
    texts[PanelField::SegmX] = "-30";
    const TSweepResult negative = Draw();
    EXPECT_EQ(negative.End, TSweepEnd::Finished);
    EXPECT_EQ(negative.Cells, negative.Rows);
}

TEST_F(Sweep, RowsThatWouldNeverEndAreStoppedWhenAsked)
{
    const std::pair<const char*, const char*> cases[] = {{"2", "30"}, {"-3", "1"}};
    for (const auto& [upper, segments] : cases) {
        texts[PanelField::BoundY1] = "2";
        texts[PanelField::BoundY2] = upper;
        texts[PanelField::SegmY] = segments;
        const TSweepResult result = Draw();
        EXPECT_EQ(result.End, TSweepEnd::RowsStalled) << upper;
        EXPECT_EQ(result.Rows, 1);
    }
}

} // namespace
