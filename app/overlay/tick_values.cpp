/*
 * Picks round axis ticks and writes their labels. ChooseTicks has RoundTicks try steps of 1, 2 and
 * 5 times powers of ten from fine to coarse, MultiplesWithin find which multiples lie in the
 * range, and AddTick store each one; LabelTicks then turns the stored decimals into text. Ticks
 * are carried as exact decimals and the doubles derived from them, so rounding in the step
 * arithmetic reaches neither values nor labels.
 */
#include "app/overlay/tick_values.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Beyond this many multiples of a step, a tick's decimal would need more digits than a double keeps.
constexpr long double MaxMultiple = 1e15L;

// Gives each value one form, 1500 × 10^0 becoming 15 × 10^2. Zero must leave first, as the loop
// would never end on it.
TDecimal Normalized(TDecimal d)
{
    if (d.Digits == 0) return {0, 0};
    while (d.Digits % 10 == 0) {
        d.Digits /= 10;
        ++d.Exponent;
    }
    return d;
}

// Goes through text because from_chars rounds correctly: 3 × 10^-1 gives the double 0.3, while 3 *
// 0.1 would land just beside it.
double ValueOf(TDecimal d)
{
    const std::string text = std::to_string(d.Digits) + "e" + std::to_string(d.Exponent);
    double value = 0.0;
    // Out of range, from_chars leaves value alone, so the limit is set here: zero for a tiny
    // decimal, a signed infinity for a huge one.
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc::result_out_of_range)
        value = d.Exponent < 0 ? 0.0 : d.Digits < 0 ? -HUGE_VAL : HUGE_VAL;
    return value;
}

// Keeps Decimals and Values in step, index by index. Labels are left to LabelTicks.
void AddTick(TTickSet& ticks, TDecimal d)
{
    d = Normalized(d);
    ticks.Decimals.push_back(d);
    ticks.Values.push_back(ValueOf(d));
}

// The multiples k of Multiplier × 10^Exponent with A ≤ k × step ≤ B, judged on the exact decimals.
struct TMultiples {
    // The defaults make an empty range: Last - First + 1 = 0.
    int64_t First = 0;
    int64_t Last = -1;
    bool TooFine = false;
};

TMultiples MultiplesWithin(double a, double b, int64_t multiplier, int32_t exponent)
{
    const long double step = multiplier * std::pow(10.0L, static_cast<long double>(exponent));
    const long double first = std::ceil(a / step);
    const long double last = std::floor(b / step);
    // Tested before the casts, which also keeps both numbers within int64_t.
    if (std::fabs(first) > MaxMultiple || std::fabs(last) > MaxMultiple) return {0, -1, true};
    TMultiples m{static_cast<int64_t>(first), static_cast<int64_t>(last), false};
    const auto value = [&](int64_t k) { return ValueOf({k * multiplier, exponent}); };
    // The quotients are rounded, so each end may be off by one and is checked against the
    // decimal's own double. With a = 0.1 and step 0.1 an extended-precision quotient lies just
    // above 1 and ceil gives 2; the double of 1 × 10^-1 is not below a, so First returns to 1.
    if (value(m.First - 1) >= a) --m.First;
    else if (value(m.First) < a) ++m.First;
    if (value(m.Last + 1) <= b) ++m.Last;
    else if (value(m.Last) > b) --m.Last;
    return m;
}

TTickSet EndsOnly(double a, double b, int32_t maxCount)
{
    TTickSet ticks;
    AddTick(ticks, ShortestDecimal(a));
    if (maxCount >= 2) AddTick(ticks, ShortestDecimal(b));
    return ticks;
}

// The multiples of the least round step that gives MinCount to MaxCount of them within [a, b].
bool RoundTicks(double a, double b, int32_t maxCount, int32_t minCount, TTickSet& ticks)
{
    const long double span = static_cast<long double>(b) - a;
    // Starts a decade below the step an even split needs, so that the first step to fit is the
    // least. For [0, 10] and at most 6 ticks it starts at 0.1; 0.1, 0.2, 0.5 and 1 give 101, 51,
    // 21 and 11 ticks, and 2 gives 6. Needs a < b, or the logarithm has no finite value.
    const auto start = static_cast<int32_t>(std::floor(std::log10(span / maxCount))) - 1;
    for (int32_t exponent = start; exponent <= start + 3; ++exponent) {
        for (const int64_t multiplier : {1, 2, 5}) {
            const TMultiples m = MultiplesWithin(a, b, multiplier, exponent);
            if (m.TooFine) break;
            const int64_t count = m.Last - m.First + 1;
            if (count < minCount || count > maxCount) continue;
            for (int64_t k = m.First; k <= m.Last; ++k) AddTick(ticks, {k * multiplier, exponent});
            return true;
        }
    }
    // Nothing was added to ticks, so the caller may try again with a smaller minCount.
    return false;
}

