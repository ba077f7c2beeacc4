/*
 * Tests the choice of axis ticks and the decimal numbers behind their labels. ChooseTicks is
 * checked twice: against a table of exact labels, which holds the edge cases, and on 3000
 * pseudo-random ranges, where only general rules can be checked. DecimalText and ShortestDecimal
 * then have small tables of their own, for writing a decimal and for finding one from a double.
 */
#include "app/overlay/tick_values.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A range from A to B, the most ticks allowed, and the expected result. A label times the power of
// ten in Suffix is the tick's value; an empty Suffix means the labels are the values.
struct TTickCase {
    double A, B;
    int32_t MaxCount;
    std::vector<std::string> Labels;
    std::string Suffix;
};

const TTickCase TickCases[] = {
    {0, 1, 8, {"0", "0.2", "0.4", "0.6", "0.8", "1"}, ""},
    {0, 1.5, 4, {"0", "0.5", "1", "1.5"}, ""},
    {-2, 2, 5, {"-2", "-1", "0", "1", "2"}, ""},
    {-0.5, 0.5, 8, {"-0.4", "-0.2", "0", "0.2", "0.4"}, ""},
    {-4, -0.0013418505116100474, 8, {"-4", "-3.5", "-3", "-2.5", "-2", "-1.5", "-1", "-0.5"}, ""},
    {0.1, 0.3, 3, {"0.1", "0.2", "0.3"}, ""}, // both ends are ticks though 0.3 is not 3 × 0.1 in binary
    {0.7, 0.9, 3, {"0.7", "0.8", "0.9"}, ""},
    {1, 1.000001, 6, {"1", "1.0000002", "1.0000004", "1.0000006", "1.0000008", "1.000001"}, ""},
    {1e6, 5e6, 5, {"1", "2", "3", "4", "5"}, " \u00D710\u2076"},
    {-7.3e6, -2.1e6, 6, {"-7", "-6", "-5", "-4", "-3"}, " \u00D710\u2076"},
    {0.0001, 0.0005, 5, {"100", "200", "300", "400", "500"}, " \u00D710\u207B\u2076"},
    {0, 1e300, 4, {"0", "0.5", "1"}, " \u00D710\u00B3\u2070\u2070"},
    {999999, 1000001, 3, {"999999", "1000000", "1000001"}, ""}, // below 10^6 at its largest tick
    {3, 3, 5, {"3"}, ""},                                       // equal ends: that one value
    {0.1, 0.1, 5, {"0.1"}, ""},
    {1, std::nextafter(1.0, 2.0), 5, {"1"}, ""}, // one round value only
    {1.0000000000000002, 1.0000000000000004, 5, {"1.0000000000000002", "1.0000000000000004"}, ""}, // none: the ends
    {1.0000000000000002, 1.0000000000000004, 1, {"1.0000000000000002"}, ""},
    {28.87, 52.94, 2, {"40"}, ""}, // two would need a step of 20 from 40 or 10 from 30
    {2, 1, 5, {}, ""},             // reversed
    {0, std::numeric_limits<double>::infinity(), 5, {}, ""},
    {std::numeric_limits<double>::quiet_NaN(), 1, 5, {}, ""},
    {-1e308, 1e308, 4, {"-100", "0", "100"}, " \u00D710\u00B3\u2070\u2076"}, // the span beyond the double range
};

TEST(ChooseTicks, RoundValuesAndShortestLabels)
{
    for (const TTickCase& c : TickCases) {
        const TTickSet ticks = ChooseTicks(c.A, c.B, c.MaxCount);
        EXPECT_EQ(ticks.Labels, c.Labels) << c.A << " .. " << c.B << " at most " << c.MaxCount;
        EXPECT_EQ(ticks.ScaleSuffix, c.Suffix) << c.A << " .. " << c.B;
        ASSERT_EQ(ticks.Values.size(), ticks.Labels.size());
        for (const double v : ticks.Values) {
            // No tolerance is given: the tick 0.3 has to be the double 0.3, since 3 * 0.1 comes
            // out slightly above it and would leave the range.
            EXPECT_GE(v, c.A);
            EXPECT_LE(v, c.B);
        }
    }
}

