/*
 * Turns the text of a label or a background option into a value, and a background back into text.
 * Both readers work through the whole text first and assign their result last, so a refused text
 * returns a message and leaves the caller's value alone. BackgroundText writes a form
 * ReadBackgroundValue takes, except the empty text of an unset colour, which the reader refuses.
 */
#include "app/panel/figure_option_values.h"

#include <cstdint>
#include <cstdio>

#include "app/draw/cell_color.h"
#include "app/panel/picture_option_values.h"

namespace {

// The bytes of the UTF-8 sequence starting at I (1 to 4), or 0 when it is not one: no overlong forms, no
// surrogates, nothing beyond U+10FFFF.
std::size_t SequenceLength(std::string_view text, std::size_t i)
{
    // Plain char may be signed, and a byte from 0x80 up would then compare as negative.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    std::size_t length = 0;
    char32_t code = 0;
    // C0 and C1 could only start overlong forms, and F5 upwards only codes beyond U+10FFFF, so
    // neither is a first byte here. The bytes C3 A9 give 3, then 3 * 64 + 0x29 = 0xE9.
    if (c >= 0xC2 && c <= 0xDF) length = 2, code = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) length = 3, code = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) length = 4, code = c & 0x07;
    else return 0;
    // Text cut off inside a sequence ends here, before the loop could read past its end.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // The smallest code that needs each length, indexed by the length: E0 80 80 comes to 0, below
    // 0x800, and is refused.
    const char32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// -1 for anything but a hexadecimal digit, which the caller tests for.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct TNamedColour {
    const char* Name;
    TColorRGB Colour;
};

// Matched exactly, in lower case; "none" is no colour and is handled by the reader.
constexpr TNamedColour NamedColours[] = {
    {"white", {255, 255, 255}}, {"black", {0, 0, 0}},  {"gray", {128, 128, 128}},
    {"grey", {128, 128, 128}},  {"cream", ClearColor},
};

} // namespace

std::optional<std::string> ReadLabelValue(std::string_view Option, std::string_view Text, std::string& Label)
{
    // Steps by whole sequences, so i is at a first byte each time. An empty text skips the loop
    // and empties the label.
    for (std::size_t i = 0; i < Text.size();) {
        const std::size_t length = SequenceLength(Text, i);
        const unsigned char c = static_cast<unsigned char>(Text[i]);
        if (length == 0)
            return std::string(Option) + " needs UTF-8 text, and byte " + std::to_string(i + 1) + " is not";
        // Testing the first byte is enough, as the later bytes of a sequence are 0x80 or more.
        if (c < 0x20 || c == 0x7F)
            return std::string(Option) + " needs text on one line without control characters, not " +
                   QuotedOptionText(Text);
        i += length;
    }
    Label = Text;
    return std::nullopt;
}

std::optional<std::string> ReadBackgroundValue(std::string_view Text, TBackground& Background)
{
    const std::string wanted =
        "--background needs #rrggbb or one of " + std::string(BackgroundNames) + ", not " + QuotedOptionText(Text);
    TBackground read;
    if (Text == "none") {
        read.Transparent = true;
    } else if (Text.size() == 7 && Text[0] == '#') {
        int digits[6];
        for (int i = 0; i < 6; ++i)
            if ((digits[i] = HexDigit(Text[1 + i])) < 0) return wanted;
        // Two digits make one component: "#1e90ff" gives 1 * 16 + 14 = 30, 9 * 16 + 0 = 144 and
        // 255.
        read.Colour = TColorRGB{static_cast<uint8_t>(digits[0] * 16 + digits[1]),
                                static_cast<uint8_t>(digits[2] * 16 + digits[3]),
                                static_cast<uint8_t>(digits[4] * 16 + digits[5])};
    } else {
        for (const TNamedColour& named : NamedColours)
            if (Text == named.Name) read.Colour = named.Colour;
        if (!read.Colour) return wanted;
    }
    // Checked after both ways of reading a colour; "none" has left it unset and passes.
    if (read.Colour && read.Colour->Red == 254 && read.Colour->Green == 254 && read.Colour->Blue == 254)
        return "--background cannot be #fefefe, the colour the drawing outlines its triangles with: take #fefeff or "
               "#ffffff";
    Background = read;
    return std::nullopt;
}

std::string BackgroundText(const TBackground& Background)
{
    if (Background.Transparent) return "none";
    if (!Background.Colour) return "";
    // Seven characters and the closing null; %02x keeps the leading zero, so 5 is written 05.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", Background.Colour->Red, Background.Colour->Green,
                  Background.Colour->Blue);
    return text;
}
