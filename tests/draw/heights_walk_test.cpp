// The heights pass's own walk against the drawing's sweep over the same run: the same evaluations in the same
// order with the same outcomes, the same heights, and the same ending with the grid position and the corners where
// the sweep leaves them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/draw/grid_order.h"
#include "app/draw/heights_walk.h"
#include "app/draw/sweep_run.h"
#include "tests/panel_probe.h"

namespace {

using F = PanelField;

// Runs the same panel once by WalkHeights and once by Sweep and compares what the two leave
// behind. Swept prepares a fresh run, carries it out one way or the other, and gathers the ending,
// a fault's text, the recorded evaluations, the extremes and the final grid position into a
// TSwept. The first test compares such pairs for each panel, with far-first order and holes on and
// off. The second only checks that WalksHeights refuses certain runs.
struct TSwept {
    TSweepResult Result;
    std::string Fault;
    TRecordedCorners Recorded;
    bool Ranged = false;
    double MinZ = 0.0, MaxZ = 0.0;
    double VarX = 0.0, VarY = 0.0;
    TPoint3D Corner[4];
    bool SplitInside = false; // the eye above the grid, between its first and last cells and rows
};

// The run of the panel measured by the walk, or by the drawing's sweep with the heights and outcomes asked for.
TSwept Swept(const TPanel& panel, const TDrawingOptions& drawing, bool walk)
{
    TSwept swept;
    TDraw3D draw;
    TFunctionLimits limits;
    TSweepParams params;
    EXPECT_FALSE(ReadParameters(TextsOf(panel), draw, limits, params));
    TSweepOptions options;
    // Some panels have rows that do not end by passing the upper bound: with y from 2 to -3 in one
    // segment the step is -5, so y goes 2, -3, -8 and stays at or below -3. Without this option
    // such a run could go on for ever.
    options.StopWhenRowsStall = true;
    options.Drawing = drawing;
    TSweepRun run = SweepRunOf(draw, limits, params, options);
    EXPECT_TRUE(PrepareSweep(run));
    // Each run gets its own record, so nothing of the walk's can reach the sweep it is compared
    // with.
    run.Recorded = std::make_shared<TRecordedCorners>();
    // A fault is an outcome to compare, not a failure of the test. Catching it here keeps its text
    // and lets the code below still collect what was recorded and where the grid stood when it was
    // thrown; Result then keeps its initial value.
    try {
        if (walk) {
            // The walk may only be used on a run it accepts, so each panel of the comparison has
            // to be one that WalksHeights takes.
            EXPECT_TRUE(WalksHeights(run));
            swept.Result = WalkHeights(run, run.Recorded.get());
        } else {
            // The walk is handed the record directly; the sweep has to be told through these flags
            // to keep the extremes and the outcomes.
            run.Ranging = run.Recording = true;
            swept.Result = Sweep(run);
        }
    } catch (const FloatFault& fault) {
        swept.Fault = fault.what();
    }
    swept.Recorded = *run.Recorded;
    swept.Ranged = run.Ranged;
    swept.MinZ = run.MinZ;
    swept.MaxZ = run.MaxZ;
    // The run works on draw itself, so the position and the corners are read from there, and only
    // after the run has ended.
    swept.VarX = draw.VarX;
    swept.VarY = draw.VarY;
    for (int i = 0; i < 4; ++i) swept.Corner[i] = draw.Corner[i];
    const std::size_t cellSplit = FarFirstSplit(run.CellXs, draw.ProjCenter.x);
    const std::size_t rowSplit = FarFirstSplit(run.RowYs, draw.ProjCenter.y);
    // The split must leave cells and rows on both sides. Writing split + 1 < size instead of split
    // < size - 1 keeps an empty list from wrapping round to a huge unsigned number.
    swept.SplitInside =
        cellSplit > 0 && cellSplit + 1 < run.CellXs.size() && rowSplit > 0 && rowSplit + 1 < run.RowYs.size();
    return swept;
}

// A difference here does not end the test, so the remaining values of the same pair are still
// compared and shown.
void ExpectSame(double walked, double swept, const char* what)
{
    EXPECT_TRUE(SameDouble(walked, swept)) << what << ": " << walked << " against " << swept;
}

TEST(HeightsWalk, EvaluatesWhatTheDrawingsSweepEvaluates)
{
    // The panels cover plain surfaces, steps such as 0.0001 and 0.06 that binary cannot hold
    // exactly, formulas without a value in part or all of the grid, and rows that run away from
    // their bound. For 1/(X+1), x from -2 in steps of 0.5 lands exactly on -1, so the division by
    // zero is really met.
    const TPanel panels[] = {
        {},
        DriftingStepsPanel,
        DispersedNoisePanel,
        {{{F::Rov, "X^3-Y"}, {F::SegmX, "7"}, {F::SegmY, "90"}}},
        {{{F::Rov, "X*Y"},
          {F::BoundX1, "0.001"},
          {F::BoundX2, "0.0013"},
          {F::SegmX, "3"},
          {F::BoundY1, "1e6"},
          {F::BoundY2, "1.0000003e6"},
          {F::SegmY, "5"}}},
        // the eye above the middle of the grid, so far cells come first from both sides
        {{{F::Rov, "SIN(X*Y)"},
          {F::BoundX1, "-2.9"},
          {F::BoundX2, "3.3"},
          {F::BoundY1, "-3.1"},
          {F::BoundY2, "2.7"},
          {F::SegmX, "29"},
          {F::SegmY, "31"},
          {F::D, "4"},
          {F::Beta, "80"}}},
        {{{F::Rov, "LN(X)+Y"}}},
        {{{F::Rov, "SQRT(X*Y)"}, {F::SegmX, "9"}}},
        {{{F::Rov, "1/X"}, {F::SegmX, "4"}}},
        {{{F::Rov, "LN(X-9)"}, {F::SegmX, "4"}}},
        {{{F::Rov, "LN(1.5-X)"}}},
        {{{F::Rov, "LN(1.5-Y)"}}},
        {{{F::Rov, "EXP(X*Y*200)"}}},
        {{{F::Rov, "1/(X+1)"}, {F::SegmX, "8"}}},
        {{{F::Rov, "1/(Y-1)"}, {F::SegmY, "8"}}},
        {{{F::Rov, "LN(X)+1/(Y-1)"}, {F::SegmY, "8"}}},
        {{{F::Rov, "SQRT(1-X^2-Y^2)"},
          {F::BoundX1, "-1.5"},
          {F::BoundX2, "1.5"},
          {F::BoundY1, "-1.5"},
          {F::BoundY2, "1.5"},
          {F::D, "3"},
          {F::Beta, "75"}}},
        {{{F::BoundY1, "2"}}},
        {{{F::BoundY1, "2"}, {F::BoundY2, "-3"}, {F::SegmY, "1"}}},
    };
    int splitsInside = 0;
    for (const TPanel& panel : panels) {
        for (const bool farFirst : {false, true}) {
            for (const bool holes : {false, true}) {
                // The initial panel has no texts, so its first one must not be read.
                SCOPED_TRACE(testing::Message() << (panel.Texts.empty() ? "initial" : panel.Texts[0].second)
                                                << (farFirst ? ", far first" : "") << (holes ? ", holes" : ""));
                TDrawingOptions drawing;
                drawing.FreeView = farFirst;
                drawing.FarFirst = farFirst;
                // Without holes, a corner without a value ends the run with a message or a fault;
                // with them, the run goes on past it. Both paths must agree.
                drawing.SkipUndefined = holes;
                const TSwept walked = Swept(panel, drawing, true);
                const TSwept swept = Swept(panel, drawing, false);
                EXPECT_EQ(walked.Result.End, swept.Result.End);
                EXPECT_EQ(walked.Result.Message, swept.Result.Message);
                EXPECT_EQ(walked.Result.Rows, swept.Result.Rows);
                EXPECT_EQ(walked.Fault, swept.Fault);
                // The sizes must match before the loop below, which indexes both records by the
                // walk's size. Entries lie in the order of evaluation, so equal records also mean
                // equal order.
                ASSERT_EQ(walked.Recorded.Z.size(), swept.Recorded.Z.size());
                ASSERT_EQ(walked.Recorded.Outcome, swept.Recorded.Outcome);
                for (std::size_t i = 0; i < walked.Recorded.Z.size(); ++i)
                    ASSERT_TRUE(SameDouble(walked.Recorded.Z[i], swept.Recorded.Z[i])) << "evaluation " << i;
                EXPECT_EQ(walked.Ranged, swept.Ranged);
                // The extremes have to agree only for a finished run that found a range; after
                // other endings the flag alone is compared.
                if (walked.Ranged && swept.Ranged && walked.Result.End == TSweepEnd::Finished) {
                    ExpectSame(walked.MinZ, swept.MinZ, "least z");
                    ExpectSame(walked.MaxZ, swept.MaxZ, "greatest z");
                }
                // Position and corners are compared whatever the ending, a fault in the middle of
                // a cell included.
                ExpectSame(walked.VarX, swept.VarX, "x");
                ExpectSame(walked.VarY, swept.VarY, "y");
                for (int i = 0; i < 4; ++i) {
                    ExpectSame(walked.Corner[i].x, swept.Corner[i].x, "corner's x");
                    ExpectSame(walked.Corner[i].y, swept.Corner[i].y, "corner's y");
                    ExpectSame(walked.Corner[i].z, swept.Corner[i].z, "corner's z");
                }
                if (farFirst && walked.SplitInside) ++splitsInside;
            }
        }
    }
    // Guards the test itself: if no far-first panel had the eye above the inside of the grid, the
    // order that comes in from both sides would go untested unnoticed.
    EXPECT_GT(splitsInside, 0);
}

// Rows too long to share corners, or rows whose steps are lost in the size of x, are not the walk's: the drawing's
// sweep measures them.
TEST(HeightsWalk, LeavesToTheSweepTheRowsItCannotPlan)
{
    const TPanel panels[] = {
        {{{F::SegmX, "70000"}, {F::SegmY, "1"}}},
        {{{F::BoundX1, "1e16"}, {F::BoundX2, "1.0000000001e16"}, {F::SegmX, "100000"}, {F::SegmY, "1"}}},
    };
    for (const TPanel& panel : panels) {
        TDraw3D draw;
        TFunctionLimits limits;
        TSweepParams params;
        // The panels are valid and the run can be prepared; the refusal must come from
        // WalksHeights alone, which is asked only about a prepared run. Nothing is evaluated here.
        ASSERT_FALSE(ReadParameters(TextsOf(panel), draw, limits, params));
        TSweepRun run = SweepRunOf(draw, limits, params, {});
        ASSERT_TRUE(PrepareSweep(run));
        EXPECT_FALSE(WalksHeights(run)) << panel.Texts[0].second;
    }
}

} // namespace
