/*
 * Checks the triangle fill and its noise, first on small cases with known pixels and then against
 * a plain reference fill. A triangle wholly inside the picture gets its outline in the marker
 * colour, and each row is then filled between the outermost marker pixels within the triangle's
 * box. Each filled pixel takes one random number, or three when the noise is dispersed over the
 * channels. The generator's state is therefore part of the result: tests set RandomSeed before a
 * fill and compare it afterwards, which reveals a wrong pixel count even where the colours agree.
 */
#include <algorithm>
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "raster/noise.h"
#include "raster/random.h"
#include "raster/rasterizer.h"
#include "tests/picture_probe.h"

namespace {

constexpr TBgr Background{0, 0, 0};
// The outline colour. The fill cannot tell its own outline from pixels that already had this
// colour, and several tests below depend on that.
constexpr TBgr Marker{254, 254, 254};

// Steps the generator without touching RandomSeed, giving the state expected after a known count
// of random numbers.
uint32_t StateAfter(uint32_t state, int calls)
{
    for (int i = 0; i < calls; ++i) state = NextRandomState(state);
    return state;
}

class FillTriangleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // RandomSeed is shared by the whole program, so a value left by an earlier test would
        // change the noise here.
        RandomSeed = 0;
        PreparePicture(picture, 16, 10);
        ClearPicture(picture, 0, 0, 0);
    }
    TPicture picture;
};

TEST(NoiseAmplitude, IsTheIntegerPartOfRoughTimes255Over100KeptInEightBits)
{
    struct TCase {
        uint8_t Rough, Amplitude;
    };
    // The whole part is kept modulo 256, so the amplitude falls back past 100: 101 gives 257.55,
    // then 257, then 1; 201 gives 512.55, then 512, then 0; 255 gives 650.25, then 650 - 512 =
    // 138.
    const TCase cases[] = {{0, 0},     {1, 2},   {10, 25},   {20, 51},   {50, 127}, {99, 252},
                           {100, 255}, {101, 1}, {150, 126}, {200, 254}, {201, 0},  {255, 138}};
    for (const TCase& c : cases) EXPECT_EQ(NoiseAmplitude(c.Rough), c.Amplitude) << int(c.Rough);
    // The same as Rough * 2.55 in extended precision for every byte (a product of doubles gives 254 for 100).
    for (int rough = 0; rough <= 255; ++rough) {
        const auto extended = static_cast<int>(std::trunc(static_cast<long double>(rough) * 2.55L)) % 256;
        EXPECT_EQ(NoiseAmplitude(static_cast<uint8_t>(rough)), extended) << rough;
    }
}

TEST_F(FillTriangleTest, FillsEachRowBetweenItsOutermostOutlinePixels)
{
    struct TCase {
        bool Disp;
        int Calls;
    };
    // Ties in the outline shape the rows: the edge from (0, 4) to (4, 2) passes x = 3 at 2.5 and
    // stays in row 3, so that row ends at 3 and not at 2. The rows hold 2 + 4 + 5 + 4 + 2 = 17
    // pixels.
    const TPixelList expected = Sorted({{0, 0},
                                        {1, 0},
                                        {0, 1},
                                        {1, 1},
                                        {2, 1},
                                        {3, 1},
                                        {0, 2},
                                        {1, 2},
                                        {2, 2},
                                        {3, 2},
                                        {4, 2},
                                        {0, 3},
                                        {1, 3},
                                        {2, 3},
                                        {3, 3},
                                        {0, 4},
                                        {1, 4}});
    // 17 pixels take 17 numbers, or 3 x 17 = 51 with dispersion. Roughness 20 moves a channel by
    // at most 25.5, so 100 never falls to the background's 0.
    for (const TCase& c : {TCase{false, 17}, TCase{true, 51}}) {
        ClearPicture(picture, 0, 0, 0);
        RandomSeed = 0;
        FillTriangle(picture, RandomSeed, {0, 0}, {4, 2}, {0, 4}, 100, 100, 100, 20, c.Disp);
        EXPECT_EQ(PixelsNotOf(picture, Background), expected);
        EXPECT_EQ(RandomSeed, StateAfter(0, c.Calls)) << c.Disp;
    }
}

