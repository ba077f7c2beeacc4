// The names of frame files: which patterns are accepted, the name each gives frame k, and that every refusal says
// what is wrong with the pattern.

#include <gtest/gtest.h>

#include "app/motion/frame_names.h"

namespace {

// Turns patterns such as f%04d.png into file names and checks both the names made and the
// refusals. ReadFrameNamePattern splits a pattern into the text before the number, the text after
// it and a width, and returns an empty optional on success or a message otherwise. FrameFileName
// then puts a frame's number between the two texts. NamesFrameFiles answers a simpler question,
// whether a name is to be read as a pattern at all.
TEST(FrameNames, ADirectiveNamesEachFrame)
{
    struct TCase {
        const char* Out;
        int32_t Frame;
        const char* Name;
    };
    // The width is a least width: 99999 under %04d keeps its five digits. A null name marks a
    // pattern to be refused.
    const TCase cases[] = {
        {"frames/f%04d.png", 0, "frames/f0000.png"},   {"frames/f%04d.png", 17, "frames/f0017.png"},
        {"frames/f%04d.png", 99999, "frames/f99999.png"}, {"f%d.ppm", 0, "f0.ppm"},
        {"f%d.ppm", 12345, "f12345.ppm"},             {"%d", 7, "7"},
        {"%01d.png", 7, "7.png"},                     {"a%016d.png", 42, "a0000000000000042.png"},
        {"100%%/f%03d.png", 5, "100%/f005.png"},      {"f%02d-%%%%.png", 3, "f03-%%.png"},
        {"d%010d", 99, "d0000000099"},                {"%d%%", 1, "1%"},
        {"dir%2d/", 1, nullptr},
    };
    for (const TCase& c : cases) {
        TFrameNamePattern pattern;
        const std::optional<std::string> error = ReadFrameNamePattern(c.Out, pattern);
        if (!c.Name) {
            EXPECT_TRUE(error) << c.Out;
            continue;
        }
        ASSERT_FALSE(error) << c.Out << ": " << *error;
        EXPECT_EQ(FrameFileName(pattern, c.Frame), c.Name) << c.Out;
        EXPECT_TRUE(NamesFrameFiles(c.Out));
    }
}

TEST(FrameNames, RefusesAnythingButOneDirective)
{
    struct TCase {
        const char* Out;
        const char* Has;
    };
    // Bytes are counted from one: in f%s.png the percent sign is byte 2. In %%% the first two make
    // a percent sign and the third is left over at byte 3. The long run of nines checks that a
    // width too large for 32 bits is refused, not wrapped into range.
    const TCase cases[] = {
        {"f.png", "none"},
        {"f%%.png", "none"},
        {"f%d%d.png", "two"},
        {"%04d/f%04d.png", "two"},
        {"f%s.png", "a % at byte 2 that starts neither"},
        {"f%4d.png", "a % at byte 2 that starts neither"},
        {"f%0d.png", "a % at byte 2 that starts neither"},
        {"f%00d.png", "a % at byte 2 that starts neither"},
        {"f%004d.png", "a % at byte 2 that starts neither"},
        {"f%017d.png", "a % at byte 2 that starts neither"},
        {"f%099999999999d.png", "a % at byte 2 that starts neither"},
        {"f%-4d.png", "a % at byte 2 that starts neither"},
        {"f%ld.png", "a % at byte 2 that starts neither"},
        {"f%i.png", "a % at byte 2 that starts neither"},
        {"f%D.png", "a % at byte 2 that starts neither"},
        {"f%04", "a % at byte 2 that starts neither"},
        {"f%0", "a % at byte 2 that starts neither"},
        {"f%", "a % at byte 2 that starts neither"},
        {"%d%", "a % at byte 3 that starts neither"},
        {"%%%", "a % at byte 3 that starts neither"},
        {"", "none"},
    };
    for (const TCase& c : cases) {
        // Filled beforehand, to show that a refused pattern leaves the caller's values untouched.
        TFrameNamePattern pattern{"kept", "as is", 3};
        const std::optional<std::string> error = ReadFrameNamePattern(c.Out, pattern);
        ASSERT_TRUE(error) << c.Out;
        EXPECT_EQ(*error, std::string("a name of frame files needs one %d or %0Nd (N from 1 to 16) and %% for a "
                                      "percent sign; '") +
                              c.Out + "' has " + c.Has);
        EXPECT_EQ(pattern.Before, "kept");
        EXPECT_EQ(pattern.After, "as is");
        EXPECT_EQ(pattern.Width, 3);
    }
}

TEST(FrameNames, OnlyANameWithAPercentSignNamesFrameFiles)
{
    EXPECT_FALSE(NamesFrameFiles("out.webp"));
    EXPECT_FALSE(NamesFrameFiles("frames/f.png"));
    // A lone percent sign counts too, though no frame name can be made from it, so a mistyped
    // pattern can be refused with a message and not taken for a plain file name.
    EXPECT_TRUE(NamesFrameFiles("f%.png"));
    EXPECT_TRUE(NamesFrameFiles("f%%.png"));
}

} // namespace
