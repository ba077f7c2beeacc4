#include "app/panel/sized_y2.h"

#include <charconv>
#include <cmath>

#include "app/panel/read_parameters.h"
#include "base/parse_real.h"

namespace {

// From here on the drawing's reading of an edge overflows, and it is for the drawing to say so.
constexpr long double Real6Overflow = 0x1p127L - 0x1p86L;

// The edge as the drawing reads it from its text; empty when that reading would overflow.
std::optional<double> AsDrawn(std::string_view text)
{
    const std::optional<long double> value = ReadPanelNumber(text);
    if (!value || !(std::fabs(*value) < Real6Overflow)) return std::nullopt;
    return RoundToReal6(*value);
}

std::string ShortestFixed(double value)
{
    char text[400];
    return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr);
}

// The edge next to Y1 on the drawing's 40-bit grid, above it or below.
double NextEdge(double y1, bool above)
{
    const double step = y1 == 0.0 ? 0x1p-128 : std::ldexp(1.0, std::ilogb(y1) - 39);
    return above ? y1 + step : y1 - step;
}

// A picture far wider than high gets a window so low that two decimals put its upper edge on its lower one, and
// the drawing would divide by a height of 0: the edge then carries the decimals it needs, all of them where the
// double has them, else the drawing's nearest edge above (or below) the lower one.
std::string KeptApartFromY1(const std::string& text, const TDraw3D& window, std::string_view y1Text)
{
    const std::optional<double> y1 = AsDrawn(y1Text);
    // A window without width has no height to keep either.
    if (!y1 || AsDrawn(text) != y1 || window.WinX2 == window.WinX1) return text;
    std::string exact = ShortestFixed(window.WinY2);
    if (AsDrawn(exact) != y1) return exact;
    return ShortestFixed(NextEdge(*y1, window.WinX2 > window.WinX1));
}

} // namespace

std::optional<std::string> Y2TextForSize(const TPanelTexts& Texts, int32_t Width, int32_t Height)
{
    TDraw3D scratch; // SetY2 also sets the picture window of the drawing; this one is thrown away
    const std::optional<std::string> text = SetY2(Texts, Width, Height, scratch);
    if (!text) return text;
    return KeptApartFromY1(*text, scratch, Texts[PanelField::Y1]);
}
