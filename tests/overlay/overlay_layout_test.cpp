#include "app/overlay/overlay_layout.h"

#include <array>
#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

#include "app/overlay/colour_bar.h"
#include "app/overlay/overlay_draw.h"
#include "tests/overlay/overlay_probe.h"
#include "tests/overlay/view_maker.h"

namespace {

// A pixel that the overlay sets to exactly this colour looks untouched to the comparison with the
// blank picture.
constexpr TColorRGB Paper{255, 255, 230};

// Red equals the index and green runs against it, so the red of a bar row tells which palette
// entry it came from.
std::array<TColorRGB, 256> Ramp()
{
    std::array<TColorRGB, 256> colors;
    for (int i = 0; i < 256; ++i)
        colors[static_cast<std::size_t>(i)] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 128};
    return colors;
}
const std::array<TColorRGB, 256> RampColors = Ramp();

TPicture Blank(int32_t w, int32_t h)
{
    TPicture picture;
    PreparePicture(picture, w, h);
    ClearPicture(picture, Paper.Red, Paper.Green, Paper.Blue);
    return picture;
}

// Palette, title and ticks stay at their defaults, so a test gets only the parts it adds itself.
TOverlayInput InputFor(const TBoxExtent& box, const TOverlayView& view, int32_t w, int32_t h)
{
    TOverlayInput input;
    input.Width = w;
    input.Height = h;
    input.Box = box;
    input.View = view;
    return input;
}

TEST(OverlayLayout, NumberSizes)
{
    // The size follows the smaller side, and the cases fit 0.023 of it: 500 gives 11.5 and so 12,
    // and 4096 gives 94.2 and so 94, however wide the picture is.
    EXPECT_EQ(NumberPixelSize(500, 500), 12);
    EXPECT_EQ(NumberPixelSize(2000, 2000), 46);
    EXPECT_EQ(NumberPixelSize(2000, 300), 8); // 6.9 rounds to 7, at least 8
    EXPECT_EQ(NumberPixelSize(1, 1), 8);
    EXPECT_EQ(NumberPixelSize(16384, 4096), 94);
}

TEST(PixelBox, Relations)
{
    // Right and Bottom are the first column and row outside a box. So a and b share just the pixel
    // 9,9, while c starts where a ends. The last box has no width and overlaps nothing, though it
    // lies inside a.
    const TPixelBox a{0, 0, 10, 10}, b{9, 9, 20, 20}, c{10, 0, 20, 10}, empty{5, 5, 5, 9};
    EXPECT_TRUE(Overlap(a, b));
    EXPECT_FALSE(Overlap(a, c)); // touching sides share no pixel
    EXPECT_FALSE(Overlap(a, empty));
    const TPixelBox u = Unite(a, c);
    EXPECT_EQ(u.Left, 0);
    EXPECT_EQ(u.Right, 20);
    EXPECT_EQ(Unite(empty, a).Right, 10);
    // With a margin of 2 in a picture of 100 by 50, a box may reach from 2,2 to 98,48 and no
    // further. Moving one side by a single pixel fails, and an empty box passes even where the
    // margins leave no room.
    EXPECT_TRUE(ClearOfEdges({2, 2, 98, 48}, 100, 50, 2));
    EXPECT_FALSE(ClearOfEdges({2, 1, 98, 48}, 100, 50, 2));
    EXPECT_FALSE(ClearOfEdges({2, 2, 99, 48}, 100, 50, 2));
    EXPECT_TRUE(ClearOfEdges(empty, 1, 1, 2));
}

TEST(OverlayLayout, BarRows)
{
    // The first row has the high end of the palette. With four rows, entry 192 comes first and
    // entry 0 last, so entry 255 is not reached; with 256 rows each entry is used once.
    const auto rows = BarRowColors(RampColors, 4);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].Red, 192); // (3 * 256) / 4
    EXPECT_EQ(rows[3].Red, 0);
    const auto tall = BarRowColors(RampColors, 256);
    for (int r = 0; r < 256; ++r) EXPECT_EQ(tall[static_cast<std::size_t>(r)].Red, 255 - r);
}

