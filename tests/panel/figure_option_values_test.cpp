// Reading a figure's words and background: what is taken, what each becomes, and what is refused with which text.

#include <gtest/gtest.h>

#include <string>

#include "app/panel/figure_option_values.h"

namespace {

// The texts run from empty through characters of one to four UTF-8 bytes, and the last holds a
// backslash and a percent sign, which must come through unescaped.
TEST(ReadLabelValue, TakesAnyUtf8OnOneLine)
{
    for (const char* text : {"", "x", "d\u00e9lka x\u2081 [m]", "\u03c8(x, y) = sin(x\u00b2 + y\u00b2)",
                             "\u00bd \u2264 \u0394 \U0001D70B", "a \\ b % c"}) {
        // Starting from "old" makes the empty text count: a reader that accepted it without
        // storing it would leave "old" behind.
        std::string label = "old";
        EXPECT_FALSE(ReadLabelValue("--title", text, label)) << text;
        EXPECT_EQ(label, text);
    }
}

TEST(ReadLabelValue, RefusesBrokenUtf8AndControlCharacters)
{
    struct TCase {
        std::string Text;
        const char* Error;
    };
    // The byte named is counted from 1 and is where the broken character starts, not where it goes
    // wrong: in "x\xed\xa0\x80" it is 2, the \xed, though only the byte after it makes a
    // surrogate. The last three texts are valid UTF-8 and get the other message, which quotes them
    // raw; 0x7f counts as a control character.
    const TCase refused[] = {
        {"ab\xff", "--xlabel needs UTF-8 text, and byte 3 is not"},
        {"\xc3", "--xlabel needs UTF-8 text, and byte 1 is not"},
        {"\xc0\xaf", "--xlabel needs UTF-8 text, and byte 1 is not"},         // overlong '/'
        {"x\xed\xa0\x80", "--xlabel needs UTF-8 text, and byte 2 is not"},    // a surrogate
        {"\xf4\x90\x80\x80", "--xlabel needs UTF-8 text, and byte 1 is not"}, // beyond U+10FFFF
        {"two\nlines", "--xlabel needs text on one line without control characters, not 'two\nlines'"},
        {"tab\there", "--xlabel needs text on one line without control characters, not 'tab\there'"},
        {"del\x7f", "--xlabel needs text on one line without control characters, not 'del\x7f'"},
    };
    for (const TCase& c : refused) {
        std::string label = "old";
        const std::optional<std::string> error = ReadLabelValue("--xlabel", c.Text, label);
        ASSERT_TRUE(error) << c.Text;
        EXPECT_EQ(*error, c.Error);
        // A refusal must leave the caller's label as it was.
        EXPECT_EQ(label, "old");
    }
}

TEST(ReadBackgroundValue, HexNamesAndNoneGoBackToTheSameText)
{
    struct TCase {
        const char* Text;
        int Red, Green, Blue; // -1: transparent
        const char* Kept;
    };
    // Hex digits are read in either case and written back in lower case: #FfA0c3 is 255, 160, 195
    // and returns as #ffa0c3. A name returns as its hex text, so gray and grey both end as
    // #808080. #fefeff is one step of blue from the refused #fefefe and must still be taken.
    const TCase read[] = {
        {"#000000", 0, 0, 0, "#000000"},       {"#FfA0c3", 255, 160, 195, "#ffa0c3"},
        {"white", 255, 255, 255, "#ffffff"},   {"black", 0, 0, 0, "#000000"},
        {"gray", 128, 128, 128, "#808080"},    {"grey", 128, 128, 128, "#808080"},
        {"cream", 255, 255, 230, "#ffffe6"},   {"none", -1, -1, -1, "none"},
        {"#fefeff", 254, 254, 255, "#fefeff"},
    };
    for (const TCase& c : read) {
        TBackground background;
        ASSERT_FALSE(ReadBackgroundValue(c.Text, background)) << c.Text;
        EXPECT_EQ(background.Transparent, c.Red < 0) << c.Text;
        if (c.Red >= 0) {
            // Stops the test here, since the next lines dereference the colour.
            ASSERT_TRUE(background.Colour) << c.Text;
            EXPECT_EQ(background.Colour->Red, c.Red);
            EXPECT_EQ(background.Colour->Green, c.Green);
            EXPECT_EQ(background.Colour->Blue, c.Blue);
        }
        EXPECT_EQ(BackgroundText(background), c.Kept);
        // The written text must read back to a background that writes the same text, so that
        // repeated saving and reading never drifts.
        TBackground again;
        ASSERT_FALSE(ReadBackgroundValue(BackgroundText(background), again));
        EXPECT_EQ(BackgroundText(again), c.Kept);
    }
    // A background nobody set is not "none": it writes an empty text, which ReadBackgroundValue
    // itself refuses, so a caller must not feed it back.
    EXPECT_EQ(BackgroundText({}), "");
}

TEST(ReadBackgroundValue, RefusesOtherTextsAndTheOutlineColour)
{
    // "#-12345" has the length of #rrggbb, so only a check of each digit refuses it. "White" and "
    // none" show that names are matched exactly, without folding case or trimming.
    for (const char* text : {"", "#fff", "#12345g", "#1234567", "123456", "White", "red", " none", "#-12345"}) {
        // A colour set beforehand shows that a refusal does not overwrite the background.
        TBackground background{TColorRGB{1, 2, 3}, false};
        const std::optional<std::string> error = ReadBackgroundValue(text, background);
        ASSERT_TRUE(error) << text;
        EXPECT_EQ(*error, std::string("--background needs #rrggbb or one of white, black, gray, cream (the panel's) "
                                      "and none, not '") +
                              text + "'");
        EXPECT_EQ(background.Colour->Blue, 3);
    }
    TBackground background;
    // Capitals show that the colour is refused by its value, 254 in each channel, and not by its
    // spelling. The text is well formed, so it gets a message of its own.
    const std::optional<std::string> error = ReadBackgroundValue("#FEFEFE", background);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("outlines its triangles"), std::string::npos);
}

} // namespace

