// The drawing shared by two threads against the drawing on one: the same picture, generator, result, message and
// fault, however the drawing ends; and the calling thread keeps watching while the other works.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/panel/read_parameters.h"
#include "app/draw/two_thread_drawing.h"
#include "base/float_faults.h"
#include "base/interruption.h"
#include "raster/random.h"
#include "tests/one_cpu_probe.h"
#include "tests/panel_probe.h"

namespace {

using F = PanelField;

constexpr uint32_t GeneratorStart = 12345;

void ExpectSameDrawing(const TPanelDrawing& two, const TPanelDrawing& one)
{
    EXPECT_EQ(two.Fault, one.Fault);
    EXPECT_EQ(two.Result.End, one.Result.End);
    EXPECT_EQ(two.Result.Message, one.Result.Message);
    EXPECT_EQ(two.Result.Rows, one.Result.Rows);
    EXPECT_EQ(two.Result.Cells, one.Result.Cells);
    EXPECT_EQ(two.Result.SkippedCells, one.Result.SkippedCells);
    EXPECT_EQ(two.RowsSeen, one.RowsSeen);
    EXPECT_EQ(two.GeneratorAfter, one.GeneratorAfter);
    EXPECT_TRUE(two.Draw.Picture.Bytes == one.Draw.Picture.Bytes);
    EXPECT_EQ(two.Draw.FaceColor.Red, one.Draw.FaceColor.Red);
    EXPECT_EQ(two.Draw.FaceColor.Green, one.Draw.FaceColor.Green);
    EXPECT_EQ(two.Draw.FaceColor.Blue, one.Draw.FaceColor.Blue);
    EXPECT_EQ(two.Draw.StepY, one.Draw.StepY);
}

// Where the corners and the grid position end, which a fault in painting leaves to the working thread's pace.
void ExpectSameGridPosition(const TPanelDrawing& two, const TPanelDrawing& one)
{
    EXPECT_EQ(two.Draw.VarX, one.Draw.VarX);
    EXPECT_EQ(two.Draw.VarY, one.Draw.VarY);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(two.Draw.Corner[i].x, one.Draw.Corner[i].x);
        EXPECT_EQ(two.Draw.Corner[i].y, one.Draw.Corner[i].y);
        EXPECT_EQ(two.Draw.Corner[i].z, one.Draw.Corner[i].z);
    }
}

// How a drawing ended, in a word or the fault's text.
std::string EndOf(const TPanelDrawing& outcome)
{
    if (!outcome.Fault.empty()) return outcome.Fault;
    switch (outcome.Result.End) {
    case TSweepEnd::Finished: return "finished";
    case TSweepEnd::Message: return "message";
    default: return "stalled";
    }
}

constexpr const char* Overflow = "Floating point overflow";
constexpr const char* Invalid = "Invalid floating point operation";

