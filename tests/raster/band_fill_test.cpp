// Triangles painted by bands of rows, each band leaping the generator over the others' rows, must give the bytes
// of the fill in order, for every way of dealing the rows; and the leap must land where the steps would.

#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "raster/band_fill.h"
#include "raster/random_jump.h"
#include "raster/rasterizer.h"

namespace {

// The leap is checked against plain stepping, because the bands rely on it to start each triangle
// at the very state the fill in order would have reached.
TEST(RandomLeap, LandsWhereTheStepsWould)
{
    const uint32_t starts[] = {0, 1, 0x9E3779B9u, 0xFFFFFFFFu};
    // A count of 0 must return the start unchanged; 65535 has its sixteen low bits set and 1 << 20
    // a single high one, so both dense and sparse counts are tried.
    const uint32_t counts[] = {0, 1, 2, 3, 7, 64, 1000, 65535, 1u << 20, 123457};
    for (const uint32_t start : starts) {
        for (const uint32_t count : counts) {
            uint32_t stepped = start;
            for (uint32_t i = 0; i < count; ++i) stepped = NextRandomState(stepped);
            EXPECT_EQ(LeapRandomState(start, count), stepped) << start << " + " << count;
        }
    }
    // The period is 2^32: a leap of 2^32 - 1 steps is the step back.
    EXPECT_EQ(NextRandomState(LeapRandomState(12345, 0xFFFFFFFFu)), 12345u);
}

// The triangles are kept in painting order, which matters where they overlap: the later one covers
// the earlier.
struct TScene {
    int32_t Width, Height;
    std::vector<TPaintedTriangle> Triangles;
};

// Triangles of every size within the picture and some beyond it, in colours the noise never turns into the marker.
TScene RandomScene(uint32_t seed, int32_t width, int32_t height, int count, int32_t largest)
{
    std::mt19937 random(seed);
    // The remainder keeps the sign of its left side, so corners can fall off every edge: with a
    // limit of 64, -3 stays -3 and 70 stays 70, while 75 wraps to 3.
    const auto near = [&](int32_t centre, int32_t spread, int32_t limit) {
        return std::uniform_int_distribution<int32_t>(centre - spread, centre + spread)(random) % (limit + 8);
    };
    TScene scene{width, height, {}};
    for (int i = 0; i < count; ++i) {
        const int32_t spread = 1 + static_cast<int32_t>(random() % static_cast<uint32_t>(largest));
        const int32_t x = static_cast<int32_t>(random() % static_cast<uint32_t>(width));
        const int32_t y = static_cast<int32_t>(random() % static_cast<uint32_t>(height));
        // Red stays below 120 while green and blue range freely: one channel out of the noise's
        // reach is enough to keep a pixel from the marker colour. InBands expects this of every
        // triangle it paints.
        const TColorRGB colour{static_cast<uint8_t>(random() % 120), static_cast<uint8_t>(random() % 256),
                               static_cast<uint8_t>(random() % 256)};
        // Braced lists are evaluated from left to right, so the random numbers go to the corners
        // in a fixed order. As arguments of a function call they could be drawn in any order.
        scene.Triangles.push_back({{near(x, spread, width), near(y, spread, height)},
                                   {near(x, spread, width), near(y, spread, height)},
                                   {near(x, spread, width), near(y, spread, height)},
                                   colour});
    }
    return scene;
}

// The reference picture: a single generator runs through all triangles, each going on from the
// state the one before it left.
TPicture InOrder(const TScene& scene, uint32_t& generator, uint8_t rough, bool disp)
{
    TPicture picture;
    PreparePicture(picture, scene.Width, scene.Height);
    ClearPicture(picture, 255, 255, 255);
    for (const TPaintedTriangle& t : scene.Triangles)
        FillTriangle(picture, generator, t.A, t.B, t.C, t.Color.Red, t.Color.Green, t.Color.Blue, rough, disp);
    return picture;
}

// Works in two passes. The first adds up the generator steps of the triangles and notes where each
// begins; the second paints band after band, every triangle starting from its own leap. Overlaps
// still come out right, because a row belongs to one band and that band paints the triangles in
// order.
TPicture InBands(const TScene& scene, uint32_t& generator, uint8_t rough, bool disp, int32_t bands, int32_t strip)
{
    TPicture picture;
    PreparePicture(picture, scene.Width, scene.Height);
    ClearPicture(picture, 255, 255, 255);
    // One entry for each row of the picture, lent to both the counting and the painting.
    std::vector<int32_t> first(static_cast<std::size_t>(scene.Height)), last(first.size());
    const TOutlineRows outline{first.data(), last.data()};
    std::vector<uint32_t> starts;
    uint32_t steps = 0;
    for (const TPaintedTriangle& t : scene.Triangles) {
        // Noted for skipped triangles too, so that starts and Triangles share an index. A skipped
        // triangle adds no steps, so the fill in order must spend none on it either. The sum may
        // wrap, as the generator's period is 2^32.
        starts.push_back(steps);
        if (TriangleInPicture(picture, t)) steps += TriangleSteps(t, disp, outline);
    }
    for (int32_t band = 0; band < bands; ++band) {
        EXPECT_FALSE(BandHasMarker(picture, {strip, bands, band}));
        for (std::size_t i = 0; i < scene.Triangles.size(); ++i) {
            if (!TriangleInPicture(picture, scene.Triangles[i])) continue;
            EXPECT_FALSE(MayPaintMarker(scene.Triangles[i].Color, rough));
            // The generator is only read here: all starts are offsets from its first value, so it
            // may move on only after the last band.
            FillTriangleInBand(picture, LeapRandomState(generator, starts[i]), scene.Triangles[i], rough, disp,
                               {strip, bands, band}, outline, false);
        }
    }
    generator = LeapRandomState(generator, steps);
    return picture;
}

TEST(BandFill, EveryDealOfTheRowsPaintsTheBytesOfTheFillInOrder)
{
    struct TCase {
        int32_t Width, Height, Largest;
        int Triangles;
        uint8_t Rough;
        bool Disp;
    };
    // Tiny triangles (the outline from masks), large ones, and some over 1024 rows, which the fill in order draws
    // as lines of the marker colour first.
    const TCase cases[] = {{64, 48, 5, 400, 20, false},
                           {200, 150, 40, 300, 50, true},
                           {300, 1300, 700, 12, 10, false},
                           {300, 1300, 700, 12, 99, true},
                           {97, 61, 20, 300, 0, false}};
    for (const TCase& c : cases) {
        // Rough is part of the seed so that the two cases of 300 x 1300 get different scenes: 9310
        // and 9399.
        const TScene scene =
            RandomScene(static_cast<uint32_t>(c.Width * 31 + c.Rough), c.Width, c.Height, c.Triangles, c.Largest);
        uint32_t inOrder = 7;
        const TPicture expected = InOrder(scene, inOrder, c.Rough, c.Disp);
        // One band is the whole picture. Fifteen bands of 16 rows are more than a picture 48 rows
        // high can fill: it has three strips, so bands 3 to 14 own nothing and must paint nothing.
        for (const int32_t bands : {1, 2, 3, 8, 15}) {
            for (const int32_t strip : {1, 5, 16}) {
                uint32_t banded = 7;
                const TPicture picture = InBands(scene, banded, c.Rough, c.Disp, bands, strip);
                EXPECT_EQ(picture.Bytes, expected.Bytes)
                    << c.Width << "x" << c.Height << " in " << bands << " bands of " << strip;
                // Equal pixels are not enough: the next drawing goes on from this state, so the
                // steps must add up too.
                EXPECT_EQ(banded, inOrder);
            }
        }
    }
}

TEST(BandFill, TheMarkerIsFearedOnlyWhereTheNoiseReachesIt)
{
    struct TCase {
        TColorRGB Color;
        uint8_t Rough;
        bool May;
    };
    // All three channels must be able to reach 254 together. With Rough 10, 242 is 12 short and
    // feared, while a blue of 200 rules the marker out; with Rough 0, a red of 253 already does.
    const TCase cases[] = {{{254, 254, 254}, 0, true},   {{253, 254, 254}, 0, false},  {{253, 254, 254}, 1, true},
                           {{242, 250, 245}, 10, true},  {{240, 250, 200}, 10, false}, {{0, 0, 0}, 100, false},
                           {{127, 127, 127}, 100, true}, {{255, 255, 255}, 0, true}};
    for (const TCase& c : cases)
        EXPECT_EQ(MayPaintMarker(c.Color, c.Rough), c.May) << int(c.Color.Red) << " " << int(c.Rough);
}

// Whatever the fear says, a fill that paints the marker colour says so: shared noise of Rough 100 about
// light grey reaches it on some pixel.
TEST(BandFill, AFillThatPaintsTheMarkerSaysSo)
{
    TPicture picture;
    PreparePicture(picture, 40, 40);
    ClearPicture(picture, 0, 0, 0);
    std::vector<int32_t> first(40), last(40);
    // Each channel is 4 below 254, and shared noise keeps the three equal, so one value of the
    // noise brings all of them to the marker at once.
    const TPaintedTriangle grey{{0, 0}, {39, 0}, {0, 39}, {250, 250, 250}};
    EXPECT_TRUE(FillTriangleInBand(picture, 1, grey, 100, false, {16, 1, 0}, {first.data(), last.data()}, true));
    EXPECT_TRUE(BandHasMarker(picture, {16, 1, 0}));
    // Same corners, generator value and Rough as the grey one, so only the colour can change the
    // answer: 20 lies 234 below the marker.
    const TPaintedTriangle dark{{0, 0}, {39, 0}, {0, 39}, {20, 20, 20}};
    ClearPicture(picture, 0, 0, 0);
    EXPECT_FALSE(FillTriangleInBand(picture, 1, dark, 100, false, {16, 1, 0}, {first.data(), last.data()}, true));
    EXPECT_FALSE(BandHasMarker(picture, {16, 1, 0}));
}

} // namespace

namespace {

// The expected mask is built row by row, bit b standing for band b. With 3 bands of 8, rows 7 to
// 20 touch strips 0, 1 and 2, which gives 7.
TEST(BandFill, TheBandsOfRowsAreThoseThatOwnOneOfThem)
{
    // 64 bands are the most a 64-bit mask can hold.
    for (const int32_t bands : {1, 2, 3, 7, 15, 63, 64}) {
        for (const int32_t strip : {1, 8}) {
            for (int32_t top = 0; top < 300; top += 7) {
                // Both ends are included, so the shortest range is one row. The longest has 599
                // rows, more than the 512 of a full round of 64 bands of 8, so ranges that reach
                // every band are covered as well.
                for (int32_t bottom = top; bottom < top + 600; bottom += 13) {
                    uint64_t owners = 0;
                    for (int32_t y = top; y <= bottom; ++y) owners |= uint64_t{1} << ((y / strip) % bands);
                    ASSERT_EQ(BandsOfRows(strip, bands, top, bottom), owners)
                        << bands << " bands of " << strip << ", rows " << top << " to " << bottom;
                }
            }
        }
    }
}

} // namespace
