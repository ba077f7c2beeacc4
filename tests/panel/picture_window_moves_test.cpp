// The picture window as the wheel zooms it and as a drag keeps the surface inside it, and the grid of a drag.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/draw/cell_color.h"
#include "app/panel/picture_window_moves.h"
#include "app/panel/read_parameters.h"
#include "tests/picture_probe.h"

namespace {

// AcrossX runs from 0 at the left edge to 1 at the right, DownY from 0 at the top to 1 at the
// bottom. The window is 6.5 wide and 6.5 high, hence that number below.
TEST(Zoom, KeepsThePointUnderTheCursorAndScalesByANotch)
{
    const TPictureWindow window{-3.5, 3, -4, 2.5};
    struct TCase {
        double AcrossX, DownY;
        int Notches;
    };
    for (const TCase& c : {TCase{0.5, 0.5, 1}, TCase{0, 0, 1}, TCase{1, 1, -1}, TCase{0.2, 0.7, 3}, TCase{0.9, 0.1, -2},
                           TCase{0.3, 0.3, 0}}) {
        SCOPED_TRACE(testing::Message() << c.AcrossX << " " << c.DownY << " " << c.Notches);
        const TPictureWindow zoomed = ZoomedWindow(window, c.AcrossX, c.DownY, c.Notches);
        // Notches multiply, so three of them scale by the cube of ZoomPerNotch, negative ones undo
        // positive ones, and zero leaves the window as it is.
        const double scale = std::pow(ZoomPerNotch, c.Notches);
        EXPECT_NEAR(zoomed.X2 - zoomed.X1, 6.5 * scale, 1e-12);
        EXPECT_NEAR(zoomed.Y2 - zoomed.Y1, 6.5 * scale, 1e-12);
        // The plane's point under the cursor, before and after.
        EXPECT_NEAR(zoomed.X1 + (zoomed.X2 - zoomed.X1) * c.AcrossX, window.X1 + 6.5 * c.AcrossX, 1e-12);
        // Plane y grows upwards while DownY grows downwards, so the point is measured from Y2: a
        // DownY of 0.7 is 2.5 - 4.55 = -2.05 before and after.
        EXPECT_NEAR(zoomed.Y2 - (zoomed.Y2 - zoomed.Y1) * c.DownY, window.Y2 - 6.5 * c.DownY, 1e-12);
    }
}

TEST(Zoom, EdgesShowTheDigitsOfATenThousandthOfTheWidth)
{
    struct TCase {
        double Edge, Width;
        const char* Text;
    };
    // For a width of 15.6 a ten-thousandth is 0.00156, so three decimals are kept: -7.812. Digits
    // before the point stay even when the width is 1e6, a tiny negative edge gives 0 without a
    // sign, and a width of 0 keeps the number whole.
    for (const TCase& c : {TCase{-3.5, 6.5, "-3.5"}, TCase{2.25, 6.5, "2.25"}, TCase{-7.81237, 15.6, "-7.812"},
                           TCase{0.000123456789012, 1e-6, "0.0001234568"}, TCase{1234567.4, 1e6, "1234567"},
                           TCase{-0.00001, 6.5, "0"}, TCase{3.14159, 0, "3.14159"}})
        EXPECT_EQ(WindowEdgeText(c.Edge, c.Width), c.Text) << c.Edge << " " << c.Width;
}

TEST(DragGrid, KeepsSmallGridsAndShrinksLargeOnesInProportion)
{
    struct TCase {
        TGridSize Segments;
        int64_t Cells;
        TGridSize Drawn;
    };
    // Both sides shrink by the square root of the ratio: 1000 x 10 is four times 2500 cells, so
    // each is halved to 500 x 5. A side of 1 cannot shrink, so the other takes the whole cut, and
    // a grid with a side of 0 has no cells and stays.
    for (const TCase& c :
         {TCase{{30, 30}, 2500, {30, 30}}, TCase{{50, 50}, 2500, {50, 50}}, TCase{{300, 300}, 2500, {50, 50}},
          TCase{{1000, 10}, 2500, {500, 5}}, TCase{{1, 1000000}, 2500, {1, 2500}},
          TCase{{100000, 100000}, 2500, {50, 50}}, TCase{{0, 300}, 2500, {0, 300}}}) {
        const TGridSize drawn = PreviewGrid(c.Segments, c.Cells);
        EXPECT_EQ(drawn.SegmX, c.Drawn.SegmX) << c.Segments.SegmX << " x " << c.Segments.SegmY;
        EXPECT_EQ(drawn.SegmY, c.Drawn.SegmY) << c.Segments.SegmX << " x " << c.Segments.SegmY;
        // The product is taken in 64 bits because 100000 x 100000 does not fit in 32.
        if (int64_t{c.Segments.SegmX} * c.Segments.SegmY > c.Cells)
            EXPECT_LE(int64_t{drawn.SegmX} * drawn.SegmY, c.Cells);
    }
}

TEST(DragGrid, FollowsWhatTheLastPictureCost)
{
    struct TCase {
        int64_t Cells, CellsDrawn;
        double Seconds;
        int64_t Adapted;
    };
    // The budget moves halfway towards the cells that would take 0.030 s. At 0.070 s for 2500 that
    // is 1071, and halfway gives 1785. From 200000 the goal is held at 250000, giving 225000. A
    // time of zero, or a picture with far fewer cells than the budget, changes nothing.
    for (const TCase& c :
         {TCase{2500, 2500, 0.070, 1785}, TCase{2500, 2500, 0.0175, 3392}, TCase{2500, 2500, 0.030, 2500},
          TCase{2500, 50, 1.0, 2500}, TCase{2500, 2500, 0, 2500}, TCase{500, 2500, 10.0, LeastDragCells},
          TCase{200000, 200000, 0.001, 225000}, TCase{MostDragCells, 250000, 0.001, MostDragCells}})
        EXPECT_EQ(AdaptedDragCells(c.Cells, c.CellsDrawn, c.Seconds), c.Adapted)
            << c.Cells << " " << c.CellsDrawn << " " << c.Seconds;
}

// Drawn through the sphere's window, which is one for all angles, the surface leaves the picture's edge clear.
TEST(SphereWindow, HoldsTheSurfaceFromEveryAngleWithOneSize)
{
    const TBgr clear{ClearColor.Blue, ClearColor.Green, ClearColor.Red};
    for (const char* formula : {"x*y", "sin(x)+cos(y)", "2-x"}) {
        SCOPED_TRACE(formula);
        TPanelTexts texts;
        texts[PanelField::Rov] = formula;
        texts[PanelField::D] = "12";
        texts[PanelField::SegmX] = "12";
        texts[PanelField::SegmY] = "12";
        const std::optional<TPictureWindow> sphere = SphereWindow(texts);
        ASSERT_TRUE(sphere);
        const double width = sphere->X2 - sphere->X1;
        // The window goes through the panel's texts, rounded as WindowEdgeText rounds it, so the
        // test covers the loss of digits too.
        texts[PanelField::X1] = WindowEdgeText(sphere->X1, width);
        texts[PanelField::X2] = WindowEdgeText(sphere->X2, width);
        texts[PanelField::Y1] = WindowEdgeText(sphere->Y1, width);
        texts[PanelField::Y2] = WindowEdgeText(sphere->Y2, width);
        bool nearEdge = false; // some angle brings the surface close to the edge: the window is not loose
        for (int alfa = 0; alfa < 360; alfa += 30)
            for (int beta : {-80, -45, -10, 0, 10, 30, 60, 89}) {
                texts[PanelField::Alfa] = std::to_string(alfa);
                texts[PanelField::Beta] = std::to_string(beta);
                const std::optional<TPictureWindow> again = SphereWindow(texts);
                ASSERT_TRUE(again);
                // Compared exactly: the angles, and the window texts just written, must not
                // influence the sphere's window.
                EXPECT_EQ(again->X2, sphere->X2);

                TDraw3D draw;
                draw.PrepareImage(200, 200);
                TFunctionLimits limits;
                TSweepParams params;
                ASSERT_FALSE(ReadParameters(texts, draw, limits, params));
                TSweepOptions options;
                options.Drawing.FreeView = true;
                ASSERT_EQ(DrawSurface(draw, limits, params, options).End, TSweepEnd::Finished);
                int edge = 0, ring = 0;
                // The outermost rows and columns. Corners are counted twice, which does no harm as
                // the count must be 0.
                for (int32_t i = 0; i < 200; ++i)
                    for (const auto& [x, y] : {std::pair{i, 0}, std::pair{i, 199}, std::pair{0, i}, std::pair{199, i}})
                        edge += !(PixelAt(draw.Picture, x, y) == clear);
                // A square 30 pixels inside the edge. The surface has to touch it from at least
                // one angle for each formula, or the window would be needlessly wide.
                for (int32_t i = 30; i < 170; ++i)
                    for (const auto& [x, y] :
                         {std::pair{i, 30}, std::pair{i, 169}, std::pair{30, i}, std::pair{169, i}})
                        ring += !(PixelAt(draw.Picture, x, y) == clear);
                EXPECT_EQ(edge, 0) << alfa << " " << beta;
                nearEdge = nearEdge || ring > 0;
            }
        EXPECT_TRUE(nearEdge);
    }
}

TEST(SphereWindow, NoneWhenTheEyeIsInsideOrTheTextsDoNotRead)
{
    // A distance of 2 puts the eye inside the sphere, and x is not a number. The formula x+*y does
    // not compile; ln(-1-x*x) does, but its argument is at most -1, so it has no real value
    // anywhere.
    const std::pair<PanelField, const char*> cases[] = {
        {PanelField::D, "2"}, {PanelField::D, "x"}, {PanelField::Rov, "x+*y"}, {PanelField::Rov, "ln(-1-x*x)"}};
    for (const auto& [field, text] : cases) {
        TPanelTexts texts;
        texts[field] = text;
        EXPECT_EQ(SphereWindow(texts), std::nullopt) << text;
    }
}

} // namespace
