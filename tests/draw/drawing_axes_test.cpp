// The axes over a drawing: the box of the drawn region, the part behind the surface hidden wherever the surface
// is, the same bytes on one thread and two, the box and ticks kept from frame to frame, and a pinned picture.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/draw/drawing_axes.h"
#include "app/draw/sweep_run.h"
#include "app/draw/two_thread_drawing.h"
#include "app/image_io/atomic_file.h"
#include "app/image_io/picture_png.h"
#include "app/overlay/overlay_draw.h"
#include "app/panel/read_parameters.h"
#include "raster/random.h"
#include "tests/panel_probe.h"
#include "tests/picture_probe.h"

namespace {

uint64_t PictureHash(const TPicture& picture)
{
    if (const char* folder = std::getenv("VELMORA_TEST_PICTURES")) {
        static int saved = 0;
        const std::string name = std::string(folder) + "/" +
                                 testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                                 std::to_string(++saved) + ".png";
        std::string error;
        WriteFileAtomically(name, EncodePicturePng(picture), error);
    }
    uint64_t hash = 14695981039346656037u;
    for (uint8_t byte : picture.Bytes) hash = (hash ^ byte) * 1099511628211u;
    return hash;
}

TDrawingOptions WithAxes(bool freeView = false)
{
    TDrawingOptions drawing;
    drawing.Axes = true;
    drawing.FreeView = freeView;
    return drawing;
}

TSweepResult DrawOnTwoThreadsAlways(TDraw3D& draw, const TFunctionLimits& limits, const TSweepParams& params,
                                    const TSweepOptions& options)
{
    TSweepOptions always = options;
    always.SecondThread = TSweepOptions::TSecondThread::Always;
    return DrawSurfaceInTwoThreads(draw, limits, params, always);
}

// A panel read and its run prepared as a drawing prepares it, with the picture cleared and mapped and the
// heights measured.
struct TPreparedRun {
    TDraw3D Draw;
    TFunctionLimits Limits;
    TSweepParams Params;
    TSweepRun Run;

