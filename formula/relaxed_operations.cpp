#include "formula/relaxed_operations.h"

#include <cmath>

#include "base/float_faults.h"
#include "formula/formula_messages.h"
#include "formula/token_codes.h"

namespace {

// The evaluator's threshold: 10^-15 in extended precision, a hair below the double nearest it.
constexpr long double Epsilon = 1e-15L;

constexpr long double Ln10 = 2.302585092994045684017991454684364208L;
constexpr long double Ln2 = 0.693147180559945309417232121458176568L;

double Refused(std::string_view& Refusal, std::string_view Message)
{
    Refusal = Message;
    return 0.0;
}

// The nearest integer, an exact half to the even neighbour, as the program rounds everywhere; no conversion to a
// 32-bit integer, so a huge value is its own rounding.
long double RoundHalfEven(long double X) { return std::nearbyint(X); }

// a - b * floor(a / b): the sign of the divisor, so a pattern made with mod goes on unbroken across zero.
long double FlooredMod(long double A, long double B)
{
    long double rest = std::fmod(A, B);
    if (rest != 0.0L && std::signbit(rest) != std::signbit(B)) rest += B;
    return rest;
}

} // namespace

double RelaxedFunction(uint8_t Code, double Argument, std::string_view& Refusal)
{
    const long double x = Argument;
    switch (Code) {
    case OpLog10:
        if (x <= Epsilon) return Refused(Refusal, BadLog10Text);
        return StoreDouble(std::log(x) / Ln10);
    case OpLog2:
        if (x <= Epsilon) return Refused(Refusal, BadLog2Text);
        return StoreDouble(std::log(x) / Ln2);
    case OpCbrt: return StoreDouble(std::cbrt(x));
    case OpSign: return x > 0.0L ? 1.0 : x < 0.0L ? -1.0 : 0.0;
    case OpFloor: return StoreDouble(std::floor(x));
    case OpCeil: return StoreDouble(std::ceil(x));
    case OpRound: return StoreDouble(RoundHalfEven(x));
    case OpTrunc: return StoreDouble(std::trunc(x));
    case OpSinh: return StoreDouble(std::sinh(x));
    case OpCosh: return StoreDouble(std::cosh(x));
    case OpTanh: return StoreDouble(std::tanh(x));
    case OpAsinh: return StoreDouble(std::asinh(x));
    case OpAcosh:
        if (x < 1.0L) return Refused(Refusal, BadAcoshText);
        return StoreDouble(std::acosh(x));
    case OpAtanh:
        if (std::fabs(x) >= 1.0L) return Refused(Refusal, BadAtanhText);
        return StoreDouble(std::atanh(x));
    default: return Refused(Refusal, BadProgramText);
    }
}

double RelaxedBinary(uint8_t Code, double L, double R, std::string_view& Refusal)
{
    const long double l = L;
    const long double r = R;
    switch (Code) {
    case OpAtan2: return StoreDouble(std::atan2(l, r));
    case OpHypot: return StoreDouble(std::hypot(l, r));
    case OpMod:
        if (std::fabs(r) < Epsilon) return Refused(Refusal, ModByZeroText);
        return StoreDouble(FlooredMod(l, r));
    case OpMin: return R < L ? R : L;
    case OpMax: return R > L ? R : L;
    default: return Refused(Refusal, BadProgramText);
    }
}