// The bytes of a small overlay (box, grid, axes, bar, title) on a blank picture, pinned.
TEST(OverlayLayout, PinnedSmallOverlay)
{
    // The z range is that of the function in the title over this square: -4 in the middle and -4 *
    // exp(-8), about -0.00134, at the corners.
    const TBoxExtent box{-2, 2, -2, 2, -4, -0.0013418505116100474};
    TOverlayInput input = InputFor(box, MakeView(20, 30, 7, box, 240, 180), 240, 180);
    input.Palette = RampColors;
    input.Title = "f(x,y) = -4*exp(-x^2-y^2)";
    TTextFace face;
    const TOverlayLayout layout = LayOutOverlay(input, face);
    TPicture picture = Blank(240, 180);
    DrawOverlayBehind(picture, layout);
    DrawOverlayInFront(picture, layout, face);
    // A change in the layout, the text or the drawing that alters the picture shows up here, so
    // put in a new number only when the new look is intended.
    EXPECT_EQ(PictureHash(picture), 8508832801485711689u);
}

// Drawn over a surface that fills the picture, the title, the numbers and the colour bar stand on the paper: no
// pixel of the surface is left within a text's ink or the bar with its numbers.
TEST(OverlayLayout, TextsAndTheBarStandOnThePaperOverASurface)
{
    const TBoxExtent box{-2, 2, -2, 2, -4, 1};
    TOverlayInput input = InputFor(box, MakeView(20, 30, 7, box, 240, 180), 240, 180);
    input.Palette = RampColors;
    input.Title = "z = x*y";
    TTextFace face;
    const TOverlayLayout layout = LayOutOverlay(input, face);
    constexpr TColorRGB Surface{200, 0, 40};
    TPicture picture;
    PreparePicture(picture, 240, 180);
    ClearPicture(picture, Surface.Red, Surface.Green, Surface.Blue);
    DrawOverlayInFront(picture, layout, face);
    ASSERT_TRUE(layout.ColourBar);
    ASSERT_FALSE(layout.Texts.empty());
    std::vector<TPixelBox> covered{layout.ColourBar->Bar};
    for (const TOverlayText& text : layout.Texts) covered.push_back(text.Ink);
    for (const TPixelBox& area : covered)
        for (int32_t y = std::max(area.Top, 0); y < std::min(area.Bottom, 180); ++y)
            for (int32_t x = std::max(area.Left, 0); x < std::min(area.Right, 240); ++x) {
                const uint8_t* p = picture.Row(y) + 3 * x;
                EXPECT_FALSE(p[0] == Surface.Blue && p[1] == Surface.Green && p[2] == Surface.Red) << x << "," << y;
            }
}

// Summed over all the views, because a single view may rightly leave an axis with fewer than two
// numbers.
struct TViewStats {
    int Views = 0;
    int AxesWithTwoNumbers = 0;
};

