// How the panel turns text into numbers: the decimal reader, the six-byte narrowing and the panel's own
// reading with spaces and a decimal comma.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "base/float_faults.h"
#include "base/parse_real.h"
#include "tests/fault_probe.h"

namespace {

// errPos is 0 when the whole text was read, otherwise the place, counted from 1, of the first
// character that does not fit, or one past the end when the text stops too early.
struct ParseCase {
    const char* text;
    long double value;
    int errPos;
};

TEST(ParseReal, ValueAndErrorPosition)
{
    // On an error the value holds the digits so far without sign or decimal point: "1.5x" gives 15
    // and stops at 4, "-3 " gives 3. Leading spaces are skipped but a tab is not, and a trailing
    // space is an error.
    const ParseCase cases[] = {
        {"  -2.5", -2.5L, 0}, {"+7", 7, 0},    {"1e3", 1000, 0}, {"1E-2", 0.01L, 0}, {".", 0, 0},
        {"-.", 0, 0},         {"e5", 0, 0},    {"", 0, 1},       {"-", 0, 2},        {"   ", 0, 4},
        {"-2,5", 2, 3},       {"1.5x", 15, 4}, {"2.5 ", 25, 4},  {"30 ", 30, 3},     {"-3 ", 3, 3},
        {"5e", 5, 3},         {"5e+", 5, 4},   {"1.2.3", 12, 4}, {"\t1", 0, 1},      {"12e3x", 12, 5},
    };
    for (const ParseCase& c : cases) {
        const TParsedReal parsed = ParseReal(c.text);
        EXPECT_EQ(parsed.ErrPos, c.errPos) << '"' << c.text << '"';
        EXPECT_EQ(static_cast<double>(parsed.Value), static_cast<double>(c.value)) << '"' << c.text << '"';
    }
}

TEST(ParseReal, HugeExponentsStayDefined)
{
    // The exponent does not fit 32 bits, yet a zero mantissa must still give zero.
    EXPECT_EQ(ParseReal("0e99999999999").Value, 0.0L);
    EXPECT_EQ(ParseReal("1e-99999").Value, 0.0L);
    EXPECT_TRUE(std::isinf(ParseReal("1e99999").Value));
}

TEST(RoundToReal6, KeepsFortyBitsWithTiesAwayFromZero)
{
    EXPECT_EQ(RoundToReal6(-3.5L), -3.5);
    EXPECT_EQ(RoundToReal6(2.25L), 2.25);
    EXPECT_EQ(RoundToReal6(7), 7.0);
    EXPECT_EQ(RoundToReal6(0x1p40L), 0x1p40);
    EXPECT_EQ(RoundToReal6(0x1p40L - 1), 0x1p40 - 1);
    // 0.1 lies between 2^-4 and 2^-3, so its 40th bit is worth 2^-43 and the nearest multiple is
    // slightly above 0.1.
    EXPECT_EQ(RoundToReal6(0.1L), 0.10000000000002274);
    EXPECT_EQ(RoundToReal6(-2.1L), -2.099999999998545);
    EXPECT_EQ(RoundToReal6(1e-40L), 0.0);
    // A half of the last kept bit rounds away from zero on either side.
    EXPECT_EQ(RoundToReal6(1 + 0x1p-40L), 1 + 0x1p-39);
    EXPECT_EQ(RoundToReal6(-(1 + 0x1p-40L)), -(1 + 0x1p-39));
}

TEST(RoundToReal6, OverflowsFromTwoToThe127)
{
    const long double largest = 0x1p127L - 0x1p87L; // 40 bits of ones
    // Just below 2^127 neighbours lie 2^87 apart, so an offset under 2^86 rounds back to the
    // largest.
    EXPECT_EQ(RoundToReal6(largest - 0x1p80L), static_cast<double>(largest));
    EXPECT_EQ(RoundToReal6(largest + 0x1p85L), static_cast<double>(largest));
    // 2^127 - 2^86 is exactly halfway from the largest value to 2^127; the tie goes up and
    // overflows.
    for (long double tooLarge : {0x1p127L - 0x1p86L, 2e38L, -2e38L})
        EXPECT_EQ(FaultTextOf([&] { RoundToReal6(tooLarge); }), "Floating point overflow")
            << static_cast<double>(tooLarge);
}

TEST(ReadPanelNumber, IgnoresSurroundingSpacesAndTakesACommaAsPoint)
{
    const std::pair<const char*, std::optional<long double>> cases[] = {
        {"-3,5", -3.5L},         {"  30 ", 30},         {"1e3", 1000},        {"7", 7},
        {"1.5x", std::nullopt},  {"", std::nullopt},    {"  ", std::nullopt}, {"2x5", std::nullopt},
        {"1,5,5", std::nullopt}, {"- 3", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ReadPanelNumber(text), expected) << '"' << text << '"';
}

} // namespace
