// Arbitrary bytes as a number typed into the panel, and as the ten bytes of an extended value narrowed to the
// six-byte real: the reading stays within the text and keeps its promises, the narrowing keeps 40 bits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "base/float_faults.h"
#include "base/parse_real.h"

namespace {

void Require(bool Condition)
{
    if (!Condition) std::abort();
}

// The narrowing of a finite X: at most 40 significant bits, within half a unit of the 40th bit of X, kept as it is
// when narrowed again; tiny values become 0 and huge ones a fault.
void CheckNarrowing(long double X)
{
    if (!std::isfinite(X)) return;
    double narrowed = 0.0;
    try {
        narrowed = RoundToReal6(X);
    } catch (const FloatFault&) {
        Require(std::fabs(X) >= 0x1p126L); // only a value near 2^127 may overflow
        return;
    }
    if (narrowed == 0.0) {
        Require(std::fabs(X) < 0x1p-127L);
        return;
    }
    Require(std::signbit(narrowed) == std::signbit(X));
    Require(std::fabs(static_cast<long double>(narrowed) - X) <= std::ldexp(std::fabs(X), -40));
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(narrowed), &exponent);
    const double bits = std::ldexp(fraction, 40);
    Require(bits == std::floor(bits));
    Require(RoundToReal6(narrowed) == narrowed);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::string_view text(reinterpret_cast<const char*>(Data), Size);
    const TParsedReal parsed = ParseReal(text);
    Require(parsed.ErrPos >= 0 && static_cast<size_t>(parsed.ErrPos) <= Size + 1);
    if (parsed.ErrPos == 0) {
        Require(Size > 0 && text.find_first_not_of(' ') != std::string_view::npos);
        CheckNarrowing(parsed.Value);
    }

    // The panel ignores spaces around the number and reads "," as a point.
    const std::optional<long double> panel = ReadPanelNumber(text);
    std::string withPoints(text);
    for (char& c : withPoints)
        if (c == ',') c = '.';
    while (!withPoints.empty() && withPoints.back() == ' ') withPoints.pop_back();
    const TParsedReal plain = ParseReal(withPoints);
    if (panel) Require(plain.ErrPos == 0 && (*panel == plain.Value || std::isnan(*panel)));

    // Any ten bytes as an extended value, unnormal and pseudo-denormal encodings included.
    if (Size >= 10) {
        long double x = 0.0L;
        std::memcpy(&x, Data, 10);
        CheckNarrowing(x);
    }
    return 0;
}
