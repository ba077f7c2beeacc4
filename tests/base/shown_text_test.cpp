// Texts from files and the command line as messages show them: no control character reaches the terminal.
#include "base/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ShownText, ControlCharactersAreEscapedAndNothingElse)
{
    struct Case {
        std::string text, shown;
    };
    const Case cases[] = {
        {"", ""},
        {"SIN(X)*2 + \"a\\b\"", "SIN(X)*2 + \"a\\b\""},
        {"\x1b]0;PWNED\x07\x1b[31mRED", "\\x1b]0;PWNED\\x07\\x1b[31mRED"},
        {"a\nb\rc\td\x7f", "a\\x0ab\\x0dc\\x09d\\x7f"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"Záporný argument odmocniny", "Záporný argument odmocniny"},
        {std::string("\xc2\x9b") + "31m \xc2\x85 \xc2\xa0",
         "\\x9b31m \\x85 \xc2\xa0"},                                        // C1 as UTF-8; no-break space stays
        {std::string("\x9b") + "31m", "\\x9b31m"},                          // a lone 8-bit CSI
        {"\xe2\x80\x9c \xf0\x9f\x98\x80", "\xe2\x80\x9c \xf0\x9f\x98\x80"}, // continuation bytes 0x80 to 0x9F
        {"\xff\xfe.png", "\xff\xfe.png"}, // a name's bytes that are not UTF-8 stay as the file system has them
    };
    for (const Case& c : cases) EXPECT_EQ(ShownText(c.text), c.shown) << c.shown;
}

} // namespace
