#include <cmath>

#include <gtest/gtest.h>

#include "geometry/vector_ops.h"
#include "tests/fault_probe.h"

namespace {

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
    b = Cross(b, {4, 5, 6});
    ExpectPoint(b, {-3, 6, -3});
}

TEST(VectorOps, IntermediatesAreExtended)
{
    // Each of these overflows or underflows in doubles before the result is formed.
    EXPECT_EQ(Dot({1e300, 1e300, 0}, {1e10, -1e10, 0}), 0.0);
    EXPECT_EQ(Norm({1e200, 0, 0}), 1e200);
    EXPECT_DOUBLE_EQ(Norm({3e-200, 4e-200, 0}), 5e-200);
    ExpectPoint(Cross({0, 1e300, 1e300}, {0, 1e10, 1e10}), {0, 0, 0});
}

TEST(VectorOps, ResultsBeyondTheDoubleRangeOverflow)
{
    EXPECT_EQ(FaultOf([] { VecSub({-1e308, 0, 0}, {1e308, 0, 0}); }), FloatFaultKind::Overflow);
    EXPECT_EQ(FaultOf([] { Dot({1e200, 0, 0}, {1e200, 0, 0}); }), FloatFaultKind::Overflow);
    EXPECT_EQ(FaultOf([] { Cross({0, 1e200, 0}, {0, 0, 1e200}); }), FloatFaultKind::Overflow);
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
    for (const TCase& c : cases) EXPECT_NEAR(CosAngle(c.A, c.B), c.Cos, 1e-16) << c.A.x << " " << c.A.y << " " << c.A.z;
}

} // namespace