// Takes only '0' to '9' and '-'; another character would index outside the table.
const char* Superscript(char digit)
{
    static const char* const digits[10] = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                           "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
    return digit == '-' ? "\u207B" : digits[digit - '0'];
}

// floor(log10 |d|) of a non-zero decimal.
int32_t Magnitude(TDecimal d)
{
    // 25 × 10^3 gives 3 + 2 - 1 = 4.
    return d.Exponent + static_cast<int32_t>(std::to_string(std::llabs(d.Digits)).size()) - 1;
}

std::size_t Longest(const std::vector<std::string>& texts)
{
    std::size_t longest = 0;
    for (const std::string& text : texts) longest = std::max(longest, text.size());
    return longest;
}

// C++ division truncates towards zero, so negatives are handled apart: -4 gives -((4 + 2) / 3) =
// -2.
int32_t FloorDiv3(int32_t n) { return n >= 0 ? n / 3 : -((-n + 2) / 3); }

} // namespace

TDecimal ShortestDecimal(double X)
{
    // Also catches -0.0, so zero never carries a sign.
    if (X == 0.0) return {0, 0};
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, X, std::chars_format::scientific).ptr;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9') digits += c;
    int32_t exponent = 0;
    const std::string_view exponentText = text.substr(e + 1);
    // from_chars does not accept a leading plus, which to_chars writes.
    std::from_chars(exponentText.data() + (exponentText[0] == '+' ? 1 : 0), exponentText.data() + exponentText.size(),
                    exponent);
    // The digits are read as a whole number, so the exponent drops by the places behind the point:
    // 1500 is "1.5e+03", giving 15 and 3 - 2 + 1 = 2.
    TDecimal d{std::stoll(digits), exponent - static_cast<int32_t>(digits.size()) + 1};
    if (X < 0) d.Digits = -d.Digits;
    return Normalized(d);
}

TTickSet ChooseTicks(double A, double B, int32_t MaxCount)
{
    TTickSet ticks;
    if (!std::isfinite(A) || !std::isfinite(B) || !(A <= B) || MaxCount < 1) return ticks;
    if (A == B) {
        AddTick(ticks, ShortestDecimal(A));
        LabelTicks(ticks);
        return ticks;
    }
    // Two ticks are wanted first, since one alone shows no scale; then one is accepted, then the
    // bare ends.
    if (!RoundTicks(A, B, MaxCount, std::min(2, MaxCount), ticks) && !RoundTicks(A, B, MaxCount, 1, ticks))
        ticks = EndsOnly(A, B, MaxCount);
    LabelTicks(ticks);
    return ticks;
}

std::string DecimalText(TDecimal Value, int32_t Shift)
{
    if (Value.Digits == 0) return "0";
    std::string digits = std::to_string(std::llabs(Value.Digits));
    const int32_t exponent = Value.Exponent - Shift;
    std::string text;
    if (exponent >= 0) {
        text = digits + std::string(static_cast<std::size_t>(exponent), '0');
    } else {
        const auto fraction = static_cast<std::size_t>(-exponent);
        // Pads so that a digit stands before the point: 5 × 10^-3 becomes "0005", then "0.005".
        if (digits.size() <= fraction) digits.insert(0, fraction - digits.size() + 1, '0');
        text = digits.substr(0, digits.size() - fraction) + "." + digits.substr(digits.size() - fraction);
        while (text.back() == '0') text.pop_back();
        // The zeros are stripped only as far as the point: "2.0" becomes "2." and here "2".
        if (text.back() == '.') text.pop_back();
    }
    return Value.Digits < 0 ? "-" + text : text;
}

void LabelTicks(TTickSet& Ticks)
{
    Ticks.Labels.clear();
    Ticks.Scale = 0;
    Ticks.ScaleSuffix.clear();
    // Stays INT32_MIN when every tick is zero, which has no magnitude.
    int32_t largest = INT32_MIN;
    for (const TDecimal& d : Ticks.Decimals)
        if (d.Digits != 0) largest = std::max(largest, Magnitude(d));
    for (const TDecimal& d : Ticks.Decimals) Ticks.Labels.push_back(DecimalText(d, 0));
    if (largest == INT32_MIN || (largest < 6 && largest >= -3)) return;
    const int32_t scale = 3 * FloorDiv3(largest);
    std::vector<std::string> scaled;
    for (const TDecimal& d : Ticks.Decimals) scaled.push_back(DecimalText(d, scale));
    // Scaling must pay: 1234567 would become "1.234567", which is longer, so the plain labels
    // stay.
    if (Longest(scaled) >= Longest(Ticks.Labels)) return;
    Ticks.Labels = std::move(scaled);
    Ticks.Scale = scale;
    Ticks.ScaleSuffix = " \u00D710";
    for (char c : std::to_string(scale)) Ticks.ScaleSuffix += Superscript(c);
}
