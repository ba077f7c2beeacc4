// The values of each frame: computed in extended precision one operation after the other as written, rounded once;
// the pinned cases come out otherwise in doubles and otherwise with the quotient taken first.

#include <gtest/gtest.h>

#include "app/motion/frame_values.h"
#include "base/float_faults.h"

namespace {

// Pins the angle, the varied values and the set of replaced options for chosen frames, comparing
// exactly and not within a tolerance. TurnedAlfa divides by the number of frames, so a full turn
// stops one step short of its start; VariedValue divides by one less, so the last frame reaches
// the end value. FrameValues brings both together and fills only the fields that the options name.
TEST(FrameValues, TurnedAlfaTakesTheProductThenTheQuotientThenTheSum)
{
    struct TCase {
        double Alfa, Degrees;
        int32_t Frame, Frames;
        double Alfa_k;
    };
    // Worked by hand, the last frame of 72 gives 30 + 360 * 71 / 72 = 385: the angle is not
    // brought back below 360. The hexadecimal constants state a double exactly, down to its last
    // bit.
    const TCase cases[] = {
        {0x1.999999999999ap-4, -0x1.68p+6, 74, 173, -0x1.332d47eab0fbp+5},
        {0x1.999999999999ap-4, 0x1.f45999999999ap+9, 17, 160, 0x1.a9b28f5c28f5dp+6},
        {0x1.999999999999ap-4, 0x1.f45999999999ap+9, 133, 183, 0x1.6bb13dd4e9e5bp+9},
        {0x1.999999999999ap-4, 0x1.6cp+5, 154, 173, 0x1.44d2b8154f05p+5},
        {0x1.ep+4, -0x1.68p+6, 59, 163, -0x1.49d0e228d5986p+1},
        {0x1.0a66666666666p+5, -0x1.68p+6, 27, 73, 0x1.93fd31cc18d96p-7},
        {30.0, 360.0, 0, 72, 30.0},
        {30.0, 360.0, 1, 72, 35.0},
        {30.0, 360.0, 71, 72, 385.0},
        {30.0, 0.0, 5, 7, 30.0},
        {-5.5, 360.0, 36, 72, 174.5},
        {0.0, 1.0, 99999, 100000, 0.99999},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TurnedAlfa(c.Alfa, c.Degrees, c.Frame, c.Frames), c.Alfa_k)
            << c.Alfa << " " << c.Degrees << " " << c.Frame << "/" << c.Frames;
}

TEST(FrameValues, VariedValueGoesFromTheFirstFrameToTheLast)
{
    struct TCase {
        double From, To;
        int32_t Frame, Frames;
        double Value;
    };
    // Frame 1 of 5 from 0 to 360 is 360 * 1 / 4 = 90. A single frame would divide by zero, so it
    // takes the first value. In the last case the difference, 2e308, is beyond a double but fits
    // in extended precision.
    const TCase cases[] = {
        {0x1.999999999999ap-4, -0x1.a666666666666p+1, 14, 106, -0x1.69d0369d0369cp-2},
        {0x1.999999999999ap-4, -0x1.a666666666666p+1, 103, 196, -0x1.b22655988cbcp+0},
        {-0x1.4p+2, 0x1.6666666666666p-1, 65, 75, 0x1.bacf914c1baa2p-8},
        {-0x1.4p+2, 0x1.6666666666666p-1, 51, 79, -0x1.45e85e85e85e8p+0},
        {-0x1.4p+2, 0x1.6666666666666p-1, 77, 87, 0x1.a7e36c5a7e36ap-4},
        {-0x1.4p+2, 0x1.6666666666666p-1, 94, 116, -0x1.5d0ce94b3de2bp-2},
        {0.1, 0.7, 0, 1, 0.1},  // one frame: the first value
        {0.1, 0.7, 0, 9, 0.1},  // the first frame
        {0.1, 0.7, 8, 9, 0.7},  // the last
        {-5.0, 5.0, 5, 11, 0.0},
        {0.0, 360.0, 1, 5, 90.0},
        {2.0, 2.0, 3, 4, 2.0},
        {-1e308, 1e308, 1, 3, 0.0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(VariedValue(c.From, c.To, c.Frame, c.Frames), c.Value)
            << c.From << " " << c.To << " " << c.Frame << "/" << c.Frames;
}

TEST(FrameValues, AnAlfaBeyondTheDoubleRangeIsAnOverflow)
{
    try {
        // The sum, 1.5e308 + 0.99e308, is beyond the largest double, about 1.8e308, so the
        // rounding to a double must raise the fault.
        TurnedAlfa(1.5e308, 1e308, 99, 100);
        FAIL() << "no fault";
    } catch (const FloatFault& fault) {
        EXPECT_EQ(fault.kind(), FloatFaultKind::Overflow);
    }
    EXPECT_EQ(VariedValue(1.5e308, 1.7e308, 1, 2), 1.7e308);
}

TEST(FrameValues, FrameValuesReplaceWhatTheOptionsName)
{
    TMotionOptions options;
    options.Frames = 5;
    options.Turn = 360.0;
    options.Varies = {{TVariedValue::T, 0.0, 4.0},         {TVariedValue::Beta, 10.0, 50.0},
                      {TVariedValue::Dist, 3.0, 7.0},       {TVariedValue::AlfaLight, 0.0, 40.0},
                      {TVariedValue::BetaLight, 0.0, -8.0}};
    // Frame 2 of 5 has turned 360 * 2 / 5 = 144 degrees but is halfway, 2 / 4, through each varied
    // range: Beta is 10 + 40 / 2 = 30.
    const TFrameValues values = FrameValues(options, 30.0, 2);
    EXPECT_EQ(values.Alfa, 30.0 + 144.0);
    EXPECT_EQ(values.T, 2.0);
    EXPECT_EQ(values.Beta, 30.0);
    EXPECT_EQ(values.Dist, 5.0);
    EXPECT_EQ(values.AlfaLight, 20.0);
    EXPECT_EQ(values.BetaLight, -4.0);

    TMotionOptions alfa;
    alfa.Frames = 3;
    alfa.Varies = {{TVariedValue::Alfa, 10.0, 20.0}};
    const TFrameValues varied = FrameValues(alfa, 99.0, 1);
    EXPECT_EQ(varied.Alfa, 15.0);
    // The fields are optionals, so this asks whether they are set; a value of zero would count as
    // set.
    EXPECT_FALSE(varied.T || varied.Beta || varied.Dist || varied.AlfaLight || varied.BetaLight);

    TMotionOptions still;
    still.Frames = 4;
    const TFrameValues none = FrameValues(still, 30.0, 3);
    EXPECT_FALSE(none.Alfa || none.T || none.Beta || none.Dist || none.AlfaLight || none.BetaLight);
}

} // namespace
