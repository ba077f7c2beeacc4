/*
 * Checks what the drawing is built on: the layout and clearing of a picture's bytes, the mapping
 * from window coordinates to pixels, and the random sequence. Figures are compared exactly, since
 * a change in the last bit can move a pixel or alter the noise. The mapping tests share a fixture
 * that holds the two scales and two shifts, so they can also see which of them a failed setup had
 * already replaced. Arithmetic faults are expected as a particular kind, caught through FaultOf.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "base/float_faults.h"
#include "raster/picture.h"
#include "raster/random.h"
#include "raster/viewport.h"
#include "tests/fault_probe.h"

namespace {

struct TSizeCase {
    int32_t W, H;
    std::ptrdiff_t Stride;
};

TEST(PrepareImage, SizesRowsToWholeWordsAndStartsWhite)
{
    // A row takes 3 bytes a pixel, rounded up to a multiple of 4: 5 pixels need 15 bytes and get
    // 16, 7 need 21 and get 24, while 4 need exactly 12.
    const TSizeCase cases[] = {{500, 500, 1500}, {5, 3, 16}, {1, 1, 4}, {4, 2, 12}, {7, 1, 24}};
    for (const TSizeCase& c : cases) {
        TPicture picture;
        PreparePicture(picture, c.W, c.H);
        EXPECT_EQ(picture.Width, c.W);
        EXPECT_EQ(picture.Height, c.H);
        EXPECT_EQ(picture.Stride, c.Stride) << c.W;
        ASSERT_EQ(picture.Bytes.size(), static_cast<std::size_t>(c.Stride * c.H));
        // Goes over the stored bytes and not the pixels, so the padding has to be 255 too.
        for (uint8_t b : picture.Bytes) ASSERT_EQ(b, 255);
    }
}

TEST(ClearImage, StoresBlueGreenRedInEveryPixel)
{
    TPicture picture;
    PreparePicture(picture, 7, 3); // rows of 21 bytes padded to 24
    ClearPicture(picture, 255, 255, 230);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 7; ++x) {
            const uint8_t* p = picture.Row(y) + 3 * x;
            EXPECT_EQ(p[0], 230);
            EXPECT_EQ(p[1], 255);
            EXPECT_EQ(p[2], 255);
        }
    ClearPicture(picture, 1, 2, 3);
    // The last pixel of the last row, where a clear that miscounted the padding would go wrong.
    const uint8_t* last = picture.Row(2) + 3 * 6;
    EXPECT_EQ(last[0], 3);
    EXPECT_EQ(last[1], 2);
    EXPECT_EQ(last[2], 1);
}

// The mapping of a 500 x 500 picture.
class Viewport : public ::testing::Test {
protected:
    // The results stay in the fixture's fields, where PixelX and PixelY use them; call this first,
    // or fill in the fields by hand.
    void Set(double x1, double x2, double y1, double y2)
    {
        SetViewport(500, 500, x1, x2, y1, y2, ScaleX, ScaleY, ShiftX, ShiftY);
    }
    int32_t PixelX(double u) const { return ToPixelX(ScaleX, ShiftX, u); }
    int32_t PixelY(double v) const { return ToPixelY(ScaleY, ShiftY, v); }
    double ScaleX = 0.0, ScaleY = 0.0, ShiftX = 0.0, ShiftY = 0.0;
};

TEST_F(Viewport, DefaultWindowFigures)
{
    Set(-3.5, 3, -4, 2.25);
    // The scales are 500 / 6.5 and 500 / 6.25. ShiftX is 3.5 x 76.92 = 269.23 and ShiftY is 2.25 x
    // 80 = 180, the pixel position of coordinate 0. Rows count downwards, so y = 1 lands at 180 -
    // 80 = 100.
    EXPECT_EQ(ScaleX, 76.92307692307692);
    EXPECT_EQ(ScaleY, 80.0);
    EXPECT_EQ(ShiftX, 269.2307692307692);
    EXPECT_EQ(ShiftY, 180.0);

    struct TCase {
        double Coordinate;
        int32_t Pixel;
    };
    // The window's far edges map one past the last column and row.
    for (const TCase& c : {TCase{-3.5, 0}, TCase{0, 269}, TCase{3, 500}})
        EXPECT_EQ(PixelX(c.Coordinate), c.Pixel) << c.Coordinate;
    for (const TCase& c : {TCase{2.25, 0}, TCase{0, 180}, TCase{-4, 500}, TCase{1, 100}})
        EXPECT_EQ(PixelY(c.Coordinate), c.Pixel) << c.Coordinate;
}

TEST_F(Viewport, ExactHalvesRoundToEven)
{
    // Both scales are 1 here, with shifts 0 and 500, so halves reach the rounding unchanged: y =
    // 1.5 gives 498.5 and y = 2.5 gives 497.5, and both go to 498.
    Set(0, 500, 0, 500);
    struct TCase {
        double Coordinate;
        int32_t Pixel;
    };
    for (const TCase& c : {TCase{2.5, 2}, TCase{3.5, 4}, TCase{-0.5, 0}, TCase{499.5, 500}, TCase{-1.5, -2}})
        EXPECT_EQ(PixelX(c.Coordinate), c.Pixel) << c.Coordinate;
    for (const TCase& c : {TCase{0.5, 500}, TCase{1.5, 498}, TCase{2.5, 498}})
        EXPECT_EQ(PixelY(c.Coordinate), c.Pixel) << c.Coordinate;
}

TEST_F(Viewport, MappingIsEvaluatedInExtendedPrecision)
{
    // 2.5 + 2^-60 is a double 2.5, an exact half that would go to 2; in extended it is above the half.
    ScaleX = 1.0;
    ShiftX = 2.5;
    ScaleY = 1.0;
    ShiftY = 2.5;
    EXPECT_EQ(PixelX(std::ldexp(1.0, -60)), 3);
    EXPECT_EQ(PixelY(-std::ldexp(1.0, -60)), 3);
}

TEST_F(Viewport, FaultsLeaveTheLaterFieldsAsTheyWere)
{
    struct TCase {
        const char* What;
        double X1, X2, Y1, Y2;
        FloatFaultKind Fault;
        bool ScaleXIsNew;
    };
    // The scales are worked out before the shifts, X before Y. A fault in the width therefore
    // changes nothing, while one in the height comes after ScaleX has become 500 / 2 = 250. 500 /
    // 1e-320 would be 5e322, beyond the largest double.
    const TCase cases[] = {
        {"no width", 1, 1, 0, 1, FloatFaultKind::DivisionByZero, false},
        {"no height", 0, 2, 2, 2, FloatFaultKind::DivisionByZero, true},
        {"tiny width", 0, 1e-320, 0, 1, FloatFaultKind::Overflow, false},
        {"tiny height", 0, 2, 0, 1e-320, FloatFaultKind::Overflow, true},
    };
    for (const TCase& c : cases) {
        // Puts known values back before each case, since the previous one may have left a new
        // ScaleX.
        Set(-3.5, 3, -4, 2.25);
        EXPECT_EQ(FaultOf([&] { Set(c.X1, c.X2, c.Y1, c.Y2); }), c.Fault) << c.What;
        EXPECT_EQ(ScaleX, c.ScaleXIsNew ? 250.0 : 76.92307692307692) << c.What;
        EXPECT_EQ(ScaleY, 80.0) << c.What;
        EXPECT_EQ(ShiftX, 269.2307692307692) << c.What;
        EXPECT_EQ(ShiftY, 180.0) << c.What;
    }
}

TEST_F(Viewport, PixelsBeyondTheIntegerRangeAreInvalid)
{
    // Scale 1 and shift 0 make the x coordinate the pixel itself, so the cases below sit exactly
    // on the ends of the 32-bit range and one step past them.
    Set(0, 500, 0, 500);
    EXPECT_EQ(PixelX(2147483647.0), 2147483647);
    EXPECT_EQ(PixelX(-2147483648.0), -2147483648);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double u : {2147483648.0, -2147483649.0, 1e300, nan})
        EXPECT_EQ(FaultOf([&] { PixelX(u); }), FloatFaultKind::InvalidOperation) << u;
    EXPECT_EQ(FaultOf([&] { PixelY(-1e12); }), FloatFaultKind::InvalidOperation);
}

TEST(RandomGenerator, SequenceFromTheProgramStart)
{
    const uint32_t states[] = {1u, 134775814u, 3698175007u, 870078620u, 1172187917u};
    RandomSeed = 0;
    // The state is advanced first and the number made from the new state: 0 becomes 1, and 1 /
    // 2^32 is 2.33e-10. The next is 134775814 / 2^32 = 0.0314.
    const double first = Random();
    EXPECT_EQ(RandomSeed, states[0]);
    const double second = Random();
    EXPECT_EQ(RandomSeed, states[1]);
    EXPECT_EQ(first, 2.3283064365386963e-10);
    EXPECT_EQ(second, 0.031379939522594213);
    for (int i = 2; i < 5; ++i) {
        const double value = Random();
        EXPECT_EQ(RandomSeed, states[i]);
        EXPECT_EQ(value, std::ldexp(static_cast<double>(states[i]), -32));
    }
}

} // namespace
