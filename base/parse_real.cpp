#include "base/parse_real.h"

#include <cmath>
#include <string>

#include "base/float_faults.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// M x 10^k in extended precision. Powers of ten up to 10^27 are exact in extended, so the usual numbers
// convert with a single rounding.
long double ScaleByPowerOfTen(long double mantissa, long exponent)
{
    if (mantissa == 0.0L) return 0.0L; // also keeps 0e99999 from becoming 0 x infinity
    const long double power = std::pow(10.0L, static_cast<long double>(exponent < 0 ? -exponent : exponent));
    return exponent < 0 ? mantissa / power : mantissa * power;
}

// A reading position over the text with the rule for errors: the 1-based position of the offending character,
// or the length plus 1 where the text ended too early.
struct Reader {
    std::string_view text;
    size_t pos = 0;
    long double mantissa = 0.0L;

    bool AtEnd() const { return pos >= text.size(); }
    char Peek() const { return text[pos]; }
    TParsedReal Error() const { return {mantissa, static_cast<int32_t>(pos + 1)}; }

    int ReadDigits(int& count)
    {
        count = 0;
        while (!AtEnd() && IsDigit(Peek())) {
            mantissa = mantissa * 10.0L + (Peek() - '0');
            ++pos;
            ++count;
        }
        return count;
    }
};

} // namespace

TParsedReal ParseReal(std::string_view Text)
{
    if (Text.empty()) return {0.0L, 1};
    Reader r{Text};
    while (!r.AtEnd() && r.Peek() == ' ') ++r.pos;

    bool negative = false;
    if (!r.AtEnd() && (r.Peek() == '-' || r.Peek() == '+')) negative = r.text[r.pos++] == '-';
    if (r.AtEnd()) return r.Error();

    int digits = 0;
    r.ReadDigits(digits);
    int fractionDigits = 0;
    if (!r.AtEnd() && r.Peek() == '.') {
        ++r.pos;
        r.ReadDigits(fractionDigits);
    }

    long exponent = 0;
    if (!r.AtEnd() && (r.Peek() == 'E' || r.Peek() == 'e')) {
        ++r.pos;
        bool negativeExponent = false;
        if (!r.AtEnd() && (r.Peek() == '-' || r.Peek() == '+')) negativeExponent = r.text[r.pos++] == '-';
        if (r.AtEnd() || !IsDigit(r.Peek())) return r.Error();
        while (!r.AtEnd() && IsDigit(r.Peek())) {
            // Beyond 10^100000 every mantissa over- or underflows anyway; the cap keeps the count in range.
            if (exponent < 100000) exponent = exponent * 10 + (r.Peek() - '0');
            ++r.pos;
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (!r.AtEnd()) return r.Error();

    const long double magnitude = ScaleByPowerOfTen(r.mantissa, exponent - fractionDigits);
    return {negative ? -magnitude : magnitude, 0};
}

double RoundToReal6(long double X)
{
    if (X == 0.0L) return 0.0;
    int exponent = 0;
    const long double fraction =
        std::frexp(std::fabs(X), &exponent); // |X| = fraction x 2^exponent, fraction in [0.5, 1)
    // 40 significant bits; the first dropped bit decides, so an exact half rounds away from zero.
    const long double significand = std::floor(std::ldexp(fraction, 40) + 0.5L);
    const long double magnitude = std::ldexp(significand, exponent - 40);
    if (magnitude < 0x1p-128L) return 0.0;
    if (magnitude >= 0x1p127L) RaiseFloatFault(FloatFaultKind::Overflow);
    const double result = static_cast<double>(magnitude);
    return X < 0.0L ? -result : result;
}

std::optional<long double> ReadPanelNumber(std::string_view Text)
{
    const size_t first = Text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    const size_t last = Text.find_last_not_of(' ');
    std::string number(Text.substr(first, last - first + 1));
    for (char& c : number)
        if (c == ',') c = '.';
    const TParsedReal parsed = ParseReal(number);
    if (parsed.ErrPos != 0) return std::nullopt;
    return parsed.Value;
}