TEST_F(FillTriangleTest, FirstPixelAfterTheProgramStart)
{
    struct TCase {
        bool Disp;
        TBgr Bytes;
    };
    // Offsets 25.499999988125637, then 23.899623084347695 and -18.413471828447655 with dispersion.
    for (const TCase& c : {TCase{false, {255, 255, 168}}, TCase{true, {236, 255, 168}}}) {
        // Both cases must start from the same state. One offset for all gives red 143 + 25.49 =
        // 168, while green and blue stop at 255. With dispersion red takes the first offset, green
        // the second, 258.9 held at 255, and blue the third, 255 - 18.41 = 236.59, cut to 236.
        RandomSeed = 0;
        FillTriangle(picture, RandomSeed, {3, 2}, {3, 2}, {3, 2}, 143, 235, 255, 20, c.Disp);
        EXPECT_EQ(PixelAt(picture, 3, 2), c.Bytes) << c.Disp;
        EXPECT_EQ(PixelsNotOf(picture, Background).size(), 1u);
    }
}

TEST_F(FillTriangleTest, AMarkerPixelInsideTheBoxWidensItsRow)
{
    // The pixel (4, 1) is outside the triangle but inside its box. Row 1 normally ends at x = 3;
    // the marker there stretches it to 4, making 18 pixels instead of 17.
    DrawLine(picture, {4, 1}, {4, 1}, 254, 254, 254);
    FillTriangle(picture, RandomSeed, {0, 0}, {4, 2}, {0, 4}, 100, 100, 100, 0, false);
    const TBgr flat{100, 100, 100};
    for (int32_t x = 0; x <= 4; ++x) EXPECT_EQ(PixelAt(picture, x, 1), flat) << x;
    EXPECT_EQ(PixelsNotOf(picture, Background).size(), 18u);
}

TEST_F(FillTriangleTest, TrianglesNotWhollyInsideAreDroppedWithoutDrawingNumbers)
{
    // Column 16 and row 10 are the first ones outside a 16 x 10 picture; the negative ones fall
    // off the other sides.
    const TPixelPoint outside[] = {{16, 3}, {3, 10}, {-1, 3}, {3, -1}};
    for (TPixelPoint p : outside) {
        RandomSeed = 77;
        FillTriangle(picture, RandomSeed, {1, 1}, p, {5, 5}, 100, 100, 100, 20, true);
        EXPECT_TRUE(PixelsNotOf(picture, Background).empty()) << p.X << "," << p.Y;
        // An unchanged state shows that the triangle was dropped before its first random number,
        // so a skipped triangle does not alter the noise of the next one.
        EXPECT_EQ(RandomSeed, 77u);
    }
}

TEST_F(FillTriangleTest, ZeroAmplitudeStillDrawsNumbers)
{
    // 0 and 201 both give amplitude 0, the second by wrapping, so colours come out exact. The
    // numbers must still be taken: skipping them would shift the noise of whatever is drawn next.
    for (uint8_t rough : {0, 201}) {
        for (bool disp : {false, true}) {
            ClearPicture(picture, 0, 0, 0);
            RandomSeed = 0;
            FillTriangle(picture, RandomSeed, {2, 1}, {6, 1}, {6, 5}, 143, 235, 255, rough, disp);
            const TPixelList filled = PixelsNotOf(picture, Background);
            // Rows 1 to 5 hold 5 + 4 + 3 + 2 + 1 = 15 pixels.
            ASSERT_EQ(filled.size(), 15u);
            for (auto [x, y] : filled) EXPECT_EQ(PixelAt(picture, x, y), (TBgr{255, 235, 143}));
            EXPECT_EQ(RandomSeed, StateAfter(0, disp ? 45 : 15));
        }
    }
}

