// The drawing shared by two threads against the drawing on one: the same picture, generator, result, message and
// fault, however the drawing ends; the calling thread keeps watching while the other works; and the second thread
// is used where it pays, or whenever asked, so these tests draw on two threads on any machine.

#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <thread>
#include <vector>

#include "app/draw/two_thread_drawing.h"
#include "app/panel/read_parameters.h"
#include "base/float_faults.h"
#include "base/interruption.h"
#include "raster/random.h"
#include "tests/one_cpu_probe.h"
#include "tests/panel_probe.h"

namespace {

using F = PanelField;

constexpr uint32_t GeneratorStart = 12345;

// The drawing on two threads, the second one used even on one CPU or for the smallest grid.
TSweepResult DrawOnTwoThreads(TDraw3D& draw, const TFunctionLimits& limits, const TSweepParams& params,
                              const TSweepOptions& options)
{
    TSweepOptions always = options;
    always.SecondThread = TSweepOptions::TSecondThread::Always;
    return DrawSurfaceInTwoThreads(draw, limits, params, always);
}

void ExpectSameDrawing(const TPanelDrawing& two, const TPanelDrawing& one)
{
    ExpectSameEnding(two, one);
    EXPECT_EQ(two.Draw.FaceColor.Red, one.Draw.FaceColor.Red);
    EXPECT_EQ(two.Draw.FaceColor.Green, one.Draw.FaceColor.Green);
    EXPECT_EQ(two.Draw.FaceColor.Blue, one.Draw.FaceColor.Blue);
    EXPECT_EQ(two.Draw.StepY, one.Draw.StepY);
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
        {"contours on the surface and the floor, far cells first",
         {{{F::SegmX, "90"}}},
         {.FarFirst = true, .Palette = "viridis", .Contours = {.Count = 10}, .ContoursOn = TContoursOn::Both},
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
        const TPanelDrawing two = DrawPanel(c.Panel, c.Drawing, DrawOnTwoThreads, GeneratorStart);
        EXPECT_EQ(EndOf(one), c.Ends);
        ExpectSameDrawing(two, one);
        if (!c.PaintingFaults) ExpectSameGridPosition(two, one);
    }
}

// What AfterRow sees of a drawing of the panel: the grid position (which only the thread that works out the cells
// moves), the generator, the thread it runs on.
struct TRowsSeen {
    std::vector<double> RowStarts;
    std::vector<uint32_t> Generators;
    bool OnTheCallingThread = true;
    uint32_t GeneratorAfter = 0;
    std::vector<uint8_t> Picture;
    double EndX = 0.0, EndY = 0.0; // the grid position the drawing leaves
};

// The generator starts at GeneratorStart unless one is given.
TRowsSeen DrawWatchingRows(const TPanel& panel, TDrawFunction drawFunction, uint32_t* generator = nullptr)
{
    TRowsSeen seen;
    uint32_t fromStart = GeneratorStart;
    if (!generator) generator = &fromStart;
    TDraw3D draw;
    draw.PrepareImage(500, 500);
    TFunctionLimits limits;
    TSweepParams params;
    EXPECT_FALSE(ReadParameters(TextsOf(panel), draw, limits, params));
    const std::thread::id caller = std::this_thread::get_id();
    TSweepOptions options;
    options.Generator = generator;
    options.AfterRow = [&] {
        seen.RowStarts.push_back(draw.VarY);
        seen.Generators.push_back(*generator);
        seen.OnTheCallingThread = seen.OnTheCallingThread && std::this_thread::get_id() == caller;
    };
    drawFunction(draw, limits, params, options);
    seen.GeneratorAfter = *generator;
    seen.Picture.assign(draw.Picture.Bytes.begin(), draw.Picture.Bytes.end());
    seen.EndX = draw.VarX;
    seen.EndY = draw.VarY;
    return seen;
}

// Whether the grid position stayed where it was before the drawing while the rows were painted: the cells were
// worked out on the second thread's own copy of the state.
bool WorkedOutElsewhere(const TRowsSeen& seen)
{
    for (const double y : seen.RowStarts)
        if (y != seen.RowStarts.front()) return false;
    return seen.RowStarts.size() > 1;
}

TEST(TwoThreadDrawing, AfterRowSeesThePaintedRowsOnTheCallingThread)
{
    const TPanel panel{{{F::SegmX, "120"}, {F::SegmY, "80"}, {F::Rough, "40"}}};
    const TRowsSeen one = DrawWatchingRows(panel, DrawSurface);
    const TRowsSeen two = DrawWatchingRows(panel, DrawOnTwoThreads);
    EXPECT_FALSE(WorkedOutElsewhere(one));
    EXPECT_TRUE(WorkedOutElsewhere(two));
    EXPECT_TRUE(two.OnTheCallingThread);
    ASSERT_GT(one.Generators.size(), 1u);
    EXPECT_EQ(two.Generators, one.Generators); // each row's generator is home before AfterRow looks
    EXPECT_EQ(two.GeneratorAfter, one.GeneratorAfter);
    EXPECT_TRUE(two.Picture == one.Picture);
}

// The drawing's noise comes from the generator its caller gives, or from 0; the program's is never touched.
TEST(TwoThreadDrawing, TheCallersGeneratorAloneAndTheProgramsLeftAlone)
{
    const TPanel panel{{{F::SegmX, "60"}, {F::SegmY, "50"}, {F::Rough, "70"}}, true};
    const TRowsSeen fromStart = DrawWatchingRows(panel, DrawSurface);
    EXPECT_NE(fromStart.GeneratorAfter, GeneratorStart);
    for (const TDrawFunction drawFunction : {DrawSurface, DrawOnTwoThreads}) {
        RandomSeed = 777;
        uint32_t own = GeneratorStart;
        const TRowsSeen seen = DrawWatchingRows(panel, drawFunction, &own);
        EXPECT_EQ(RandomSeed, 777u);
        EXPECT_EQ(own, fromStart.GeneratorAfter);
        EXPECT_EQ(seen.Generators, fromStart.Generators);
        EXPECT_TRUE(seen.Picture == fromStart.Picture);

        uint32_t zero = 0;
        const TRowsSeen fromZero = DrawWatchingRows(panel, drawFunction, &zero);
        TDraw3D draw;
        draw.PrepareImage(500, 500);
        TFunctionLimits limits;
        TSweepParams params;
        EXPECT_FALSE(ReadParameters(TextsOf(panel), draw, limits, params));
        drawFunction(draw, limits, params, TSweepOptions{});
        EXPECT_EQ(RandomSeed, 777u);
        EXPECT_TRUE(std::equal(draw.Picture.Bytes.begin(), draw.Picture.Bytes.end(), fromZero.Picture.begin(),
                               fromZero.Picture.end()));
        EXPECT_FALSE(fromZero.Picture == fromStart.Picture);
    }
}

TEST(TwoThreadDrawing, ASecondThreadOnlyWhereItPays)
{
    // On one CPU the calling thread draws alone, unless the second thread is asked for.
    const TPanel large{{{F::SegmX, "120"}, {F::SegmY, "80"}, {F::Rough, "40"}}};
    const TRowsSeen one = DrawWatchingRows(large, DrawSurface);
    {
        const TOnOneCpu onOneCpu;
        const TRowsSeen alone = DrawWatchingRows(large, DrawSurfaceInTwoThreads);
        const TRowsSeen asked = DrawWatchingRows(large, DrawOnTwoThreads);
        EXPECT_FALSE(WorkedOutElsewhere(alone));
        EXPECT_TRUE(WorkedOutElsewhere(asked));
        for (const TRowsSeen* seen : {&alone, &asked}) {
            EXPECT_TRUE(seen->Picture == one.Picture);
            EXPECT_EQ(seen->GeneratorAfter, one.GeneratorAfter);
            EXPECT_EQ(seen->EndX, one.EndX);
            EXPECT_EQ(seen->EndY, one.EndY);
        }
    }
    // A grid below the size where a second thread pays is drawn alone on any machine.
    const TPanel small{{{F::SegmX, "40"}, {F::SegmY, "30"}}};
    static_assert(41 * 31 < CellsWorthASecondThread);
    EXPECT_FALSE(WorkedOutElsewhere(DrawWatchingRows(small, DrawSurfaceInTwoThreads)));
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
        uint32_t generator = GeneratorStart;
        TSweepOptions options;
        options.Generator = &generator;
        options.AfterRow = [&rows] {
            if (++rows == 100) throw TStop{};
        };
        EXPECT_THROW(drawFunction(draw, limits, params, options), TStop);
        return generator;
    };
    TDraw3D one, two;
    EXPECT_EQ(drawUntilRow(two, DrawOnTwoThreads), drawUntilRow(one, DrawSurface));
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
    EXPECT_THROW(DrawOnTwoThreads(draw, limits, params, TSweepOptions{}), TWatchedInterruption);
    InterruptionCheck = before;
    EXPECT_EQ(looks, 10);
}

} // namespace
