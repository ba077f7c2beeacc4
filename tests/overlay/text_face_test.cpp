#include "app/overlay/text_face.h"

#include <string>

#include <gtest/gtest.h>

#include "app/overlay/embedded_font.h"
#include "tests/overlay/overlay_probe.h"

namespace {

constexpr TColorRGB Paper{255, 255, 230};
constexpr TColorRGB Ink{0, 0, 0};

TPicture Blank(int32_t w, int32_t h)
{
    TPicture picture;
    PreparePicture(picture, w, h);
    ClearPicture(picture, Paper.Red, Paper.Green, Paper.Blue);
    return picture;
}

TEST(TextFace, BuiltInFontIsDejaVuSans)
{
    const auto font = EmbeddedFontBytes();
    ASSERT_EQ(font.size(), 759720u);
    EXPECT_EQ(font[0], 0x00);
    EXPECT_EQ(font[1], 0x01); // TrueType's version 1.0
}

TEST(TextFace, BlendRule)
{
    EXPECT_EQ(BlendChannel(0, 255, 255), 255);
    EXPECT_EQ(BlendChannel(255, 0, 0), 255);
    EXPECT_EQ(BlendChannel(255, 0, 255), 0);
    EXPECT_EQ(BlendChannel(100, 200, 128), 150); // (100 * 127 + 200 * 128 + 127) / 255 = 150.7
    EXPECT_EQ(BlendChannel(0, 255, 1), 1);       // (255 + 127) / 255
    EXPECT_EQ(BlendChannel(230, 0, 128), 115);   // (230 * 127 + 127) / 255 = 115.0
}

// The bytes of a small rendering, pinned: FreeType unhinted with the built-in font gives them on every machine.
TEST(TextFace, PinnedRendering)
{
    TTextFace face;
    TPicture picture = Blank(61, 18); // a row of 183 bytes padded to 184
    DrawText(picture, face, "-1.5 xyz \u00D710\u2076", 12, 1, 13, Ink);
    EXPECT_EQ(PictureHash(picture), 3034863125389980648u);
}

TEST(TextFace, EmptyTextHasNoInk)
{
    TTextFace face;
    const TTextMeasure measure = MeasureText(face, "", 12);
    EXPECT_EQ(measure.Advance, 0);
    EXPECT_TRUE(IsEmpty(measure.Ink));
    EXPECT_TRUE(IsEmpty(MeasureText(face, "   ", 12).Ink));
    EXPECT_GT(MeasureText(face, "   ", 12).Advance, 0);
}

// Every pixel a text changes lies in its measured ink, at every size and for odd texts (invalid UTF-8 included).
TEST(TextFace, DrawingStaysInTheMeasuredInk)
{
    TTextFace face;
    const std::string texts[] = {"0", "-0.25", "x", "z \u00D710\u207B\u00B3", "f(x,y) = sin(x)*y^2", "g\xFF\xC3"};
    for (const int32_t size : {8, 11, 12, 17, 46}) {
        for (const std::string& text : texts) {
            TPicture picture = Blank(40 * size, 3 * size);
            const TPicture before = picture;
            const int32_t x = 3, baseline = 2 * size;
            DrawText(picture, face, text, size, x, baseline, Ink);
            const TPixelBox ink = Shifted(MeasureText(face, text, size).Ink, x, baseline);
            bool changed = false;
            for (int32_t py = 0; py < picture.Height; ++py)
                for (int32_t px = 0; px < picture.Width; ++px) {
                    if (SamePixel(picture, px, py, before, px, py)) continue;
                    changed = true;
                    EXPECT_TRUE(px >= ink.Left && px < ink.Right && py >= ink.Top && py < ink.Bottom)
                        << text << " at " << size << " px: pixel " << px << "," << py;
                }
            EXPECT_TRUE(changed) << text << " at " << size;
        }
    }
}

// A text cut by the picture's edges sets exactly the pixels a larger picture gets there, and nothing else.
TEST(TextFace, ClippedAtEveryEdge)
{
    TTextFace face;
    const std::string text = "-12.5 Wg";
    const int32_t size = 14;
    const int32_t margin = 40;
    const int32_t w = 37, h = 9; // a row of 111 bytes padded to 112
    for (const auto& [x, baseline] : {std::pair{-20, 5}, {25, 5}, {2, 20}, {-10, 2}, {3, 9}}) {
        TPicture small = Blank(w, h);
        small.Bytes[111] = 0x5A; // padding that must stay
        TPicture large = Blank(w + 2 * margin, h + 2 * margin);
        DrawText(small, face, text, size, x, baseline, Ink);
        DrawText(large, face, text, size, x + margin, baseline + margin, Ink);
        EXPECT_EQ(small.Bytes[111], 0x5A);
        for (int32_t py = 0; py < h; ++py)
            for (int32_t px = 0; px < w; ++px)
                EXPECT_TRUE(SamePixel(small, px, py, large, px + margin, py + margin)) << x << "," << baseline;
    }
}

// The cache gives what a fresh rendering gives.
TEST(TextFace, SameBytesFromTheCache)
{
    TTextFace warm;
    TPicture first = Blank(120, 20);
    TPicture second = Blank(120, 20);
    DrawText(first, warm, "0.125 -3", 12, 2, 14, Ink);
    DrawText(second, warm, "0.125 -3", 12, 2, 14, Ink);
    TTextFace cold;
    TPicture third = Blank(120, 20);
    DrawText(third, cold, "0.125 -3", 12, 2, 14, Ink);
    EXPECT_EQ(first.Bytes, second.Bytes);
    EXPECT_EQ(first.Bytes, third.Bytes);
}

TEST(TextFace, AdvanceGrowsWithTheText)
{
    TTextFace face;
    EXPECT_LT(MeasureText(face, "1", 12).Advance, MeasureText(face, "11", 12).Advance);
    EXPECT_LT(MeasureText(face, "11", 12).Advance, MeasureText(face, "11", 24).Advance);
    // DejaVu Sans digits are 0.636 em wide: 12 px gives 7.63 px a digit.
    EXPECT_EQ(MeasureText(face, "0000", 12).Advance, 31);
}

} // namespace