TEST_F(FillTriangleTest, DegenerateTrianglesFillTheirPoints)
{
    FillTriangle(picture, RandomSeed, {5, 5}, {5, 5}, {5, 5}, 9, 9, 9, 0, false);
    EXPECT_EQ(PixelsNotOf(picture, Background), (TPixelList{{5, 5}}));
    // A collinear triangle fills its outline, whichever order its corners come in.
    ClearPicture(picture, 0, 0, 0);
    // The corner (4, 3) lies exactly on the line from (2, 2) to (8, 5), so the two short edges
    // cover the same pixels as the long one and nothing lies between them.
    FillTriangle(picture, RandomSeed, {2, 2}, {8, 5}, {4, 3}, 9, 9, 9, 0, false);
    const TPixelList middleLast = PixelsNotOf(picture, Background);
    ClearPicture(picture, 0, 0, 0);
    FillTriangle(picture, RandomSeed, {2, 2}, {4, 3}, {8, 5}, 9, 9, 9, 0, false);
    const TPixelList collinear = PixelsNotOf(picture, Background);
    EXPECT_EQ(middleLast, collinear);
    ClearPicture(picture, 0, 0, 0);
    DrawLine(picture, {2, 2}, {8, 5}, 9, 9, 9);
    EXPECT_EQ(collinear, PixelsNotOf(picture, Background));
}

TEST_F(FillTriangleTest, MarkerColouredFillIsOutlineForLaterTriangles)
{
    // Roughness 0 leaves the colour exactly at 254 in each channel; noise would turn the fill into
    // something that is no longer taken for outline.
    FillTriangle(picture, RandomSeed, {0, 0}, {3, 0}, {0, 3}, 254, 254, 254, 0, false);
    for (int32_t x = 0; x <= 3; ++x) EXPECT_EQ(PixelAt(picture, x, 0), Marker);
    // Row 0 of the next triangle reaches back to the marker pixels at its left.
    FillTriangle(picture, RandomSeed, {0, 0}, {8, 0}, {8, 2}, 50, 50, 50, 0, false);
    for (int32_t x = 0; x <= 8; ++x) EXPECT_EQ(PixelAt(picture, x, 0), (TBgr{50, 50, 50})) << x;
}

// The fill as the drawing rules state it, in doubles, one Random call at a time.
uint8_t ReferenceChannel(double v)
{
    // The limits are applied before the cast, because converting a double outside the byte's range
    // is undefined. Inside the range the cast cuts the fraction off, so 168.49 and 168.99 both
    // give 168.
    if (v > 255) return 255;
    if (v < 0) return 0;
    return static_cast<uint8_t>(v);
}

