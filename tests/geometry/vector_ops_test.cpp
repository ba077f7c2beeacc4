/*
 * Holds the 3D vector helpers and the cosine between two vectors to worked cases. Plain integers
 * come first, then inputs whose products leave the double range while the result stays inside it,
 * then results outside it, which must end in an overflow fault reported by FaultOf. The last test
 * ties the sign that CosinePositive gives to the sign of the quotient from CosineOf.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "geometry/vector_ops.h"
#include "tests/fault_probe.h"

namespace {

// Compares without a tolerance. Since 0 == -0, the sign of a zero component goes unchecked.
void ExpectPoint(TPoint3D actual, TPoint3D expected)
{
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

TEST(VectorOps, PlainCases)
{
    ExpectPoint(VecSub({1, 2, 3}, {4, 6, 8}), {3, 4, 5}); // the second operand minus the first
    ExpectPoint(VecSub({1, 2, 3}, {1, 2, 3}), {0, 0, 0});
    EXPECT_EQ(Dot({1, 2, 3}, {4, 5, 6}), 32.0);
    EXPECT_EQ(Norm({3, 4, 12}), 13.0);
    ExpectPoint(Cross({1, 0, 0}, {0, 1, 0}), {0, 0, 1});
    ExpectPoint(Cross({0, 1, 0}, {1, 0, 0}), {0, 0, -1});
    ExpectPoint(Cross({1, 2, 3}, {-2, -4, -6}), {0, 0, 0});
    ExpectPoint(Cross({1, 2, 3}, {4, 5, 6}), {-3, 6, -3});
}

TEST(VectorOps, ResultsMayBeStoredIntoAnOperand)
{
    TPoint3D a{1, 2, 3};
    a = VecSub(a, {4, 6, 8});
    ExpectPoint(a, {3, 4, 5});
    TPoint3D b{1, 2, 3};
    // The y component needs the old b.x: 3*4 - 1*6 = 6. Had -3 already been stored there, it would
    // come out as 12 + 18 = 30.
    b = Cross(b, {4, 5, 6});
    ExpectPoint(b, {-3, 6, -3});
}

TEST(VectorOps, IntermediatesAreExtended)
{
    // Each of these overflows or underflows in doubles before the result is formed.
    EXPECT_EQ(Dot({1e300, 1e300, 0}, {1e10, -1e10, 0}), 0.0);
    // 1e200 squared is 1e400, beyond the double limit of about 1.8e308; the squares in the next
    // case, near 1e-399, would vanish to 0.
    EXPECT_EQ(Norm({1e200, 0, 0}), 1e200);
    EXPECT_DOUBLE_EQ(Norm({3e-200, 4e-200, 0}), 5e-200);
    ExpectPoint(Cross({0, 1e300, 1e300}, {0, 1e10, 1e10}), {0, 0, 0});
}

TEST(VectorOps, ResultsBeyondTheDoubleRangeOverflow)
{
    EXPECT_EQ(FaultOf([] { VecSub({-1e308, 0, 0}, {1e308, 0, 0}); }), FloatFaultKind::Overflow);
    EXPECT_EQ(FaultOf([] { Dot({1e200, 0, 0}, {1e200, 0, 0}); }), FloatFaultKind::Overflow);
    EXPECT_EQ(FaultOf([] { Cross({0, 1e200, 0}, {0, 0, 1e200}); }), FloatFaultKind::Overflow);
    // The cosine itself would be about 0.707 and both lengths fit a double, but the dot product of
    // 1e400 does not.
    EXPECT_EQ(FaultOf([] { CosAngle({1e200, 0, 0}, {1e200, 1e200, 0}); }), FloatFaultKind::Overflow);
}

TEST(CosAngle, Cases)
{
    struct TCase {
        TPoint3D A, B;
        double Cos;
    };
    const TCase cases[] = {
        {{1, 1, 0}, {1, 0, 0}, 1 / std::sqrt(2.0)},
        {{1, 0, 0}, {-2, 0, 0}, -1},
        {{1, 0, 0}, {0, 3, 0}, 0},
        {{0, 0, 0}, {1, 2, 3}, 0},
        {{1, 2, 3}, {0, 0, 0}, 0},
        {{0, 0, 0}, {0, 0, 0}, 0},
        {{1e-26, 0, 0}, {1, 0, 0}, 0},
        {{1, 0, 0}, {0, 0, 1e-26}, 0},
        {{1e-25, 0, 0}, {1, 0, 0}, 1}, // the null test is strict
        {{1, 0, 0}, {0, -1e-25, 0}, 0},
        {{0, 0, 1e-25}, {0, 0, -5}, -1},
    };
    // Doubles just below 1 lie about 1.1e-16 apart, so this tolerance accepts no neighbour of the
    // nonzero cosines in the table.
    for (const TCase& c : cases) EXPECT_NEAR(CosAngle(c.A, c.B), c.Cos, 1e-16) << c.A.x << " " << c.A.y << " " << c.A.z;
}

TEST(CosAngle, TheSignWithoutTheDivisionIsTheSignWithIt)
{
    struct TCase {
        double Dot, NormA, NormB;
    };
    const TCase cases[] = {
        {0.5, 1, 1},
        {-0.5, 2, 3},
        {0, 1, 1},
        {-0.0, 1, 1},
        {0x1p-100, 0x1p450, 0x1p450},  // the smallest quotient the shortcut takes: 2^-1000
        {0x1p-101, 1, 1},              // below the shortcut's dot: divided
        {0x1p-1074, 1e-20, 1e-20},     // divided, and far from 0
        {0x1p-1074, 0x1p500, 0x1p500}, // divided: the quotient is too small for a double and rounds to 0
        {-0x1p-1000, 0x1p451, 1},      // a length beyond the shortcut's
        {1e300, 0x1p500, 0x1p500},
    };
    for (const TCase& c : cases) {
        // Dividing in long double and narrowing once at the end decides the tiny cases: 2^-1074 /
        // 2^1000 is positive as an extended value but 0 as a double, so the expected answer there
        // is false.
        const long double quotient = static_cast<long double>(c.Dot) / c.NormA / c.NormB;
        EXPECT_EQ(CosinePositive(c.Dot, c.NormA, c.NormB), static_cast<double>(quotient) > 0) << c.Dot;
        EXPECT_EQ(CosinePositive(c.Dot, c.NormA, c.NormB), CosineOf(c.Dot, c.NormA, c.NormB) > 0) << c.Dot;
    }
    // A length of exactly 1 is not divided by, which changes nothing.
    for (const double dot : {0.1, 1.0 / 3, -7e-300, 123456.789}) {
        const long double perNormA = static_cast<long double>(dot) / 3.7;
        EXPECT_EQ(CosineOf(dot, 3.7, 1.0), static_cast<double>(perNormA / 1.0L));
    }
}

} // namespace