// On many ranges: the count stays within the limit, values rise, labels differ, the step is 1, 2 or 5 × 10^n.
TEST(ChooseTicks, PropertiesOnManyRanges)
{
    uint64_t state = 12345;
    const auto next = [&state] {
        // The state wraps modulo 2^64. Its top 53 bits over 2^53 give a value in [0, 1), and the
        // fixed start repeats the same ranges on every run.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    for (int i = 0; i < 3000; ++i) {
        const double scale = std::pow(10.0, std::floor(next() * 20) - 10);
        const double a = (next() - 0.5) * 10 * scale;
        // The width is cut by 1, 10, 100 or 1000, so some ranges are narrow compared with the size
        // of their ends and need labels with many digits.
        const double b = a + next() * 10 * scale * std::pow(10.0, -std::floor(next() * 4));
        const auto maxCount = static_cast<int32_t>(2 + next() * 7);
        const TTickSet ticks = ChooseTicks(a, b, maxCount);
        ASSERT_GE(ticks.Values.size(), 1u) << a << " " << b;
        ASSERT_LE(ticks.Values.size(), static_cast<std::size_t>(maxCount)) << a << " " << b;
        for (std::size_t k = 0; k < ticks.Values.size(); ++k) {
            EXPECT_GE(ticks.Values[k], a);
            EXPECT_LE(ticks.Values[k], b);
            if (k == 0) continue;
            EXPECT_LT(ticks.Values[k - 1], ticks.Values[k]);
            EXPECT_NE(ticks.Labels[k - 1], ticks.Labels[k]);
            EXPECT_EQ(ticks.Labels[k].find('e'), std::string::npos) << ticks.Labels[k];
        }
        // Where no round value fits, the ends themselves are the ticks and their distance need not
        // be round, so such ranges are left out.
        if (ticks.Values.size() >= 2 && !(ticks.Values.front() == a && ticks.Values.back() == b)) {
            // The exact step between the first two decimals.
            const TDecimal d0 = ticks.Decimals[0], d1 = ticks.Decimals[1];
            const int32_t e = std::min(d0.Exponent, d1.Exponent);
            // Both decimals are brought to the smaller exponent to subtract whole numbers: 0.5 and
            // 1 are 5 and 10 tenths, step 5. Trailing zeros are then dropped, which ends only for
            // a nonzero step.
            int64_t step = d1.Digits * static_cast<int64_t>(std::pow(10, d1.Exponent - e)) -
                           d0.Digits * static_cast<int64_t>(std::pow(10, d0.Exponent - e));
            while (step % 10 == 0) step /= 10;
            EXPECT_TRUE(step == 1 || step == 2 || step == 5) << a << " " << b << ": step digits " << step;
        }
    }
}

// Value is Digits x 10^Exponent, and Text is that value divided by 10^Shift: 25 x 10^5 with shift
// 6 is 2.5.
struct TDecimalCase {
    TDecimal Value;
    int32_t Shift;
    const char* Text;
};

TEST(DecimalText, PlainDigits)
{
    const TDecimalCase cases[] = {
        {{5, -1}, 0, "0.5"},    {{-15, -1}, 0, "-1.5"}, {{3, 2}, 0, "300"}, {{12345, -2}, 0, "123.45"},
        {{5, -4}, 0, "0.0005"}, {{25, 5}, 6, "2.5"},    {{0, 7}, 3, "0"},   {{-1, -9}, -6, "-0.001"},
        {{120, -1}, 0, "12"},   {{7, 0}, 0, "7"},       {{-7, 3}, 3, "-7"},
    };
    for (const TDecimalCase& c : cases)
        EXPECT_EQ(DecimalText(c.Value, c.Shift), c.Text) << c.Value.Digits << "e" << c.Value.Exponent;
}

TEST(ShortestDecimal, RoundTrips)
{
    // The fewest digits that read back as the same double, with trailing zeros moved into the
    // exponent. Minus zero loses its sign, and 1.0000000000000002 needs all 17 digits.
    const struct {
        double X;
        int64_t Digits;
        int32_t Exponent;
    } cases[] = {{0.1, 1, -1},      {-2.5, -25, -1}, {1e300, 1, 300}, {123456, 123456, 0},
                 {5e-324, 5, -324}, {0.0, 0, 0},     {-0.0, 0, 0},    {1.0000000000000002, 10000000000000002, -16}};
    for (const auto& c : cases) {
        const TDecimal d = ShortestDecimal(c.X);
        EXPECT_EQ(d.Digits, c.Digits) << c.X;
        EXPECT_EQ(d.Exponent, c.Exponent) << c.X;
    }
}

} // namespace
