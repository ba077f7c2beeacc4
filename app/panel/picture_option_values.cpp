/*
 * Turns the text of each picture option into checked numbers, or into the message that says what
 * was wanted. Whole numbers go through ReadWholeNumber, which takes digits alone, and real ones
 * through ReadNumber, which rounds the panel's long double to a double. A result reaches the
 * caller's variable only after its last check, so a refused text changes nothing there. No state
 * is kept between calls; CheckDrawnSize needs a size and an anti-aliasing factor that have both
 * been read already.
 */
#include "app/panel/picture_option_values.h"

#include <cmath>
#include <utility>

#include "base/parse_real.h"

namespace {

// Keeps a text that is no number apart from a number that is too large, so that a message can say
// which it was.
enum class TNumberReading { Read, NotANumber, BeyondDouble };

TNumberReading ReadNumber(std::string_view text, double& value)
{
    const std::optional<long double> read = ReadPanelNumber(text);
    if (!read) return TNumberReading::NotANumber;
    const double rounded = static_cast<double>(*read);
    // Tested after the rounding, because a long double wider than a double can hold 1e400, which
    // has no finite double. The caller's value is not touched in that case.
    if (!std::isfinite(rounded)) return TNumberReading::BeyondDouble;
    value = rounded;
    return TNumberReading::Read;
}

} // namespace

std::optional<std::string> ReadSizeValue(std::string_view Text, TPictureSize& Size)
{
    // Splits at the first x. In "1x2x3" the height part is then "2x3", which ReadWholeNumber
    // refuses because of its x.
    const std::size_t x = Text.find('x');
    const std::optional<int32_t> width =
        x == std::string_view::npos ? std::nullopt : ReadWholeNumber(Text.substr(0, x), 1, MaxPictureSide);
    // The test for a missing x matters here: npos + 1 wraps round to 0, and the whole text would
    // be taken as the height.
    const std::optional<int32_t> height =
        x == std::string_view::npos ? std::nullopt : ReadWholeNumber(Text.substr(x + 1), 1, MaxPictureSide);
    if (!width || !height)
        return "--size needs WxH, two whole numbers from 1 to " + std::to_string(MaxPictureSide) +
               " with a lower-case x between them, not " + QuotedOptionText(Text);
    // The limit on the sides is not enough, as 16384x16384 makes 268435456 pixels. 16384x4096
    // makes exactly 67108864 and is still accepted.
    const int64_t pixels = int64_t{*width} * *height;
    if (pixels > MaxPicturePixels)
        return "--size " + std::string(Text) + " has " + std::to_string(pixels) + " pixels: W x H may be at most " +
               std::to_string(MaxPicturePixels);
    Size = {*width, *height};
    return std::nullopt;
}

std::optional<std::string> ReadAntiAliasingValue(std::string_view Text, int32_t& N)
{
    const std::optional<int32_t> value = ReadWholeNumber(Text, 1, MaxAntiAliasing);
    if (!value)
        return "--aa needs a whole number from 1 to " + std::to_string(MaxAntiAliasing) + ", not " +
               QuotedOptionText(Text);
    N = *value;
    return std::nullopt;
}

std::optional<std::string> CheckDrawnSize(TPictureSize Size, int32_t N)
{
    // Widened before multiplying: 16384x16384 drawn 8 times as wide and high is 131072 each way,
    // and the product, 17179869184, does not fit 32 bits. 8192x8192 at 2 gives 268435456 and just
    // passes; at 3 it gives 603979776 and is refused.
    const int64_t width = int64_t{N} * Size.Width;
    const int64_t height = int64_t{N} * Size.Height;
    if (width * height <= MaxDrawnPixels) return std::nullopt;
    return "--aa " + std::to_string(N) + " at " + std::to_string(Size.Width) + "x" + std::to_string(Size.Height) +
           " draws " + std::to_string(width) + "x" + std::to_string(height) + " = " + std::to_string(width * height) +
           " pixels: (N W) x (N H) may be at most " + std::to_string(MaxDrawnPixels);
}

