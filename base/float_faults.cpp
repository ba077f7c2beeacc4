#include "base/float_faults.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

const char* FloatFault::what() const noexcept
{
    switch (kind_) {
    case FloatFaultKind::InvalidOperation: return "Invalid floating point operation";
    case FloatFaultKind::DivisionByZero: return "Floating point division by zero";
    case FloatFaultKind::Overflow: return "Floating point overflow";
    }
    return "Invalid floating point operation";
}

void RaiseFloatFault(FloatFaultKind kind) { throw FloatFault(kind); }

long double CheckedSqrt(long double x)
{
    if (x < 0.0L || x != x) RaiseFloatFault(FloatFaultKind::InvalidOperation);
    return std::sqrt(x);
}

namespace {

[[noreturn]] void InvalidConversion() { RaiseFloatFault(FloatFaultKind::InvalidOperation); }

// x rounded to an integer in the rounding mode in force, for any x within the range of long long. On the x87 unit
// that is one store: llrint is a call into the C library for the same instruction.
long long RoundInMode(long double x)
{
#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
    long long rounded;
    __asm__("fistpll %0" : "=m"(rounded) : "t"(x) : "st");
    return rounded;
#else
    return std::llrint(x);
#endif
}

} // namespace

int32_t RoundToInt32(long double x)
{
    // The range test comes first, so the store (one x87 instruction in the round-to-nearest-even mode that is always in
    // force here) never sees a value it cannot hold; NaN fails the test too.
    if (!(std::fabs(x) < 4294967296.0L)) InvalidConversion();
    const long long rounded = RoundInMode(x);
    if (rounded < INT32_MIN || rounded > INT32_MAX) InvalidConversion();
    return static_cast<int32_t>(rounded);
}

int32_t TruncToInt32(long double x)
{
    if (!(x > -2147483649.0L && x < 2147483648.0L)) InvalidConversion();
    // A cast would switch the x87 unit's rounding mode to truncation and back, which stalls it, and the cells'
    // colours truncate six times a cell. Rounding in the mode in force lands within one of x, on the far side of it
    // from zero at worst, and each long long is exact in a long double, so one comparison makes it the integer part.
    long long whole = RoundInMode(x);
    if (x >= 0.0L) {
        if (static_cast<long double>(whole) > x) --whole;
    } else if (static_cast<long double>(whole) < x) {
        ++whole;
    }
    return static_cast<int32_t>(whole);
}
