// The walk over the cells and the painter it hands them to must not touch the heap per cell: a drawing allocates
// as often for a grid of many cells as for one of few. Every allocation of this test program goes through the
// counting operator new of tests/counting_allocations.cpp.
#include <gtest/gtest.h>

#include <string>

#include "app/draw/height_range.h"
#include "app/draw/sweep_run.h"
#include "tests/counting_allocations.h"
#include "tests/panel_probe.h"

namespace {

using F = PanelField;

// The allocations of the rows of a drawing of the panel with Segments each way: its heights pass (with a colour
// map) and its painting, once the run is prepared.
long AllocationsOfTheRows(const char* segments, const TDrawingOptions& drawing)
{
    TDraw3D draw;
    draw.PrepareImage(200, 200);
    TFunctionLimits limits;
    TSweepParams params;
    EXPECT_FALSE(ReadParameters(TextsOf({{{F::SegmX, segments}, {F::SegmY, segments}, {F::Rough, "40"}}}), draw, limits,
                                params));
    TSweepOptions options;
    options.Drawing = drawing;
    TSweepRun run = SweepRunOf(draw, limits, params, options);
    StartPicture(draw);
    EXPECT_TRUE(PrepareSweep(run));
    const long before = AllocationsSoFar();
    // On this thread alone: the threads of helpers are the drawing's allocations, not its cells'.
    if (!drawing.Palette.empty()) run.Heights = MeasureHeightsOfRun(run, 0).Span;
    EXPECT_EQ(PaintHere(run, options).End, TSweepEnd::Finished);
    return AllocationsSoFar() - before;
}

TEST(CellWalk, AllocatesNothingPerCell)
{
    const TDrawingOptions ways[] = {{}, {.FreeView = true, .FarFirst = true}, {.Palette = "viridis"}};
    for (const TDrawingOptions& drawing : ways) {
        const long few = AllocationsOfTheRows("10", drawing);
        const long many = AllocationsOfTheRows("150", drawing);
        EXPECT_EQ(few, many) << drawing.FarFirst << " " << drawing.Palette;
        EXPECT_GT(few, 0); // the counter sees the drawing's allocations
        EXPECT_LT(many, 20);
    }
}

} // namespace
