// The OBJ writer's coordinates are the bytes printf's "%.17g" makes, for doubles of every kind a mesh may hold.

#include "app/mesh/obj_records.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Compares the OBJ writer's text with reference text, byte for byte. Printed and Put each turn one
// double into a string, by snprintf and by PutObjCoordinate, so that a difference in length shows
// as well as one in digits. The other tests hold the overload with a cache to the one without, and
// PutObjFace to std::to_string. The random numbers come from fixed seeds, so a failing value comes
// up again on the next run.
std::string Printed(double value)
{
    // The longest result takes 26 bytes with its end mark: " -1.7976931348623157e+308" is 25
    // characters.
    char text[40];
    std::snprintf(text, sizeof text, " %.17g", value);
    return text;
}

std::string Put(double value)
{
    char text[ObjVertexLineMax];
    // The call returns the number of bytes it wrote, which sets the string's length; no end mark
    // is needed.
    return std::string(text, PutObjCoordinate(text, value));
}

TEST(ObjNumbers, AreWhatPrintfMakesWithSeventeenDigits)
{
    std::mt19937_64 random(20261216);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> exponents(-80, 80);
    std::uniform_int_distribution<int> steps(-100000, 100000);
    // Many sit where %.17g changes notation: exponents from -4 to 16 print plainly, others with an
    // e, so 1e16 gives 10000000000000000 but 1e17 gives 1e+17.
    const double special[] = {0.0,
                              -0.0,
                              1.0,
                              -1.0,
                              0.1,
                              0.5,
                              1e-4,
                              9.9999999999999995e-5,
                              1e-5,
                              1e16,
                              1e17,
                              99999999999999999.0,
                              9.9999999999999995e16,
                              0.99999999999999994,
                              123456789012345678.0,
                              std::ldexp(1.0, 53),
                              std::ldexp(1.0, 60),
                              std::ldexp(1.0, -74),
                              std::ldexp(1.0, -1074),
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::min(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    for (double value : special) EXPECT_EQ(Put(value), Printed(value)) << Printed(value);
    int wrong = 0;
    // EXPECT lets the loop go on, so the count of wrong values ends it; the round of four is
    // finished first, so at most 23 failures are printed.
    for (int i = 0; i < 300000 && wrong < 20; ++i) {
        double values[4] = {
            unit(random) * 10,                           // a formula's heights
            std::ldexp(unit(random), exponents(random)), // any size
            steps(random) * 0.04 - 2,                    // grid corners
            std::bit_cast<double>(random()),             // any bits
        };
        for (double value : values) {
            const std::string put = Put(value), printed = Printed(value);
            if (put != printed) ++wrong;
            EXPECT_EQ(put, printed);
        }
    }
    // Ties and near-ties: values with exactly 18 and 19 significant digits.
    for (int i = 0; i < 100000; ++i) {
        // The integer division keeps the power whole, from 10^-20 to 10^20: exponent 79 gives 19.
        const double value =
            static_cast<double>(random() % 10'000'000'000'000'000'000ULL) * std::pow(10.0, exponents(random) / 4);
        ASSERT_EQ(Put(value), Printed(value));
    }
}

TEST(ObjNumbers, ReusedForTheSameDoubleAreThoseMadeAfresh)
{
    // Runs of one value, zeros of both signs (equal, yet other doubles), and lengths that shrink and grow.
    const double values[] = {0.5, 0.5, -0.0, 0.0, 0.0, -1.9999999999999998, -1.9999999999999998, 1e-7, 2, 2, 0.5};
    // A cache that compared with == would take the 0.0 after -0.0 for a repeat and write " -0"
    // where " 0" is due.
    TObjNumberCache cache;
    for (double value : values) {
        char text[64];
        const std::string reused(text, PutObjCoordinate(text, value, cache));
        EXPECT_EQ(reused, Put(value));
    }
}

TEST(ObjNumbers, OfFacesAreTheVertexNumbersFromOneInDecimal)
{
    std::mt19937_64 random(20261216);
    std::vector<uint64_t> numbers = {0,
                                     8,
                                     9,
                                     98,
                                     99,
                                     100,
                                     12345678,
                                     99999998,
                                     99999999,
                                     100000000,
                                     std::numeric_limits<uint32_t>::max(),
                                     std::numeric_limits<uint64_t>::max() - 1};
    // Around each power of ten the number of digits changes. For power 1, power - 2 wraps to the
    // largest uint64_t, and adding one gives 0 in the expected text.
    for (uint64_t power = 1; power <= 1'000'000'000'000'000'000ULL; power *= 10)
        for (uint64_t near : {power - 2, power - 1, power, power + 1}) numbers.push_back(near);
    for (int i = 0; i < 100000; ++i) numbers.push_back(random() >> (random() % 64));
    for (std::size_t i = 0; i + 2 < numbers.size(); ++i) {
        char text[ObjFaceLineMax];
        const uint64_t a = numbers[i], b = numbers[i + 1], c = numbers[i + 2];
        const std::string expected =
            "f " + std::to_string(a + 1) + " " + std::to_string(b + 1) + " " + std::to_string(c + 1) + "\n";
        ASSERT_EQ(std::string(text, PutObjFace(text, a, b, c)), expected);
    }
}

} // namespace
