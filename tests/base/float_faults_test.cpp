// The checked helpers are the only way a floating-point fault arises; each must tell the three apart.

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include "base/float_faults.h"
#include "tests/fault_probe.h"

namespace {

// Feeds the checked helpers arguments at and just past the edge of what they accept. A call that
// must fault runs as a lambda inside FaultTextOf, and its text is compared with one of these three
// strings; a call that must stay silent is compared by its result. The last test changes the
// rounding mode and sets it back to nearest at its end.
constexpr const char* Invalid = "Invalid floating point operation";
constexpr const char* DivByZero = "Floating point division by zero";
constexpr const char* Overflow = "Floating point overflow";

TEST(FloatFaults, EachHelperRaisesItsFault)
{
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    EXPECT_EQ(FaultTextOf([] { StoreDouble(1e309L); }), Overflow);
    EXPECT_EQ(FaultTextOf([] { StoreDouble(-1e309L); }), Overflow);
    EXPECT_EQ(FaultTextOf([] { StoreDouble(std::numeric_limits<long double>::infinity()); }), Overflow);
    EXPECT_EQ(FaultTextOf([&] { StoreDouble(nan); }), Invalid);
    EXPECT_EQ(FaultTextOf([] { CheckedDivide(1, 0); }), DivByZero);
    EXPECT_EQ(FaultTextOf([] { CheckedDivide(-1, -0.0L); }), DivByZero);
    EXPECT_EQ(FaultTextOf([] { CheckedDivide(0, 0); }), Invalid);
    EXPECT_EQ(FaultTextOf([] { CheckedSqrt(-1e-30L); }), Invalid);
    // The range counts after rounding: 2147483647.5 ties to the even 2147483648, one past the
    // largest int32_t.
    EXPECT_EQ(FaultTextOf([] { RoundToInt32(2147483647.5L); }), Invalid);
    EXPECT_EQ(FaultTextOf([] { RoundToInt32(-2147483649.5L); }), Invalid);
    EXPECT_EQ(FaultTextOf([&] { TruncToInt32(nan); }), Invalid);
    EXPECT_EQ(FaultTextOf([] { TruncToInt32(3e9L); }), Invalid);
}

TEST(FloatFaults, SilentWhereNoFaultIsDue)
{
    EXPECT_EQ(StoreDouble(1e-320L), 1e-320); // underflow to a subnormal is silent
    EXPECT_EQ(StoreDouble(1e-400L), 0.0);
    EXPECT_EQ(StoreDouble(static_cast<long double>(std::numeric_limits<double>::max())),
              std::numeric_limits<double>::max());
    EXPECT_EQ(CheckedSqrt(-0.0L), 0.0L);
    // Truncated, 2147483647.9 is 2147483647 and fits, although RoundToInt32 faults on
    // 2147483647.5.
    EXPECT_EQ(TruncToInt32(2147483647.9L), 2147483647);
    EXPECT_EQ(TruncToInt32(-2147483648.9L), -2147483647 - 1);
}

TEST(FloatFaults, RoundingTiesGoToEven)
{
    const std::pair<long double, int32_t> cases[] = {
        {2.5L, 2},
        {3.5L, 4},
        {-0.5L, 0},
        {499.5L, 500},
        {-2.5L, -2},
        {2147483646.5L, 2147483646},
        {-2147483648.5L, -2147483647 - 1},
    };
    for (const auto& [x, expected] : cases) EXPECT_EQ(RoundToInt32(x), expected) << static_cast<double>(x);
}

} // namespace

// The integer part is found without switching the unit's rounding mode, so it must not depend on the mode.
TEST(FloatFaults, TheIntegerPartIsTheCastsInEveryRoundingMode)
{
    // Zeros of both signs, ties, values just below a whole number and values at the ends of
    // int32_t; 1e-4000L is nonzero as an extended long double but would be 0 as a double.
    const long double values[] = {
        0.0L,          -0.0L,          0.3L,          0.5L,       0.99999999999L, 1.0L,
        1.5L,          2.5L,           254.9999L,     255.0L,     -0.3L,          -0.5L,
        -1.0L,         -1.5L,          -2.5L,         -254.9999L, 1e-4000L,       -1e-4000L,
        2147483647.5L, -2147483648.5L, 2147483646.5L, 8388608.5L, 16777217.25L,   -4503599627370497.0L / 4194304.0L};
    const int modes[] = {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO};
    for (const int mode : modes) {
        ASSERT_EQ(std::fesetround(mode), 0);
        // The language defines the cast as dropping the fraction whatever the rounding mode, so it
        // can serve as the expected value.
        for (const long double value : values)
            EXPECT_EQ(TruncToInt32(value), static_cast<int32_t>(value)) << static_cast<double>(value) << " in " << mode;
    }
    // The mode outlives the test, and tests run later on this thread would round towards zero
    // without this.
    std::fesetround(FE_TONEAREST);
}