// On many random views, boxes and sizes: no text overlaps another, no axis text comes near the box, every pixel
// the overlay sets lies in its bounds, and the bounds hold nothing but what it draws.
TEST(OverlayLayout, RandomViewsKeepTextsApart)
{
    TTestRandom random;
    TTextFace face;
    TViewStats stats;
    for (int i = 0; i < 200; ++i) {
        // The exponent is random, not the size, so small boxes come up as often as large ones. The
        // height has its own scale, which makes very flat and very tall boxes too, and its extent
        // may come down to nothing.
        const double sx = std::pow(10.0, random.Between(-3, 4));
        const double sz = std::pow(10.0, random.Between(-3, 6));
        const double x1 = random.Between(-1, 1) * sx, y1 = random.Between(-1, 1) * sx, z1 = random.Between(-1, 1) * sz;
        const TBoxExtent box{x1, x1 + sx * random.Between(0.2, 2), y1, y1 + sx * random.Between(0.2, 2),
                             z1, z1 + sz * random.Between(0, 2)};
        const double largest = i % 10 == 0 ? 2200 : 900; // some with lines wider than a pixel
        const int32_t w = static_cast<int32_t>(random.Between(120, largest));
        const int32_t h = static_cast<int32_t>(random.Between(120, largest));
        // The eye far enough out for the box to be in front of it.
        const double reach = std::max(sx * 4, sz * 2);
        const TOverlayView view = MakeView(random.Between(0, 360), random.Between(-85, 85),
                                           reach * random.Between(3, 12), box, w, h, random.Between(0.3, 0.9));
        TOverlayInput input = InputFor(box, view, w, h);
        // The two remainders together give every mix of bar and title within six views: view 0 has
        // neither, 1 both, 2 only the title and 3 only the bar.
        if (i % 2) input.Palette = RampColors;
        if (i % 3) input.Title = "z = sin(x) * cos(y) / 3";
        const TOverlayLayout layout = LayOutOverlay(input, face);
        const TBoxOnPicture onPicture = ProjectBox(box, view);
        // The hull is used below, so the loop must not go on with a box that has no image.
        ASSERT_TRUE(onPicture.Valid) << i;
        ++stats.Views;

        for (std::size_t a = 0; a < layout.Texts.size(); ++a) {
            const TOverlayText& text = layout.Texts[a];
            for (std::size_t b = a + 1; b < layout.Texts.size(); ++b)
                EXPECT_FALSE(Overlap(text.Ink, layout.Texts[b].Ink))
                    << i << ": '" << text.Text << "' and '" << layout.Texts[b].Text << "'";
            // Only the numbers and names of the axes must keep off the box; other kinds of text
            // are held just to not overlapping each other.
            if (text.Kind == TOverlayTextKind::Number || text.Kind == TOverlayTextKind::AxisName) {
                EXPECT_FALSE(
                    RectMeetsPolygon(text.Ink.Left, text.Ink.Top, text.Ink.Right, text.Ink.Bottom, onPicture.Hull))
                    << i << ": '" << text.Text << "' on the box";
            }
        }
        // Counts the number texts that were really placed and match a label of the axis, so a
        // label that was chosen but not placed adds nothing.
        std::array<int, 3> numbers{};
        for (int32_t axis = 0; axis < 3; ++axis)
            for (const TOverlayText& text : layout.Texts)
                for (const std::string& label : layout.Ticks[static_cast<std::size_t>(axis)].Labels)
                    numbers[static_cast<std::size_t>(axis)] +=
                        text.Kind == TOverlayTextKind::Number && text.Text == label;
        for (const int n : numbers) stats.AxesWithTwoNumbers += n >= 2;

        TPicture picture = Blank(w, h);
        // The copy has to be taken before drawing, as the overlay's own pixels are found by
        // comparing with it.
        const TPicture before = picture;
        DrawOverlayBehind(picture, layout);
        DrawOverlayInFront(picture, layout, face);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                if (!SamePixel(picture, x, y, before, x, y)) {
                    // Right and Bottom are outside the bounds, as for every pixel box. This is an
                    // assertion, so the first stray pixel ends the test instead of reporting
                    // thousands.
                    ASSERT_TRUE(x >= layout.Bounds.Left && x < layout.Bounds.Right && y >= layout.Bounds.Top &&
                                y < layout.Bounds.Bottom)
                        << i << ": pixel " << x << "," << y << " outside the bounds";
                }
    }
    // Most axes keep at least two numbers (an axis seen end on, or crowded at a corner, may keep fewer).
    EXPECT_GE(stats.AxesWithTwoNumbers, stats.Views * 3 * 8 / 10);
    // The 200 views have 600 axes, and the check above asks for 480 of them. The printed count
    // shows how far the layout is from that floor.
    std::printf("axes with two numbers or more: %d of %d\n", stats.AxesWithTwoNumbers, 3 * stats.Views);
}

