#include "base/shown_text.h"

#include <cstdio>

namespace {

void AddEscaped(std::string& out, unsigned char byte)
{
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02x", byte);
    out += hex;
}

// The length of the UTF-8 sequence of a C1 control (0xC2 0x80 to 0xC2 0x9F) at text[i], else 0.
std::size_t C1Character(std::string_view text, std::size_t i)
{
    if (i + 1 >= text.size() || static_cast<unsigned char>(text[i]) != 0xC2) return 0;
    const unsigned char next = static_cast<unsigned char>(text[i + 1]);
    return next >= 0x80 && next <= 0x9F ? 2 : 0;
}

// Whether the byte 0x80 to 0x9F at text[i] continues a UTF-8 sequence begun before it.
bool Continues(std::string_view text, std::size_t i)
{
    for (std::size_t back = 1; back <= 3 && back <= i; ++back) {
        const unsigned char lead = static_cast<unsigned char>(text[i - back]);
        if ((lead & 0xC0) == 0x80) continue;
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        return length > back;
    }
    return false;
}

} // namespace

std::string ShownText(std::string_view Text)
{
    std::string out;
    out.reserve(Text.size());
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(Text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            AddEscaped(out, byte);
        } else if (C1Character(Text, i)) {
            AddEscaped(out, static_cast<unsigned char>(Text[++i]));
        } else if (byte >= 0x80 && byte <= 0x9F && !Continues(Text, i)) {
            AddEscaped(out, byte);
        } else {
            out += Text[i];
        }
    }
    return out;
}
