// Reading the options of an animation: what is accepted, what each becomes, that a refusal names its option and
// leaves the value as it was, and which options cannot go together.

#include <gtest/gtest.h>

#include "app/panel/motion_options.h"

namespace {

// Both readers go through the same table, so their limits and messages can differ only in the
// option's name and its maximum.
TEST(MotionOptions, FramesAndJobsAreWholeNumbersInTheirRange)
{
    // Read is a plain function pointer, so both readers must keep this one signature; an overload
    // or a changed parameter type would stop the table from compiling.
    struct TCase {
        std::optional<std::string> (*Read)(std::string_view, int32_t&);
        const char* Option;
        int32_t Max;
    };
    for (const TCase& c : {TCase{ReadFramesValue, "--frames", 100000}, TCase{ReadJobsValue, "--jobs", 1024}}) {
        // Leading zeros do not make a number octal: "0072" is 72, not 58.
        for (const auto& [text, value] : {std::pair{"1", 1}, std::pair{"72", 72}, std::pair{"0072", 72}}) {
            // The start value -1 is outside the range, so a reader that reports success without
            // writing its result is caught.
            int32_t read = -1;
            EXPECT_FALSE(c.Read(text, read)) << c.Option << " " << text;
            EXPECT_EQ(read, value);
        }
        int32_t read = -1;
        EXPECT_FALSE(c.Read(std::to_string(c.Max), read));
        EXPECT_EQ(read, c.Max);
        // The values just past each end are 0 and Max + 1, which is 100001 for frames and 1025 for
        // jobs. The twenty nines do not fit even in 64 bits and must be refused, not wrapped into
        // the range. A sign, a space, a point or an exponent is refused even where the value would
        // be whole, as with "3.0" and "1e2".
        for (const std::string& text : {std::string("0"), std::to_string(c.Max + 1), std::string(""),
                                       std::string("-1"), std::string("+3"), std::string("3.0"), std::string(" 3"),
                                       std::string("1e2"), std::string("99999999999999999999")}) {
            int32_t kept = 5;
            const std::optional<std::string> error = c.Read(text, kept);
            ASSERT_TRUE(error) << c.Option << " " << text;
            EXPECT_EQ(*error, std::string(c.Option) + " needs a whole number from 1 to " + std::to_string(c.Max) +
                                  ", not '" + text + "'");
            EXPECT_EQ(kept, 5);
        }
    }
}

TEST(MotionOptions, TurnIsANumberAsThePanelReadsIt)
{
    // Unlike the whole numbers above, a turn may have spaces around it, a decimal comma and an
    // exponent. The comparison is exact, so "0.1" must become the same double as the literal 0.1.
    for (const auto& [text, value] : {std::pair{"360", 360.0}, std::pair{" -90,5 ", -90.5}, std::pair{"1e2", 100.0},
                                      std::pair{"0.1", 0.1}}) {
        double read = 0.0;
        EXPECT_FALSE(ReadTurnValue(text, read)) << text;
        EXPECT_EQ(read, value);
    }
    // One variable serves both refusals, so the check at the end shows that neither touched it.
    // The value 1e400 is well formed but larger than a double can hold, and is refused rather than
    // read as infinity.
    double kept = 7.0;
    EXPECT_EQ(ReadTurnValue("full", kept), std::optional<std::string>("--turn needs a number, not 'full'"));
    EXPECT_TRUE(ReadTurnValue("1e400", kept));
    EXPECT_EQ(kept, 7.0);
}

TEST(MotionOptions, VaryNamesAValueAndItsFirstAndLast)
{
    // The list is shared by all the texts, so each accepted one is appended behind those before it
    // and the order of the options is kept.
    std::vector<TVary> varies;
    // The colon parts the two numbers and the comma is a decimal one, so "beta=10:-20,5" runs from
    // 10 to -20.5. Spaces around a number are dropped, as for a turn.
    const char* texts[] = {"t=0:1", "beta=10:-20,5", "dist=1e1:2", "alfa-light= 1 :2", "beta-light=-5:-6",
                           "alfa=0:360"};
    for (const char* text : texts) EXPECT_FALSE(ReadVaryValue(text, varies)) << text;
    ASSERT_EQ(varies.size(), 6u);
    const TVariedValue names[] = {TVariedValue::T,         TVariedValue::Beta,      TVariedValue::Dist,
                                  TVariedValue::AlfaLight, TVariedValue::BetaLight, TVariedValue::Alfa};
    // The first value may be larger than the last, as in 10 to 2 for dist; the two are kept as
    // given and not sorted.
    const double from[] = {0.0, 10.0, 10.0, 1.0, -5.0, 0.0}, to[] = {1.0, -20.5, 2.0, 2.0, -6.0, 360.0};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(varies[i].Value, names[i]);
        EXPECT_EQ(varies[i].From, from[i]);
        EXPECT_EQ(varies[i].To, to[i]);
    }
    EXPECT_EQ(VariedValueName(TVariedValue::AlfaLight), "alfa-light");
}

