/*
 * Pins the degree conversion at 180 and the cut-off at magnitude 2^63, where sine and cosine give
 * 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/extended_math.h"

namespace {

TEST(Angles, DegreesAndTheLimitOfTheSine)
{
    EXPECT_EQ(DegToRad(180), Pi);
    EXPECT_EQ(Pi, std::acos(-1.0L));
    const long double limit = std::ldexp(1.0L, 63);
    EXPECT_EQ(SinExt(limit), 0.0L);
    EXPECT_EQ(CosExt(-limit), 0.0L);
    EXPECT_NE(CosExt(std::nextafter(limit, 0.0L)), 0.0L);
    EXPECT_EQ(SinExt(0.5L), std::sin(0.5L));
}

} // namespace