// Follows the rule step by step with no shortcuts. Random() advances the global RandomSeed, so the
// caller sets it before the call and reads the state from it afterwards.
void ReferenceFill(TPicture& picture, TPixelPoint a, TPixelPoint b, TPixelPoint c, uint8_t red, uint8_t green,
                   uint8_t blue, uint8_t rough, bool disp)
{
    const int amplitude = static_cast<int>(std::trunc(static_cast<long double>(rough) * 2.55L)) % 256;
    const int32_t minX = std::min({a.X, b.X, c.X}), maxX = std::max({a.X, b.X, c.X});
    const int32_t minY = std::min({a.Y, b.Y, c.Y}), maxY = std::max({a.Y, b.Y, c.Y});
    // Returns before any line is drawn or number taken, so a dropped triangle leaves both picture
    // and generator as they were.
    if (minX < 0 || maxX >= picture.Width || minY < 0 || maxY >= picture.Height) return;
    // All three edges must be in place before a row is scanned, as one row can get its left end
    // from one edge and its right end from another.
    DrawLine(picture, a, b, 254, 254, 254);
    DrawLine(picture, b, c, 254, 254, 254);
    DrawLine(picture, a, c, 254, 254, 254);
    for (int32_t y = minY; y <= maxY; ++y) {
        // The scan stops at maxX without testing that column, so the line below decides whether
        // the row had a marker at all.
        int32_t left = minX;
        while (left < maxX && !(PixelAt(picture, left, y) == Marker)) ++left;
        if (!(PixelAt(picture, left, y) == Marker)) continue;
        int32_t right = maxX;
        while (right > left && !(PixelAt(picture, right, y) == Marker)) --right;
        for (int32_t x = left; x <= right; ++x) {
            // Random() is at least 0 and below 1, so the offset lies above -amplitude / 2 and at
            // most at amplitude / 2. Red takes its number first, then green, then blue; another
            // order would give different bytes from the same state.
            double r = (0.5 - Random()) * amplitude;
            const uint8_t redValue = ReferenceChannel(red + r);
            if (disp) r = (0.5 - Random()) * amplitude;
            const uint8_t greenValue = ReferenceChannel(green + r);
            if (disp) r = (0.5 - Random()) * amplitude;
            const uint8_t blueValue = ReferenceChannel(blue + r);
            uint8_t* p = picture.Row(y) + 3 * x;
            p[0] = blueValue;
            p[1] = greenValue;
            p[2] = redValue;
        }
    }
}

TEST(FillTriangleNoise, MatchesTheDoubleArithmeticByteForByte)
{
    // Triangles of up to 1024 rows trace their outline instead of drawing it, those within 8 x 8 pixels take it
    // from a table of short lines; the small picture has mostly those, the tall one has taller ones than 1024.
    struct TSize {
        int32_t Width, Height;
    };
    for (const TSize size : {TSize{40, 30}, TSize{10, 9}, TSize{7, 1100}}) {
        SCOPED_TRACE(testing::Message() << size.Width << " x " << size.Height);
        // Both pictures are kept through all the triangles of a size, so marker pixels left by one
        // triangle act on later ones. A difference would spread in the same way, which is why the
        // checks below stop at the first.
        TPicture fast, reference;
        PreparePicture(fast, size.Width, size.Height);
        PreparePicture(reference, size.Width, size.Height);
        std::mt19937 random(2024);
        // Corners may fall from two before the first column or row to one past the last, so
        // dropped triangles are mixed with drawn ones.
        std::uniform_int_distribution<int32_t> column(-2, size.Width), row(-2, size.Height), byte(0, 255);
        uint32_t state = 0;
        for (int i = 0; i < 1500; ++i) {
            const TPixelPoint a{column(random), row(random)}, b{column(random), row(random)},
                c{column(random), row(random)};
            // Colours near the ends of the range exercise the clamping; every seventh triangle leaves marker
            // pixels behind, which later ones must take as outline.
            const auto red = static_cast<uint8_t>(i % 7 == 0 ? 254 : byte(random));
            const auto green = static_cast<uint8_t>(i % 7 == 0 ? 254 : byte(random));
            const auto blue = static_cast<uint8_t>(i % 3 == 0 || i % 7 == 0 ? 254 : byte(random));
            const auto rough = static_cast<uint8_t>(i % 7 == 0 ? 0 : byte(random));
            const bool disp = i % 2 == 1;
            RandomSeed = state;
            FillTriangle(fast, RandomSeed, a, b, c, red, green, blue, rough, disp);
            const uint32_t fastState = RandomSeed;
            // The reference must start from the state the fast fill started from, not from the one
            // it left.
            RandomSeed = state;
            ReferenceFill(reference, a, b, c, red, green, blue, rough, disp);
            // Compared before the bytes: a different state means that a different count of random
            // numbers was taken.
            ASSERT_EQ(fastState, RandomSeed) << "triangle " << i;
            ASSERT_EQ(fast.Bytes, reference.Bytes) << "triangle " << i;
            // The next triangle goes on from here, so the noise runs through one long sequence
            // instead of repeating its beginning.
            state = RandomSeed;
        }
    }
}

} // namespace