TEST(MotionOptions, VaryRefusesWhatItCannotRead)
{
    const std::string wanted = "--vary needs NAME=A:B, NAME one of t, beta, dist, alfa-light, beta-light, alfa and A "
                               "and B numbers, not '";
    struct TCase {
        const char* Text;
        std::string Error;
    };
    // A text without its parts or with an unknown name gets the general message, while a bad
    // number gets one that names the value. The split is at the first colon, so "beta=0:1:2"
    // leaves '1:2' as the second number. Names are case sensitive, so "T" is not "t".
    const TCase cases[] = {
        {"t", wanted + "t'"},
        {"t=1", wanted + "t=1'"},
        {"T=0:1", wanted + "T=0:1'"},
        {"gamma=0:1", wanted + "gamma=0:1'"},
        {"=0:1", wanted + "=0:1'"},
        {"t:0=1", wanted + "t:0=1'"},
        {"beta=a:1", "--vary beta needs a number, not 'a'"},
        {"beta=0:", "--vary beta needs a number, not ''"},
        {"beta=0:1:2", "--vary beta needs a number, not '1:2'"},
        {"dist=1e999:1", "--vary dist needs a number within the range of a double (about 1.8e308), not '1e999'"},
        {"t=2:3", "--vary t is given twice"},
    };
    for (const TCase& c : cases) {
        // The list already holds t, which makes "t=2:3" a repeat. The texts "t" and "t=1" still
        // get the message about the form, so the form is checked before the repeat. The size of 1
        // afterwards shows that nothing was appended.
        std::vector<TVary> varies = {{TVariedValue::T, 0.0, 1.0}};
        const std::optional<std::string> error = ReadVaryValue(c.Text, varies);
        ASSERT_TRUE(error) << c.Text;
        EXPECT_EQ(*error, c.Error);
        EXPECT_EQ(varies.size(), 1u);
    }
}

TEST(MotionOptions, FrameRangeIsTwoFramesInOrder)
{
    // Both ends belong to the range, so "5:5" is a single frame. "007:010" is 7 to 10, as octal
    // reading would give 8 for the last.
    for (const auto& [text, first, last] : {std::tuple{"0:71", 0, 71}, std::tuple{"5:5", 5, 5},
                                            std::tuple{"0:99999", 0, 99999}, std::tuple{"007:010", 7, 10}}) {
        TFrameRange range{-1, -1};
        EXPECT_FALSE(ReadFrameRangeValue(text, range)) << text;
        EXPECT_EQ(range.First, first);
        EXPECT_EQ(range.Last, last);
    }
    // Frames count from 0, so with at most 100000 of them the last possible one is 99999 and
    // "0:100000" is one too far. Spaces are refused here, as they are for the number of frames.
    for (const char* text : {"5:4", "0:100000", "3", "3:", ":3", "-1:3", "1.0:3", "1:3:5", "a:b", "", " 1:3"}) {
        // In "3:" and "1:3:5" the first number can be read though the whole cannot, so the reader
        // must not store First until both numbers are known to be good.
        TFrameRange range{2, 3};
        const std::optional<std::string> error = ReadFrameRangeValue(text, range);
        ASSERT_TRUE(error) << text;
        EXPECT_EQ(*error, std::string("--frame-range needs A:B, two whole numbers from 0 to 99999 with A at most B, "
                                      "not '") +
                              text + "'");
        EXPECT_EQ(range.First, 2);
        EXPECT_EQ(range.Last, 3);
    }
}

