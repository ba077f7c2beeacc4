// Reading the values of the picture's options: what is accepted, what each becomes, and that every refusal names
// its option (and the limit, where one is passed).

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/panel/picture_option_values.h"

namespace {

// A successful call returns no error and overwrites the size; a refused one returns the message
// and leaves the size alone.
TEST(ReadSizeValue, TwoWholeNumbersWithALowerCaseX)
{
    struct TCase {
        const char* Text;
        int32_t W, H;
    };
    // Leading zeros do not mean octal: 0037x023 is 37 by 23. 16384x4096 and 8192x8192 both have
    // exactly the 67108864 pixels allowed.
    const TCase read[] = {
        {"500x500", 500, 500},     {"1x1", 1, 1},        {"16384x4096", 16384, 4096}, {"4096x16384", 4096, 16384},
        {"8192x8192", 8192, 8192}, {"0037x023", 37, 23}, {"2000x2000", 2000, 2000},   {"1x16384", 1, 16384},
    };
    for (const TCase& c : read) {
        TPictureSize size{7, 7};
        EXPECT_FALSE(ReadSizeValue(c.Text, size)) << c.Text;
        EXPECT_EQ(size.Width, c.W) << c.Text;
        EXPECT_EQ(size.Height, c.H) << c.Text;
    }
    // 0x500 is a width of zero here, not a hexadecimal number, and the twenty nines must be
    // refused rather than wrap round to some valid width.
    const char* refused[] = {
        "",     "500",  "500X500", "500*500", "500x", "x500",  "0x500", "500x0", "16385x1", "1x16385",
        "-5x5", "+5x5", " 5x5",    "5x5 ",    "5x 5", "5.0x5", "5x5x5", "5,5",   "1e3x1e3", "99999999999999999999x1"};
    for (const char* text : refused) {
        // Two different values, so that a changed or exchanged side would show.
        TPictureSize size{7, 9};
        const std::optional<std::string> error = ReadSizeValue(text, size);
        ASSERT_TRUE(error) << text;
        EXPECT_EQ(*error, std::string("--size needs WxH, two whole numbers from 1 to 16384 with a lower-case x between "
                                      "them, not '") +
                              text + "'");
        EXPECT_EQ(size.Width, 7);
        EXPECT_EQ(size.Height, 9);
    }
}

// Each side may be in range while the product is not: 8192 x 8193 is 8192 pixels over. This
// refusal has its own message, which gives the product.
TEST(ReadSizeValue, APictureOfMoreThan67108864PixelsNamesTheLimit)
{
    TPictureSize size;
    EXPECT_FALSE(ReadSizeValue("8192x8192", size)); // 67108864 exactly
    EXPECT_EQ(ReadSizeValue("8192x8193", size).value_or(""),
              "--size 8192x8193 has 67117056 pixels: W x H may be at most 67108864");
    EXPECT_EQ(ReadSizeValue("16384x16384", size).value_or(""),
              "--size 16384x16384 has 268435456 pixels: W x H may be at most 67108864");
    // Still the width from the first, accepted text; storing the refused 16384x16384 would have
    // changed it.
    EXPECT_EQ(size.Width, 8192);
}

TEST(ReadAntiAliasingValue, AWholeNumberFrom1To8)
{
    for (int n = 1; n <= 8; ++n) {
        int32_t value = 0;
        EXPECT_FALSE(ReadAntiAliasingValue(std::to_string(n), value));
        EXPECT_EQ(value, n);
    }
    int32_t value = 0;
    EXPECT_FALSE(ReadAntiAliasingValue("04", value));
    EXPECT_EQ(value, 4);
    // 4294967298 is 2^32 + 2, which would pass as 2 if it were cut to 32 bits.
    for (const char* text : {"0", "9", "", "-1", "2.0", " 2", "2 ", "x", "10", "4294967298"}) {
        int32_t kept = 3;
        EXPECT_EQ(ReadAntiAliasingValue(text, kept).value_or(""),
                  std::string("--aa needs a whole number from 1 to 8, not '") + text + "'");
        EXPECT_EQ(kept, 3);
    }
}

// The limit applies to the enlarged picture, N W by N H, so the factor counts twice: 2048x2049 at
// 8 is 16384x16392, 131072 pixels too many.
TEST(CheckDrawnSize, AtMost268435456PixelsDrawn)
{
    EXPECT_FALSE(CheckDrawnSize({500, 500}, 8));
    EXPECT_FALSE(CheckDrawnSize({2048, 2048}, 8));   // 16384 x 16384, exactly the limit
    EXPECT_FALSE(CheckDrawnSize({8192, 8192}, 2));   // the same
    EXPECT_FALSE(CheckDrawnSize({16384, 16384}, 1)); // not a size --size gives, but within this limit
    EXPECT_EQ(CheckDrawnSize({2048, 2049}, 8).value_or(""),
              "--aa 8 at 2048x2049 draws 16384x16392 = 268566528 pixels: (N W) x (N H) may be at most 268435456");
    EXPECT_EQ(CheckDrawnSize({5000, 5000}, 8).value_or(""),
              "--aa 8 at 5000x5000 draws 40000x40000 = 1600000000 pixels: (N W) x (N H) may be at most 268435456");
    // The size alone passes ReadSizeValue, but a factor of 3 makes nine times its 67108864 pixels.
    // A factor of 2 would reach the limit exactly.
    EXPECT_TRUE(CheckDrawnSize({16384, 4096}, 3));
}

TEST(ReadOptionNumber, AsThePanelReadsAnAngle)
{
    struct TCase {
        const char* Text;
        double Value;
    };
    // A comma serves as the decimal point and spaces around the number are ignored. A value too
    // small for a double, such as 1e-400, is accepted as 0.
    const TCase read[] = {
        {"0", 0.0},
        {"1.5", 1.5},
        {"1,5", 1.5},
        {"  -2.25  ", -2.25},
        {"+3", 3.0},
        {"1e3", 1000.0},
        {"0.1", 0.1}, // rounded to the double nearest 0.1, not to the six-byte real
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"1e-400", 0.0},
        {"5.", 5.0},
        {".5", 0.5},
    };
    for (const TCase& c : read) {
        double value = 99;
        EXPECT_FALSE(ReadOptionNumber("--t", c.Text, value)) << c.Text;
        EXPECT_EQ(value, c.Value) << c.Text;
    }
    // The C library's strtod would take 0x10, nan and inf, so these rows hold the reader to plain
    // decimal numbers.
    for (const char* text : {"", "  ", "abc", "1..2", "1,5,5", "1e", "0x10", "1 2", "nan", "inf"}) {
        double value = 99;
        EXPECT_EQ(ReadOptionNumber("--t", text, value).value_or(""),
                  std::string("--t needs a number, not '") + text + "'");
        EXPECT_EQ(value, 99);
    }
    // Well-formed numbers too large for a double get a message of their own. 1.8e308 lies just
    // above the largest double, about 1.7977e308, which the table above accepts.
    for (const char* text : {"1e309", "-1e309", "1.8e308", "1e5000", "1e99999"}) {
        double value = 99;
        EXPECT_EQ(ReadOptionNumber("--t", text, value).value_or(""),
                  std::string("--t needs a number within the range of a double (about 1.8e308), not '") + text + "'");
        EXPECT_EQ(value, 99);
    }
}

