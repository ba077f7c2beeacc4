// The palette entry of a cell from its mean height, at the ends of the range, between entries, and for heights
// that are not numbers.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/draw/height_colour.h"

namespace {

// Checks how a height becomes one of 256 palette entries. The first test hands PaletteIndexAt the
// fraction t of the range directly; the second goes through HeightPaletteIndex, which works from
// the mean of four corner heights. Both are tables of inputs and expected entries, many of them at
// limits where rounding or overflow in doubles would give another entry.
constexpr long double NaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double Inf = std::numeric_limits<long double>::infinity();

TEST(PaletteIndexAt, IsTruncTimes256WithinTheRange)
{
    struct TCase {
        long double T;
        int Index;
    };
    // The values next to a limit need the 64-bit significand of the extended format: 255/256 -
    // 2^-64 times 256 is 255 - 2^-56, truncated to 254, but rounded to a double first it would
    // give 255. From 1 upwards the result is held at 255; negative values and NaN go to 0.
    const TCase cases[] = {
        {0.0L, 0},
        {-0.0L, 0},
        {0.5L, 128},
        {0.25L, 64},
        {1.0L / 256, 1},
        {1.0L / 256 - 0x1p-70L, 0},
        {255.0L / 256, 255},
        {255.0L / 256 - 0x1p-64L, 254},
        {1.0L - 0x1p-64L, 255}, // the greatest extended value below 1
        {1.0L, 255},
        {1.0L + 0x1p-63L, 255},
        {2.0L, 255},
        {Inf, 255},
        {-0x1p-16000L, 0},
        {-1.0L, 0},
        {-Inf, 0},
        {NaN, 0},
        {-NaN, 0},
        {0x1p-16000L, 0},
    };
    for (const TCase& c : cases) EXPECT_EQ(PaletteIndexAt(c.T), c.Index) << static_cast<double>(c.T);
}

TEST(HeightPaletteIndex, PlacesTheMeanOfTheFourCornersInTheRange)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double belowOne = 1.0 - 0x1p-53; // the greatest double below 1
    struct TCase {
        const char* Name;
        double Z[4];
        double ZMin, ZMax;
        int Index;
    };
    // Four heights of 1.7e308 add up to more than the greatest double, and so does the width
    // 3.4e308 of the last range, yet 0 there must give t = 0.5 and entry 128. Infinities of both
    // signs add up to NaN, hence entry 0. An empty range gives the middle entry whatever the
    // corners.
    const TCase cases[] = {
        {"at the bottom", {0, 0, 0, 0}, 0, 1, 0},
        {"in the middle", {0.5, 0.5, 0.5, 0.5}, 0, 1, 128},
        {"the mean, not a corner", {0, 0, 0, 1}, 0, 1, 64},
        {"at the top", {1, 1, 1, 1}, 0, 1, 255},
        {"just below the top", {belowOne, belowOne, belowOne, belowOne}, 0, 1, 255},
        {"above the range", {5, 5, 5, 5}, 0, 1, 255},
        {"below the range", {-5, 0, 0, 0}, 0, 1, 0},
        {"a range away from 0", {-3, -2, -1, 0}, -4, 4, 80}, // t = 2.5 / 8 = 0.3125
        {"one entry up", {1, 1, 1, 1}, 0, 256, 1},
        // (3 + belowOne) / 4 is just below 1 in extended precision; in doubles the sum would round up to 4.
        {"a mean kept in extended precision", {1, 1, 1, belowOne}, 0, 256, 0},
        {"an empty range", {-7, 0, 3, 9}, 2, 2, 128},
        {"an empty range at a corner's height", {2, 2, 2, 2}, 2, 2, 128},
        {"a corner that is not a number", {nan, 0, 0, 0}, 0, 1, 0},
        {"an infinite corner", {inf, 0, 0, 0}, 0, 1, 255},
        {"infinite corners of both signs", {inf, -inf, 0, 0}, 0, 1, 0},
        {"heights near the top of the double range", {1.7e308, 1.7e308, 1.7e308, 1.7e308}, -1.7e308, 1.7e308, 255},
        {"a range as wide as the doubles", {0, 0, 0, 0}, -1.7e308, 1.7e308, 128},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(HeightPaletteIndex(c.Z[0], c.Z[1], c.Z[2], c.Z[3], c.ZMin, c.ZMax), c.Index) << c.Name;
        // x and y differ from z in most cases, so an overload that read the wrong coordinate would
        // get another mean.
        const TPoint3D corners[4] = {{0, 0, c.Z[0]}, {1, 0, c.Z[1]}, {1, 1, c.Z[2]}, {0, 1, c.Z[3]}};
        EXPECT_EQ(HeightPaletteIndex(corners, c.ZMin, c.ZMax), c.Index) << c.Name;
    }
}

} // namespace
