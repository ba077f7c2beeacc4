/*
 * Moves the panel's texts into the drawing's parameters, works out the picture window's upper
 * edge, and writes that edge as text. ReadParameters walks ReadOrder, and Store converts each
 * number for the member it belongs to. SetY2 reads three edges by itself, without the rest of the
 * panel, and passes the fourth to FormatFixed2. A text that is not a number ends either reading,
 * with what was stored before it left in place.
 */
#include "app/panel/read_parameters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/float_faults.h"
#include "base/parse_real.h"

namespace {

// The order in which Start reads the edits.
constexpr PanelField ReadOrder[] = {
    PanelField::X1,      PanelField::X2,        PanelField::Y1,        PanelField::Y2,
    PanelField::SegmX,   PanelField::SegmY,     PanelField::BoundX1,   PanelField::BoundX2,
    PanelField::BoundY1, PanelField::BoundY2,   PanelField::Rough,     PanelField::Alfa,
    PanelField::Beta,    PanelField::AlfaLight, PanelField::BetaLight, PanelField::D,
};

// The roughness is a percentage: beyond 100 the noise would no longer grow with it.
uint8_t RoughnessPercent(long double value)
{
    // Clamped before the narrowing: 300 gives 100, where a bare cast to eight bits would give 44.
    return static_cast<uint8_t>(std::clamp(TruncToInt32(RoundToReal6(value)), 0, 100));
}

void Store(PanelField field, long double value, TDraw3D& draw, TFunctionLimits& limits, TSweepParams& params)
{
    switch (field) {
    case PanelField::X1: draw.WinX1 = RoundToReal6(value); break;
    case PanelField::X2: draw.WinX2 = RoundToReal6(value); break;
    case PanelField::Y1: draw.WinY1 = RoundToReal6(value); break;
    case PanelField::Y2: draw.WinY2 = RoundToReal6(value); break;
    case PanelField::SegmX: params.SegmX = TruncToInt32(RoundToReal6(value)); break;
    case PanelField::SegmY: params.SegmY = TruncToInt32(RoundToReal6(value)); break;
    case PanelField::BoundX1: limits.BoundX1 = RoundToReal6(value); break;
    case PanelField::BoundX2: limits.BoundX2 = RoundToReal6(value); break;
    case PanelField::BoundY1: limits.BoundY1 = RoundToReal6(value); break;
    case PanelField::BoundY2: limits.BoundY2 = RoundToReal6(value); break;
    case PanelField::Rough: params.Rough = RoughnessPercent(value); break;
    case PanelField::Alfa: params.Alfa = StoreDouble(value); break;
    case PanelField::Beta: params.Beta = StoreDouble(value); break;
    case PanelField::AlfaLight: draw.AlfaLight = StoreDouble(value); break;
    case PanelField::BetaLight: draw.BetaLight = StoreDouble(value); break;
    case PanelField::D: draw.CenterDist = StoreDouble(value); break;
    // The formula is not a number and is not in ReadOrder; ReadParameters copies it after the
    // loop.
    case PanelField::Rov: break;
    }
}

TPanelReadError NotANumber(PanelField field, const std::string& text)
{
    return {field, std::string("Chybne cislo: ") + FieldLabel(field) + " \"" + text + "\""};
}

} // namespace

std::optional<TPanelReadError> ReadParameters(const TPanelTexts& Texts, TDraw3D& Draw, TFunctionLimits& Limits,
                                              TSweepParams& Params)
{
    for (PanelField field : ReadOrder) {
        const std::optional<long double> value = ReadPanelNumber(Texts[field]);
        if (!value) return NotANumber(field, Texts[field]);
        Store(field, *value, Draw, Limits, Params);
    }
    // Reached only when every number was read, so a bad edit leaves the earlier formula and Disp
    // in Params.
    Params.Formula = Texts[PanelField::Rov];
    Params.Disp = Texts.Disp;
    return std::nullopt;
}

std::optional<std::string> SetY2(const TPanelTexts& Texts, int32_t ClientWidth, int32_t ClientHeight, TDraw3D& Draw)
{
    double* const targets[] = {&Draw.WinX1, &Draw.WinX2, &Draw.WinY1};
    const PanelField sources[] = {PanelField::X1, PanelField::X2, PanelField::Y1};
    for (int i = 0; i < 3; ++i) {
        const std::optional<long double> value = ReadPanelNumber(Texts[sources[i]]);
        // Edges read before the bad one are already in Draw; WinY2 is not.
        if (!value) return std::nullopt;
        *targets[i] = StoreDouble(*value);
    }
    const long double width = static_cast<long double>(Draw.WinX2) - Draw.WinX1;
    // A window 4 wide in an 800 x 600 client area is 4 * 600 / 800 = 3 high. The product is a long
    // double, so large sizes do not overflow an integer.
    const long double height = CheckedDivide(width * ClientHeight, ClientWidth);
    Draw.WinY2 = StoreDouble(Draw.WinY1 + height);
    // Draw keeps the unrounded edge; only the text is cut to two decimals.
    return FormatFixed2(Draw.WinY2);
}

std::string FormatFixed2(double Value)
{
    // 18 significant digits, rounded to nearest: d.ddddddddddddddddde+XX
    char scientific[48];
    // The sign is dropped here and put back from Value at the end, so the rounding works on the
    // magnitude.
    std::snprintf(scientific, sizeof scientific, "%.17Le", std::fabs(static_cast<long double>(Value)));
    std::string digits(1, scientific[0]);
    // Character 1 is the decimal point, 2 to 18 are the other digits, 19 is the "e", and the
    // exponent's sign stands at 20.
    digits.append(scientific + 2, 17);
    const int pointAfter = std::atoi(scientific + 20) + 1; // digits before the decimal point

    // The same digits as integer part and fraction, with at least three decimals.
    std::string whole, fraction;
    // 0.001 has the exponent -3, so pointAfter is -2 and two zeros go before its digits.
    if (pointAfter <= 0) {
        whole = "0";
        fraction = std::string(-pointAfter, '0') + digits;
    } else if (pointAfter >= static_cast<int>(digits.size())) {
        whole = digits + std::string(pointAfter - digits.size(), '0');
    } else {
        whole = digits.substr(0, pointAfter);
        fraction = digits.substr(pointAfter);
    }
    // The rounding below looks at the third decimal, which a large value does not have: with 18 or
    // more digits before the point the fraction is empty.
    fraction.resize(std::max<size_t>(fraction.size(), 3), '0');

    std::string kept = whole + fraction.substr(0, 2);
    if (fraction[2] >= '5') {
        // Carries through the nines: 9.999 keeps "999", which turns to "000" and gets a 1 in
        // front, giving "10.00".
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[i] == '9') kept[i--] = '0';
        if (i >= 0) ++kept[i];
        else kept.insert(kept.begin(), '1');
    }
    // The cap leaves one digit before the point: "000" has no significant digit, and still gives
    // "0.00".
    const size_t firstSignificant = std::min(kept.find_first_not_of('0'), kept.size() - 3);
    std::string text(Value < 0 ? "-" : "");
    text.append(kept, firstSignificant, kept.size() - 2 - firstSignificant);
    text += '.';
    text.append(kept, kept.size() - 2, 2);
    return text;
}