TEST(ReadZRangeValue, TwoNumbersWithALessThanB)
{
    struct TCase {
        const char* Text;
        double ZMin, ZMax;
    };
    const TCase read[] = {
        {"-1:1", -1, 1}, {"0,5:2.5", 0.5, 2.5}, {" -4 : 0 ", -4, 0}, {"1e-300:2e-300", 1e-300, 2e-300}};
    for (const TCase& c : read) {
        TZRange range;
        EXPECT_FALSE(ReadZRangeValue(c.Text, range)) << c.Text;
        EXPECT_EQ(range.ZMin, c.ZMin) << c.Text;
        EXPECT_EQ(range.ZMax, c.ZMax) << c.Text;
    }
    // A must be strictly less than B after conversion: 0 and -0 compare equal, and 1e-400 and
    // 1e-401 both become 0.
    for (const char* text : {"1:1", "2:1", "0:-0", "1", "1:", ":1", "a:b", "1:2:3", "1;2", "", "1e-400:1e-401"}) {
        TZRange range{5, 6};
        EXPECT_EQ(ReadZRangeValue(text, range).value_or(""),
                  std::string("--z-range needs A:B, two numbers with A less than B, not '") + text + "'");
        EXPECT_EQ(range.ZMin, 5);
        EXPECT_EQ(range.ZMax, 6);
    }
    TZRange range;
    // An end too large for a double is reported as out of range, not as a wrong order.
    EXPECT_EQ(ReadZRangeValue("-1e400:1", range).value_or(""),
              "--z-range needs A and B within the range of a double (about 1.8e308), not '-1e400:1'");
}

TEST(ReadAmbientValue, APercentageFrom0To100)
{
    // Both ends of the range are allowed. Minus zero passes too, because it is not less than 0,
    // and it compares equal to 0.
    for (const auto& [text, percent] : {std::pair{"0", 0.0}, std::pair{"100", 100.0}, std::pair{"15", 15.0},
                                        std::pair{" 12,5 ", 12.5}, std::pair{"1e2", 100.0}, std::pair{"-0", -0.0}}) {
        double value = 7;
        EXPECT_FALSE(ReadAmbientValue(text, value)) << text;
        EXPECT_EQ(value, percent) << text;
    }
    // Unlike ReadOptionNumber and ReadZRangeValue, a number beyond the double range has no message
    // of its own here: 1e400 is simply not a percentage from 0 to 100.
    for (const char* text : {"-1", "100.5", "101", "-0.001", "", "abc", "1e400", "50%"}) {
        double value = 7;
        EXPECT_EQ(ReadAmbientValue(text, value).value_or(""),
                  std::string("--ambient needs a percentage from 0 to 100, not '") + text + "'");
        EXPECT_EQ(value, 7);
    }
}

} // namespace
