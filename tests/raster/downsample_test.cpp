// Averaging a picture down for anti-aliasing: hand-worked blocks, and random pictures against the rule written
// out pixel by pixel.

#include <gtest/gtest.h>

#include <random>

#include "raster/downsample.h"
#include "tests/picture_probe.h"

namespace {

// Stores in the byte order PixelAt reads back. Nothing is checked here, so x and y must lie inside
// the picture.
void SetPixel(TPicture& picture, int32_t x, int32_t y, TBgr colour)
{
    uint8_t* p = picture.Row(y) + 3 * x;
    p[0] = colour.B, p[1] = colour.G, p[2] = colour.R;
}

TEST(DownsamplePicture, ATwoByTwoBlockRoundsItsMeanHalfUp)
{
    TPicture large;
    PreparePicture(large, 2, 2);
    // blue sums to 0 + 1 + 0 + 1 = 2: 2/4 = 0.5 rounds up to 1; green 255 x 4; red 10 + 11 + 12 + 12 = 45: 11.25 -> 11
    SetPixel(large, 0, 0, {0, 255, 10});
    SetPixel(large, 1, 0, {1, 255, 11});
    SetPixel(large, 0, 1, {0, 255, 12});
    SetPixel(large, 1, 1, {1, 255, 12});
    // Left unprepared on purpose: DownsamplePicture has to give the target its size, here 2 / 2 =
    // 1 each way.
    TPicture small;
    DownsamplePicture(large, 2, small);
    ASSERT_EQ(small.Width, 1);
    ASSERT_EQ(small.Height, 1);
    EXPECT_EQ(PixelAt(small, 0, 0), (TBgr{1, 255, 11}));

    // 1 + 1 + 1 + 2 = 5: 1.25 -> 1; 1 + 2 + 2 + 2 = 7: 1.75 -> 2; 0 + 0 + 0 + 1 = 1: 0.25 -> 0
    SetPixel(large, 0, 0, {1, 1, 0});
    SetPixel(large, 1, 0, {1, 2, 0});
    SetPixel(large, 0, 1, {1, 2, 0});
    SetPixel(large, 1, 1, {2, 2, 1});
    // The target is reused and still holds {1, 255, 11}, so this also shows that old pixels are
    // replaced and not added to.
    DownsamplePicture(large, 2, small);
    EXPECT_EQ(PixelAt(small, 0, 0), (TBgr{1, 2, 0}));
}

TEST(DownsamplePicture, OddBlocksRoundLikeTheirHalf)
{
    // N = 3: floor((S + 4.5) / 9), the mean rounded half up
    TPicture large;
    // Nine pixels can never average to an exact half, as 2 x S would have to be odd, so only the
    // sides of the half are tested: (40 + 4.5) / 9 = 4.94 gives 4 and (41 + 4.5) / 9 = 5.06 gives
    // 5.
    PreparePicture(large, 3, 3);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 3; ++x) SetPixel(large, x, y, {4, 5, 255});
    // blue 8 x 4 + 8 = 40: mean 4.44 -> 4; green 8 x 5 + 1 = 41: mean 4.56 -> 5; red 9 x 255 -> 255
    SetPixel(large, 0, 0, {8, 1, 255});
    TPicture small;
    DownsamplePicture(large, 3, small);
    EXPECT_EQ(PixelAt(small, 0, 0), (TBgr{4, 5, 255}));
}

// The rule written out: every block summed by itself.
TBgr NaiveMean(const TPicture& large, int32_t n, int32_t x, int32_t y)
{
    // Sums need more than a byte: the largest block used here, 8 x 8, can reach 64 x 255 = 16320.
    int sums[3] = {0, 0, 0};
    for (int32_t j = 0; j < n; ++j)
        for (int32_t i = 0; i < n; ++i) {
            // The block of small pixel (x, y) starts at (n * x, n * y) in the large picture.
            const TBgr p = PixelAt(large, n * x + i, n * y + j);
            sums[0] += p.B, sums[1] += p.G, sums[2] += p.R;
        }
    const int area = n * n;
    // Numerator and denominator are doubled so that the added half stays a whole number: a sum of
    // 2 over 4 pixels gives (4 + 4) / 8 = 1, and 45 gives (90 + 4) / 8 = 11. The mean of bytes is
    // at most 255, so the cast loses nothing.
    const auto mean = [area](int s) {
        return static_cast<uint8_t>((2 * s + area) / (2 * area));
    }; // floor(s/area + 1/2)
    return {mean(sums[0]), mean(sums[1]), mean(sums[2])};
}

TEST(DownsamplePicture, RandomPicturesMatchTheRule)
{
    // The fixed seed gives the same pictures on each run with the same library, so a failure can
    // be repeated.
    std::mt19937 random(3);
    std::uniform_int_distribution<int> byte(0, 255), side(1, 9);
    for (int n = 1; n <= 8; ++n)
        for (int trial = 0; trial < 6; ++trial) {
            const int32_t w = side(random), h = side(random);
            TPicture large;
            PreparePicture(large, n * w, n * h);
            // a few colours only, so that sums often fall on halves
            const bool coarse = trial % 2 == 0;
            // Even trials use only 0 and 255: with n = 2, two bright pixels of four make 127.5,
            // which must become 128. The loop also fills the padding at the row ends, so a block
            // that strayed into it would get a wrong sum.
            for (uint8_t& b : large.Bytes) b = static_cast<uint8_t>(coarse ? 255 * (byte(random) % 2) : byte(random));
            TPicture small;
            DownsamplePicture(large, n, small);
            ASSERT_EQ(small.Width, w);
            ASSERT_EQ(small.Height, h);
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x)
                    ASSERT_EQ(PixelAt(small, x, y), NaiveMean(large, n, x, y)) << n << " " << x << "," << y;
        }
}

TEST(DownsamplePicture, OneIsACopy)
{
    TPicture large;
    PreparePicture(large, 5, 3);
    // Neighbouring bytes differ by 7, so a copy shifted by a byte or a pixel would show. Only
    // pixels are compared, not the padding between rows.
    for (std::size_t i = 0; i < large.Bytes.size(); ++i) large.Bytes[i] = static_cast<uint8_t>(i * 7);
    TPicture small;
    DownsamplePicture(large, 1, small);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(PixelAt(small, x, y), PixelAt(large, x, y));
}

} // namespace
