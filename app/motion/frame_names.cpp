/*
 * Scans an output name once, byte by byte, collecting literal text before and after its single
 * number directive, so that naming a frame is only a matter of joining the two around its digits.
 * Parsing works on a local pattern and reports the first mistake it meets as a text quoting the
 * whole name.
 */
#include "app/motion/frame_names.h"

#include <algorithm>

namespace {

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string Wanted(std::string_view out, std::string_view what)
{
    return "a name of frame files needs one %d or %0Nd (N from 1 to " + std::to_string(MaxFrameNumberWidth) +
           ") and %% for a percent sign; " + Quoted(out) + " has " + std::string(what);
}

// The directive's width at Text (just after its "%"): 0 for "d", N for "0Nd", with Length the characters read;
// empty when Text starts no directive.
std::optional<int32_t> DirectiveWidth(std::string_view text, std::size_t& length)
{
    if (!text.empty() && text[0] == 'd') {
        length = 1;
        return 0;
    }
    if (text.size() < 3 || text[0] != '0') return std::nullopt;
    std::size_t end = 1;
    int32_t width = 0;
    // Stopping once the width exceeds the maximum keeps a long run of digits from overflowing: 017
    // ends at 17 and is refused below.
    while (end < text.size() && text[end] >= '0' && text[end] <= '9' && width <= MaxFrameNumberWidth)
        width = width * 10 + (text[end++] - '0');
    // A second zero is refused, so 004d is no directive, and neither is a zero with no digits
    // after it.
    if (end == 1 || end >= text.size() || text[end] != 'd' || text[1] == '0' || width > MaxFrameNumberWidth)
        return std::nullopt;
    length = end + 1;
    return width;
}

} // namespace

bool NamesFrameFiles(std::string_view Out) { return Out.find('%') != std::string_view::npos; }

std::optional<std::string> ReadFrameNamePattern(std::string_view Out, TFrameNamePattern& Pattern)
{
    TFrameNamePattern pattern;
    bool found = false;
    std::size_t i = 0;
    while (i < Out.size()) {
        std::string& text = found ? pattern.After : pattern.Before;
        if (Out[i] != '%') {
            text += Out[i++];
            continue;
        }
        // Checked before the directive, so that a doubled percent sign never reaches
        // DirectiveWidth.
        if (i + 1 < Out.size() && Out[i + 1] == '%') {
            text += '%';
            i += 2;
            continue;
        }
        std::size_t length = 0;
        const std::optional<int32_t> width = DirectiveWidth(Out.substr(i + 1), length);
        if (!width) return Wanted(Out, "a % at byte " + std::to_string(i + 1) + " that starts neither");
        if (found) return Wanted(Out, "two");
        found = true;
        pattern.Width = *width;
        i += 1 + length;
    }
    if (!found) return Wanted(Out, "none");
    // The caller's pattern is written only here, so after an error it is unchanged.
    Pattern = std::move(pattern);
    return std::nullopt;
}

std::string FrameFileName(const TFrameNamePattern& Pattern, int32_t Frame)
{
    std::string digits = std::to_string(Frame);
    const std::size_t width = static_cast<std::size_t>(std::max<int32_t>(Pattern.Width, 0));
    // Width is a minimum: with 4, frame 17 gives 0017 and frame 12345 keeps its five digits.
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return Pattern.Before + digits + Pattern.After;
}