std::optional<std::string> ReadOptionNumber(std::string_view Option, std::string_view Text, double& Value)
{
    switch (ReadNumber(Text, Value)) {
    case TNumberReading::Read: return std::nullopt;
    case TNumberReading::NotANumber: return std::string(Option) + " needs a number, not " + QuotedOptionText(Text);
    case TNumberReading::BeyondDouble:
        return std::string(Option) + " needs a number within the range of a double (about 1.8e308), not " +
               QuotedOptionText(Text);
    }
    // Each reading returns from its case above; this line only gives the function a return on its
    // last path.
    return std::nullopt;
}

std::optional<std::string> ReadZRangeValue(std::string_view Text, TZRange& Range)
{
    const std::string wanted = "--z-range needs A:B, two numbers with A less than B, not " + QuotedOptionText(Text);
    const std::size_t colon = Text.find(':');
    if (colon == std::string_view::npos) return wanted;
    TZRange range;
    // Each part is paired with the address of its end in the local range, so a good A followed by
    // a bad B still leaves the caller's Range alone.
    for (const auto& [part, value] :
         {std::pair{Text.substr(0, colon), &range.ZMin}, std::pair{Text.substr(colon + 1), &range.ZMax}}) {
        switch (ReadNumber(part, *value)) {
        case TNumberReading::Read: break;
        case TNumberReading::NotANumber: return wanted;
        case TNumberReading::BeyondDouble:
            return "--z-range needs A and B within the range of a double (about 1.8e308), not " +
                   QuotedOptionText(Text);
        }
    }
    // Equal ends are refused as well: "2:2" gets the same message as "3:2".
    if (!(range.ZMin < range.ZMax)) return wanted;
    Range = range;
    return std::nullopt;
}

std::optional<std::string> ReadBoxValue(std::string_view Text, TBoxShape& Shape)
{
    const std::string wanted = "--box needs AX:AY:AZ, three numbers above 0, not " + QuotedOptionText(Text);
    const std::size_t first = Text.find(':');
    // Without a first colon second is npos too, so the single test below covers a text with one
    // colon and a text with none.
    const std::size_t second = first == std::string_view::npos ? first : Text.find(':', first + 1);
    if (second == std::string_view::npos) return wanted;
    TBoxShape shape;
    // For "1:2.5:3" first is 1 and second is 5, so the middle part starts at 2 and has 5 - 1 - 1 =
    // 3 characters, "2.5".
    const std::string_view parts[3] = {Text.substr(0, first), Text.substr(first + 1, second - first - 1),
                                       Text.substr(second + 1)};
    double* const values[3] = {&shape.X, &shape.Y, &shape.Z};
    for (int i = 0; i < 3; ++i) {
        // The value is compared only once it has been read. A number beyond the double range gets
        // the general message here, not one of its own as in --z-range.
        if (ReadNumber(parts[i], *values[i]) != TNumberReading::Read || !(*values[i] > 0.0)) return wanted;
    }
    Shape = shape;
    return std::nullopt;
}

std::optional<std::string> ReadAmbientValue(std::string_view Text, double& Percent)
{
    double value = 0.0;
    // Both ends of the range are accepted, so 0 and 100 are valid percentages.
    if (ReadNumber(Text, value) != TNumberReading::Read || !(value >= 0.0 && value <= 100.0))
        return "--ambient needs a percentage from 0 to 100, not " + QuotedOptionText(Text);
    Percent = value;
    return std::nullopt;
}

std::string QuotedOptionText(std::string_view Text) { return "'" + std::string(Text) + "'"; }

std::optional<int32_t> ReadWholeNumber(std::string_view Text, int32_t Min, int32_t Max)
{
    if (Text.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : Text) {
        // Signs, spaces and decimal points all end the reading here, so "+5" and " 5" are refused.
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked after every digit, so value never grows past ten times Max plus 9 and a text of
        // any length cannot overflow the 64 bits. Leading zeros keep it at 0 and do no harm.
        if (value > Max) return std::nullopt;
    }
    // Min can be checked only at the end, since the first digits of a good number may be below it:
    // with a Min of 5, "12" passes through 1.
    if (value < Min) return std::nullopt;
    return static_cast<int32_t>(value);
}