#include "app/panel/transparent_picture.h"

namespace {

TEST(UnblendPixel, OpacityFromTheDifferenceAndTheColourUnderIt)
{
    struct TCase {
        uint8_t Black[3], White[3];
        uint8_t Colour[3];
        uint8_t Alpha;
    };
    // Over black a pixel keeps opacity times colour; over white it gains what shows through, so
    // opacity is 255 less the difference. For (100, 50, 0) the difference is 128, the opacity 127,
    // and red is 100 x 255 / 127 = 201. In the faint edge the channels give 6, 5 and 9, whose mean
    // rounds to 7. Opacity 0 leaves nothing to divide by, and black is expected.
    const TCase cases[] = {
        {{0, 0, 0}, {255, 255, 255}, {0, 0, 0}, 0},               // the background alone
        {{10, 200, 30}, {10, 200, 30}, {10, 200, 30}, 255},       // a cell
        {{0, 0, 0}, {128, 128, 128}, {0, 0, 0}, 127},             // black text over half the pixel
        {{100, 50, 0}, {228, 178, 128}, {201, 100, 0}, 127},      // half a pixel of (200, 100, 0), to 8 bits
        {{1, 2, 3}, {250, 252, 248}, {36, 73, 109}, 7},           // a faint edge
        {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}, 255}, // white on white is white
    };
    for (const TCase& c : cases) {
        // Filled with 7 so that a colour left unwritten shows, as in the first case, where zeros
        // are expected.
        uint8_t colour[3] = {7, 7, 7}, alpha = 7;
        UnblendPixel(c.Black, c.White, colour, alpha);
        EXPECT_EQ(alpha, c.Alpha);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(colour[i], c.Colour[i]) << i;
    }
}

} // namespace
