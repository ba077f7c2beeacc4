// The STL normal of a flat triangle (the base's), written without its square root, is the very floats the
// general formula gives, for corners of every size, degenerate ones and ones that are not finite.

#include "app/mesh/stl_records.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

// The normal as a reader works it out: in doubles from the stored floats, divided by its length.
void GeneralNormal(const float (&c)[9], float (&normal)[3])
{
    // Widening before subtracting matters: a difference taken in float would already be rounded,
    // and the largest floats could overflow.
    const double ux = double{c[3]} - c[0], uy = double{c[4]} - c[1], uz = double{c[5]} - c[2];
    const double vx = double{c[6]} - c[0], vy = double{c[7]} - c[1], vz = double{c[8]} - c[2];
    double n[3] = {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
    // The squares stay within a double for finite corners (a component is below 1e78, so its
    // square is below 1e156), so a length that is not finite comes from an infinite or NaN corner.
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // Multiplying by the reciprocal can round otherwise than dividing by the length, and the
    // comparison is of bits. A NaN length fails the first test and gives zeros too.
    for (int i = 0; i < 3; ++i)
        normal[i] = length > 0.0 && std::isfinite(length) ? static_cast<float>(n[i] * (1.0 / length)) : 0.0f;
}

void ExpectNormalAsGeneral(const float (&corners)[9])
{
    uint8_t record[StlTriangleSize];
    PutStlTriangle(record, corners);
    float expected[3];
    GeneralNormal(corners, expected);
    // Bytes are compared since == would take -0 for +0 and never match a NaN.
    EXPECT_EQ(std::memcmp(record, expected, sizeof expected), 0)
        << corners[0] << " " << corners[1] << " " << corners[2] << " / " << corners[3] << " " << corners[4] << " / "
        << corners[6] << " " << corners[7];
    EXPECT_EQ(std::memcmp(record + 12, corners, sizeof corners), 0);
}

TEST(StlNormal, OfFlatTrianglesIsWhatTheGeneralFormulaGives)
{
    std::mt19937_64 random(20261216);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_int_distribution<int> exponents(-150, 128);
    std::uniform_int_distribution<int> kinds(0, 5);
    const float special[] = {0.0f,
                             -0.0f,
                             std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::max(),
                             -std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};
    // Three of the six kinds fall to the default, whose 17 values from -2 to 2 in quarters often
    // coincide: 0.3 * 8 = 2.4 rounds to 2 and gives 0.5.
    auto coordinate = [&]() -> float {
        switch (kinds(random)) {
        case 0: return special[random() % std::size(special)];
        case 1: return std::ldexp(unit(random), exponents(random)); // any size
        case 2: return std::bit_cast<float>(static_cast<uint32_t>(random()));
        default: return std::round(unit(random) * 8.0f) / 4.0f; // a grid, where corners meet and triangles fold
        }
    };
    for (int i = 0; i < 200000; ++i) {
        const float z = coordinate();
        float corners[9] = {coordinate(), coordinate(), z, coordinate(), coordinate(), z,
                            coordinate(), coordinate(), z};
        // Where z is zero the triangle stays flat with zeros of both signs; another finite z makes
        // it sloped, which must still match the general formula.
        if (i % 7 == 0) corners[5] = -corners[2]; // +0 beside -0
        ExpectNormalAsGeneral(corners);
        if (HasFailure()) return;
    }
}

TEST(StlNormal, OfTheBaseBelowASurfaceTriangleIsThatOfItsFlatCopyTurnedRound)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(-3.0, 3.0);
    for (int i = 0; i < 10000; ++i) {
        const TMeshPoint a{unit(random), unit(random), unit(random)}, b{unit(random), unit(random), unit(random)},
            c{unit(random), unit(random), unit(random)};
        const double baseZ = i % 3 == 0 ? -1e39 : unit(random) - 4; // one beyond what a float holds
        uint8_t surface[StlTriangleSize], base[StlTriangleSize], expected[StlTriangleSize];
        PutStlTriangle(surface, a, b, c);
        // The base is made from the finished surface record: same x and y, z replaced, second and
        // third corners swapped so that it faces the other way.
        PutStlBaseTriangle(base, surface, baseZ);
        float corners[9];
        std::memcpy(corners, surface + 12, sizeof corners);
        const float z = static_cast<float>(baseZ);
        const float flat[9] = {corners[0], corners[1], z, corners[6], corners[7], z, corners[3], corners[4], z};
        PutStlTriangle(expected, flat);
        ASSERT_EQ(std::memcmp(base, expected, StlTriangleSize), 0) << i;
    }
}

TEST(StlNormal, OfSlopedTrianglesIsWhatTheGeneralFormulaGives)
{
    // The second case can be worked by hand: its edges (1, 0, 1) and (0, 1, 2) give (-1, -2, 1),
    // to be divided by the root of 6. The third has its corners in one line, so its normal is
    // zero.
    const float cases[][9] = {
        {-2.0f, -2.0f, -0.0013418505f, -1.8f, -2.0f, -0.002869247f, -1.8f, -1.8f, -0.0061352425f},
        {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 2.0f},
        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 2.0f},
        {1e30f, 0.0f, 1e-30f, -1e30f, 1.0f, 3e38f, 0.0f, 1e-40f, -3e38f},
    };
    for (const auto& corners : cases) ExpectNormalAsGeneral(corners);
}

} // namespace