TEST(TwoThreadDrawing, DrawsWhatOneThreadDraws)
{
    struct TCase {
        std::string Name;
        TPanel Panel;
        TDrawingOptions Drawing;
        std::string Ends;
        bool PaintingFaults = false; // a cell's colour or pixels fault, after which the other thread may have gone on
    };
    // A narrow picture window in v makes the pixel mapping fault where the flat surface leaves it.
    const auto narrowWindow = [](const char* alfa) {
        return TPanel{
            {{F::Rov, "0"}, {F::BoundX1, "0"}, {F::BoundY1, "0"}, {F::Alfa, alfa}, {F::Y1, "-1E-7"}, {F::Y2, "1E-7"}}};
    };
    const TCase cases[] = {
        {"default", {}, {}, "finished"},
        {"drifting steps", DriftingStepsPanel, {}, "finished"},
        {"dispersed noise", DispersedNoisePanel, {}, "finished"},
        {"300 x 300", {{{F::SegmX, "300"}, {F::SegmY, "300"}}}, {}, "finished"},
        {"free view, far cells first",
         {{{F::Alfa, "200"}, {F::SegmX, "90"}}},
         {.FreeView = true, .FarFirst = true},
         "finished"},
        {"holes",
         {{{F::Rov, "SQRT(1-X^2-Y^2)"}, {F::BoundX1, "-1.5"}, {F::BoundX2, "1.5"}}},
         {.SkipUndefined = true},
         "finished"},
        {"rows longer than the kept corners",
         {{{F::SegmX, "70000"}, {F::SegmY, "2"}, {F::BoundY1, "-0.01"}, {F::BoundY2, "0.01"}}},
         {},
         "finished"},
        {"rows that never end", {{{F::BoundY1, "2"}, {F::BoundY2, "2"}}}, {}, "stalled"},
        {"a message in the middle of a row", {{{F::Rov, "SQRT(1-X)"}}}, {}, "message"},
        {"a message from the compiler", {{{F::Rov, "X+*Y"}}}, {}, "message"},
        {"a fault of the steps", {{{F::SegmX, "0"}}}, {}, "Floating point division by zero"},
        {"a fault of the formula in the middle of a row", {{{F::Rov, "EXP(1000*X)"}}}, {}, Overflow},
        {"a fault of the colour in the middle of the first row",
         {{{F::Rov, "17*10^307*SIN(9*X)"}}},
         {},
         Overflow,
         true},
        {"a fault of the colour at the start of the fifth row", {{{F::Rov, "17*10^307*SIN(9*Y)"}}}, {}, Overflow, true},
        {"a fault of a first triangle's pixels in the middle of a row", narrowWindow("30"), {}, Invalid, true},
        {"a fault of a second triangle's pixels at the start of a row", narrowWindow("120"), {}, Invalid, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPanelDrawing one = DrawPanel(c.Panel, c.Drawing, DrawSurface, GeneratorStart);
        const TPanelDrawing two = DrawPanel(c.Panel, c.Drawing, DrawSurfaceInTwoThreads, GeneratorStart);
        EXPECT_EQ(EndOf(one), c.Ends);
        ExpectSameDrawing(two, one);
        if (!c.PaintingFaults) ExpectSameGridPosition(two, one);
    }
}

TEST(TwoThreadDrawing, OnOneCpuItDrawsAlone)
{
    const TPanel panel{{{F::SegmX, "120"}, {F::SegmY, "80"}, {F::Rough, "40"}}};
    const TPanelDrawing one = DrawPanel(panel, {}, DrawSurface, GeneratorStart);
    const TOnOneCpu onOneCpu;
    const TPanelDrawing two = DrawPanel(panel, {}, DrawSurfaceInTwoThreads, GeneratorStart);
    ExpectSameDrawing(two, one);
    ExpectSameGridPosition(two, one);
}

TEST(TwoThreadDrawing, AnAfterRowThatThrowsEndsTheDrawingThere)
{
    struct TStop {};
    TSweepParams params;
    TFunctionLimits limits;
    const auto drawUntilRow = [&](TDraw3D& draw, TDrawFunction drawFunction) {
        TPanelTexts texts;
        texts[F::SegmX] = "300";
        texts[F::SegmY] = "300";
        draw.PrepareImage(500, 500);
        EXPECT_FALSE(ReadParameters(texts, draw, limits, params));
        int rows = 0;
        TSweepOptions options;
        options.AfterRow = [&rows] {
            if (++rows == 100) throw TStop{};
        };
        RandomSeed = GeneratorStart;
        EXPECT_THROW(drawFunction(draw, limits, params, options), TStop);
        return RandomSeed;
    };
    TDraw3D one, two;
    EXPECT_EQ(drawUntilRow(two, DrawSurfaceInTwoThreads), drawUntilRow(one, DrawSurface));
    EXPECT_TRUE(two.Picture.Bytes == one.Picture.Bytes);
}

// The interruption check of the test's thread: counts its calls and ends the drawing after the tenth.
struct TWatchedInterruption {};
int looks = 0;
void LookTenTimes()
{
    if (++looks == 10) throw TWatchedInterruption{};
}

TEST(TwoThreadDrawing, TheCallingThreadWatchesWhileTheOtherEvaluates)
{
    // Each corner is a power of two billion factors, seconds of work: the calling thread has no cell to paint,
    // yet looks every 50 ms, and its interruption ends the other thread's evaluation too.
    TPanelTexts texts;
    texts[F::Rov] = "0.9999999^2147483647+X";
    TDraw3D draw;
    draw.PrepareImage(500, 500);
    TFunctionLimits limits;
    TSweepParams params;
    ASSERT_FALSE(ReadParameters(texts, draw, limits, params));
    looks = 0;
    const TInterruptionCheck before = InterruptionCheck;
    InterruptionCheck = LookTenTimes;
    EXPECT_THROW(DrawSurfaceInTwoThreads(draw, limits, params, TSweepOptions{}), TWatchedInterruption);
    InterruptionCheck = before;
    EXPECT_EQ(looks, 10);
}

} // namespace