// A title too wide for the picture is made smaller, then cut short with an ellipsis; it stays within the margins.
TEST(OverlayLayout, LongTitlesFit)
{
    const TBoxExtent box{0, 1, 0, 1, 0, 1};
    TTextFace face;
    // The first two titles fit at full size and the third may need smaller letters. The last two
    // are too long even at 8 px and have to be cut. The last also starts and ends with letters of
    // two bytes in UTF-8, so its length in bytes is not its number of letters.
    const std::vector<std::string> titles{"z = x", "f(x,y) = sin(x) * cos(y)",
                                          "f(x,y) = sin(x*y) + cos(x/y) - x^2*y^2 \u00B1 abs(x)", std::string(300, 'w'),
                                          "\u010D\u0159\u017E" + std::string(200, 'm') + "\u00E9\u00E9"};
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const std::string& title = titles[i];
        TOverlayInput input = InputFor(box, MakeView(30, 25, 6, box, 300, 300), 300, 300);
        input.Title = title;
        const TOverlayLayout layout = LayOutOverlay(input, face);
        ASSERT_FALSE(layout.Texts.empty());
        // The title has to be the first text of the layout; the assertion on its kind guards the
        // checks that follow.
        const TOverlayText& text = layout.Texts.front();
        ASSERT_EQ(text.Kind, TOverlayTextKind::Title);
        EXPECT_GE(text.Ink.Left, 4) << title; // the margin of 8 px numbers
        // The picture is 300 wide, so the same margin of 4 on the right ends at 296.
        EXPECT_LE(text.Ink.Right, 296) << title;
        EXPECT_EQ(text.Ink.Top, 4) << title;
        if (i < 3) {
            EXPECT_EQ(text.Text, title); // smaller at most
        } else {
            // The ellipsis is one character but three bytes in UTF-8, hence the last three bytes.
            EXPECT_EQ(text.Text.substr(text.Text.size() - 3), "\u2026");
            EXPECT_EQ(text.PixelSize, 8); // the numbers' size before cutting
        }
        if (i < 2) {
            EXPECT_EQ(text.PixelSize, 10); // 5/4 of the numbers' 8 px when it fits
        }
    }
}

// Ticks given for frames that must keep them are kept, whatever the room.
TEST(OverlayLayout, GivenTicksStay)
{
    const TBoxExtent box{0, 1, 0, 1, 0, 1};
    TOverlayInput input = InputFor(box, MakeView(30, 25, 6, box, 300, 300), 300, 300);
    // Only the third axis gets ticks. The first has the same range of 0 to 1 but is left to the
    // layout, and its more than three labels show that the given ticks apply to their own axis
    // alone.
    input.Ticks[2] = ChooseTicks(0, 1, 3);
    TTextFace face;
    const TOverlayLayout layout = LayOutOverlay(input, face);
    EXPECT_EQ(layout.Ticks[2].Labels, (std::vector<std::string>{"0", "0.5", "1"}));
    EXPECT_GT(layout.Ticks[0].Labels.size(), 3u);
}

TEST(OverlayLayout, NoBoxBehindTheEye)
{
    const TBoxExtent box{-1, 1, -1, 1, -1, 1};
    // The view is made for the small box, but the input below has a box that reaches up to z = 50,
    // past the eye, so it has no image as a whole.
    TOverlayView view = MakeView(20, 30, 7, box, 300, 300);
    const TBoxExtent tall{-1, 1, -1, 1, -1, 50};
    TOverlayInput input = InputFor(tall, view, 300, 300);
    input.Palette = RampColors;
    TTextFace face;
    const TOverlayLayout layout = LayOutOverlay(input, face);
    EXPECT_TRUE(layout.Behind.empty());
    // An edge of -1 means that the axis has none, so test for it before using the value as an
    // index. The colour bar does not depend on the box and is still placed.
    EXPECT_EQ(layout.AxisEdges[0], -1);
    EXPECT_TRUE(layout.ColourBar.has_value());
}

} // namespace
