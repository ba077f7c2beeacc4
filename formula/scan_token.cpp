#include "formula/scan_token.h"

#include "base/float_faults.h"
#include "base/parse_real.h"

namespace {

bool IsNumberCharacter(char C) { return (C >= '0' && C <= '9') || C == '.'; }

// The count of characters of the number that starts at Start (0-based): one step forward, over an "E" and a
// sign right after it, and again as long as a digit or a point is reached.
int32_t NumberLength(std::string_view Text, size_t Start)
{
    const size_t length = Text.size();
    size_t i = Start;
    do {
        ++i;
        if (i < length && Text[i] == 'E') ++i;
        if (i < length && (Text[i] == '+' || Text[i] == '-') && Text[i - 1] == 'E') ++i;
    } while (i < length && IsNumberCharacter(Text[i]));
    return static_cast<int32_t>(i - Start);
}

} // namespace

bool ScanToken(std::string_view Text, int32_t Position, double& Value, uint8_t& Kind, int32_t& Length)
{
    if (Position < 1 || static_cast<size_t>(Position) > Text.size()) return false;
    const size_t start = static_cast<size_t>(Position) - 1;
    const char c = Text[start];
    if (!IsNumberCharacter(c)) {
        Kind = static_cast<uint8_t>(c);
        return true;
    }
    Length = NumberLength(Text, start);
    const TParsedReal parsed = ParseReal(Text.substr(start, static_cast<size_t>(Length)));
    Value = StoreDouble(parsed.Value);
    Kind = parsed.ErrPos != 0 ? '#' : '$';
    return true;
}