TEST(MotionOptions, FpsGivesEachFrameItsMilliseconds)
{
    struct TCase {
        const char* Text;
        double Fps;
        int32_t Milliseconds;
    };
    // The time is 1000 / F rounded to the nearest millisecond: 30 gives 33.3 and so 33, 24 gives
    // 41.7 and so 42, and 16 gives 62.5 and so 63. The last row is close to the slowest rate,
    // where 1000 / F is about 16777214.5 and rounds to the limit of 16777215.
    const TCase cases[] = {
        {"25", 25.0, 40},   {"30", 30.0, 33},     {"24", 24.0, 42},     {"60", 60.0, 17},     {"16", 16.0, 63},
        {"1", 1.0, 1000},   {"0,5", 0.5, 2000},   {"1000", 1000.0, 1},  {"1999", 1999.0, 1},  {"3", 3.0, 333},
        {"0.00005960465", 0.00005960465, 16777215},
    };
    for (const TCase& c : cases) {
        double fps = 0.0;
        const std::optional<std::string> error = ReadFpsValue(c.Text, fps);
        // The message is read only when the assertion fails, so the empty optional is not
        // dereferenced on success.
        ASSERT_FALSE(error) << c.Text << ": " << *error;
        EXPECT_EQ(fps, c.Fps);
        EXPECT_EQ(FrameMilliseconds(fps), c.Milliseconds) << c.Text;
    }
    EXPECT_EQ(FrameMilliseconds(DefaultFps), 40);
    EXPECT_EQ(FrameMilliseconds(2000.0), 1); // 0.5 ms, a half away from zero
    // What decides is the rounded time, not the rate itself: 2001 gives 0.4998 ms, which rounds to
    // 0, and 0.00005960464 gives about 16777217 ms, just over the limit.
    for (const char* text : {"0", "-25", "2001", "1e9", "0.00005960464", "fast", ""}) {
        double fps = 7.0;
        EXPECT_TRUE(ReadFpsValue(text, fps)) << text;
        EXPECT_EQ(fps, 7.0);
    }
    double fps = 7.0;
    EXPECT_EQ(ReadFpsValue("0", fps),
              std::optional<std::string>("--fps needs a number of frames a second above 0 that shows each frame for "
                                         "round(1000 / F) = 1 to 16777215 ms, not '0'"));
}

TEST(MotionOptions, QualityIsAPercentage)
{
    // Both ends of the range are accepted, and a fraction may be written with a comma.
    for (const auto& [text, value] : {std::pair{"0", 0.0}, std::pair{"75", 75.0}, std::pair{"100", 100.0},
                                      std::pair{"92,5", 92.5}}) {
        double quality = -1.0;
        EXPECT_FALSE(ReadQualityValue(text, quality)) << text;
        EXPECT_EQ(quality, value);
    }
    // "1e3" is a readable number, but 1000 is out of range; it gets the same message as a text
    // that is no number at all.
    for (const char* text : {"-1", "100.5", "1e3", "best", ""}) {
        double quality = 7.0;
        const std::optional<std::string> error = ReadQualityValue(text, quality);
        ASSERT_TRUE(error) << text;
        EXPECT_EQ(*error, std::string("--quality needs a number from 0 to 100, not '") + text + "'");
        EXPECT_EQ(quality, 7.0);
    }
}

TEST(MotionOptions, SomeOptionsCannotGoTogether)
{
    struct TCase {
        TMotionOptions Options;
        std::optional<std::string> Error;
    };
    TMotionOptions turn;
    turn.Turn = 360.0;
    TMotionOptions vary;
    vary.Varies = {{TVariedValue::T, 0.0, 1.0}};
    TMotionOptions range;
    range.Range = TFrameRange{0, 3};
    // The copy is taken from turn, which has no Frames, so a count is set here; otherwise the
    // missing --frames would be a second reason to refuse.
    TMotionOptions turnAndAlfa = turn;
    turnAndAlfa.Frames = 10;
    // Alfa stands second in the list, so a check that looked only at the first varied value would
    // miss the clash.
    turnAndAlfa.Varies = {{TVariedValue::T, 0.0, 1.0}, {TVariedValue::Alfa, 0.0, 1.0}};
    TMotionOptions turnAndBeta = turn;
    turnAndBeta.Frames = 10;
    turnAndBeta.Varies = {{TVariedValue::Beta, 0.0, 1.0}};
    TMotionOptions lossless;
    lossless.Frames = 10;
    lossless.Lossless = true;
    TMotionOptions qualityAndLossless = lossless;
    qualityAndLossless.Quality = 75.0;
    TMotionOptions inRange;
    inRange.Frames = 10;
    inRange.Range = TFrameRange{9, 9};
    TMotionOptions beyond = inRange;
    // Ten frames are numbered 0 to 9, so 9:9 above is still allowed and a range ending at 10 is
    // one frame too long.
    beyond.Range = TFrameRange{3, 10};
    const TCase cases[] = {
        {TMotionOptions{}, std::nullopt},
        {turn, "--turn needs --frames"},
        {vary, "--vary needs --frames"},
        {range, "--frame-range needs --frames"},
        {turnAndAlfa, "--vary alfa cannot go with --turn, which turns alfa itself"},
        {turnAndBeta, std::nullopt},
        {lossless, std::nullopt},
        {qualityAndLossless, "--quality sets lossy frames and cannot go with --lossless"},
        {inRange, std::nullopt},
        {beyond, "--frame-range 3:10 goes beyond the last frame, 9"},
    };
    // Comparing the optionals covers both outcomes: an allowed set must give no error, and a
    // refused one exactly its text.
    for (const TCase& c : cases) EXPECT_EQ(CheckMotionOptions(c.Options), c.Error);
}

} // namespace