    TPreparedRun(const TPanelTexts& texts, const TDrawingOptions& drawing)
    {
        Draw.PrepareImage(500, 500);
        EXPECT_FALSE(ReadParameters(texts, Draw, Limits, Params));
        TSweepOptions options;
        options.Drawing = drawing;
        Run = SweepRunOf(Draw, Limits, Params, options);
        StartPicture(Draw);
        EXPECT_TRUE(PrepareSweep(Run));
        MeasureHeightsForAxes(Run);
    }
};

TEST(DrawingAxes, TheBoxIsTheGridsExtentAndItsHeights)
{
    {
        // The rows run while a cell's start is at most the upper limit: 31 cells of 4/30 from -2, the last one
        // starting at 2 and ending at 2 + 4/30.
        TPreparedRun prepared(TextsOf(TPanel{}), WithAxes());
        const TBoxExtent box = DrawnBox(prepared.Run);
        const double end = 2.0 + 4.0 / 30;
        EXPECT_EQ(box.X1, -2.0);
        EXPECT_NEAR(box.X2, end, 1e-12);
        EXPECT_EQ(box.Y1, -2.0);
        EXPECT_NEAR(box.Y2, end, 1e-12);
        EXPECT_NEAR(box.Z1, -4.0, 1e-12); // the grid passes through the origin
        EXPECT_NEAR(box.Z2, -4 * std::exp(-2 * end * end), 1e-15);
    }
    {
        // 38 cells of 4/37 from -1.3 (as the panel reads it): the 38th starts at 2.7 less the sums' rounding; and
        // 23 rows of 3.8/23 from -0.7, the next one starting just past 3.1.
        TPreparedRun prepared(TextsOf(DriftingStepsPanel), WithAxes());
        const TBoxExtent box = DrawnBox(prepared.Run);
        EXPECT_NEAR(box.X1, -1.3, 1e-9);
        EXPECT_NEAR(box.X2, -1.3 + 38 * 4.0 / 37, 1e-9);
        EXPECT_NEAR(box.Y1, -0.7, 1e-9);
        EXPECT_NEAR(box.Y2, 3.1, 1e-9);
    }
    {
        TDrawingOptions drawing = WithAxes();
        drawing.HeightSpan = THeightSpan{-10.0, 5.0};
        TPreparedRun prepared(TextsOf(TPanel{}), drawing);
        const TBoxExtent box = DrawnBox(prepared.Run);
        EXPECT_EQ(box.Z1, -10.0);
        EXPECT_EQ(box.Z2, 5.0);
    }
    {
        // With holes, heights without a value are left out; none at all gives a flat box at 0.
        TPanelTexts texts;
        texts[PanelField::Rov] = "SQRT(1-X^2-Y^2)";
        TDrawingOptions drawing = WithAxes();
        drawing.SkipUndefined = true;
        TPreparedRun holes(texts, drawing);
        const TBoxExtent box = DrawnBox(holes.Run);
        EXPECT_GE(box.Z1, 0.0);
        EXPECT_NEAR(box.Z2, 1.0, 1e-12);
        texts[PanelField::Rov] = "SQRT(-1-X^2)";
        TPreparedRun none(texts, drawing);
        const TBoxExtent flat = DrawnBox(none.Run);
        EXPECT_EQ(flat.Z1, 0.0);
        EXPECT_EQ(flat.Z2, 0.0);
    }
}

// Where the surface lies, the picture with the axes shows the surface, but for what is drawn in front of it: the
// lines and grid behind the surface never show through, and the front edges, ticks and texts lie over it.
TEST(DrawingAxes, WhatLiesBehindNeverShowsThroughTheSurface)
{
    const TPanel views[] = {
        TPanel{},
        {{{PanelField::Alfa, "120"}, {PanelField::Beta, "20"}}},
        {{{PanelField::Alfa, "250"}, {PanelField::Beta, "-25"}}},
        DispersedNoisePanel,
    };
    for (const TPanel& view : views) {
        TDrawingOptions freeView;
        freeView.FreeView = true;
        const TPanelDrawing plain = DrawPanel(view, freeView);
        const TPanelDrawing axes = DrawPanel(view, WithAxes(true));
        ASSERT_EQ(plain.Result.End, TSweepEnd::Finished);
        ASSERT_EQ(plain.GeneratorAfter, axes.GeneratorAfter); // the axes take nothing from the generator
        TPreparedRun prepared(TextsOf(view), WithAxes(true));
        const TOverlayLayout layout = PlanAxes(prepared.Run, std::nullopt);
        ASSERT_NE(layout.AxisEdges[0], -1);
        ASSERT_FALSE(layout.Behind.empty());

        TPicture front;
        front.Width = 500;
        front.Height = 500;
        front.Bytes.assign(500 * 500 * 3, 0);
        TOverlayLayout inFront = layout;
        inFront.Behind.clear();
        // What lies in front, drawn in a colour of its own onto black, marks the pixels it may change.
        for (TOverlayLine& line : inFront.InFront) line.Color = {255, 255, 255};
        for (TOverlayText& text : inFront.Texts) text.Color = {255, 255, 255};
        DrawOverlayInFront(front, inFront, ThreadTextFace());

        int32_t surface = 0, behindShown = 0, changedOutside = 0;
        const TBgr clear{ClearColor.Blue, ClearColor.Green, ClearColor.Red};
        for (int32_t y = 0; y < 500; ++y)
            for (int32_t x = 0; x < 500; ++x) {
                const bool covered = !(PixelAt(front, x, y) == TBgr{0, 0, 0});
                const bool same = PixelAt(plain.Draw.Picture, x, y) == PixelAt(axes.Draw.Picture, x, y);
                if (PixelAt(plain.Draw.Picture, x, y) == clear) {
                    changedOutside += !same;
                    continue;
                }
                ++surface;
                behindShown += !same && !covered;
            }
        EXPECT_GT(surface, 10000);
        EXPECT_EQ(behindShown, 0);
        EXPECT_GT(changedOutside, 0); // the box and its numbers are there
    }
}

TEST(DrawingAxes, OneThreadAndTwoDrawTheSameBytes)
{
    for (const TPanel& panel : {TPanel{}, DriftingStepsPanel, DispersedNoisePanel}) {
        const TPanelDrawing one = DrawPanel(panel, WithAxes(true));
        const TPanelDrawing two = DrawPanel(panel, WithAxes(true), DrawOnTwoThreadsAlways);
        EXPECT_EQ(one.Draw.Picture.Bytes, two.Draw.Picture.Bytes);
        EXPECT_EQ(one.GeneratorAfter, two.GeneratorAfter);
    }
}

// A turntable: the box and the ticks worked out once for the panel stay on every frame, while the view turns.
TEST(DrawingAxes, FramesKeepTheBoxAndTicksTheyAreGiven)
{
    TPanelTexts texts;
    TDraw3D draw;
    draw.PrepareImage(500, 500);
    TFunctionLimits limits;
    TSweepParams params;
    ASSERT_FALSE(ReadParameters(texts, draw, limits, params));
    std::string message;
    const std::optional<TAxesValues> values = AxesValuesOf(draw, limits, params, WithAxes(true), message);
    ASSERT_TRUE(values);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        ASSERT_TRUE(values->Ticks[axis]);
        EXPECT_GE(values->Ticks[axis]->Values.size(), 2u);
    }
    for (const char* alfa : {"0", "45", "90", "135", "180", "225", "270", "315"}) {
        texts[PanelField::Alfa] = alfa;
        TPreparedRun frame(texts, WithAxes(true));
        const TOverlayLayout layout = PlanAxes(frame.Run, values);
        for (std::size_t axis = 0; axis < 3; ++axis) EXPECT_EQ(layout.Ticks[axis].Values, values->Ticks[axis]->Values);
        for (const TOverlayText& text : layout.Texts)
            if (text.Kind == TOverlayTextKind::Number) {
                bool known = false;
                for (const auto& ticks : values->Ticks)
                    for (const std::string& label : ticks->Labels) known = known || label == text.Text;
                EXPECT_TRUE(known) << text.Text;
            }
    }
    // Through the drawing's own options as well: the kept values are drawn, not the frame's own.
    TAxesValues shifted = *values;
    shifted.Box.Z2 += 1.0;
    TPanelDrawing kept, own;
    for (TPanelDrawing* d : {&kept, &own}) {
        d->Draw.PrepareImage(500, 500);
        ReadParameters(TPanelTexts{}, d->Draw, limits, params);
        TSweepOptions options;
        options.Drawing = WithAxes(true);
        if (d == &kept) options.KeptAxes = shifted;
        RandomSeed = 0;
        DrawSurface(d->Draw, limits, params, options);
    }
    EXPECT_NE(kept.Draw.Picture.Bytes, own.Draw.Picture.Bytes);
}

TEST(DrawingAxes, PinnedPictures)
{
    struct TCase {
        TPanel Panel;
        bool FreeView;
        uint64_t Hash;
    };
    const TCase cases[] = {
        {TPanel{}, false, 537772113731814442u},
        {{{{PanelField::Alfa, "120"}, {PanelField::Beta, "20"}}}, true, 4068815320661562369u},
        {DispersedNoisePanel, true, 9604243685011923037u},
    };
    for (const TCase& c : cases) {
        const TPanelDrawing d = DrawPanel(c.Panel, WithAxes(c.FreeView));
        EXPECT_EQ(d.Result.End, TSweepEnd::Finished);
        EXPECT_EQ(PictureHash(d.Draw.Picture), c.Hash);
    }
}

} // namespace
