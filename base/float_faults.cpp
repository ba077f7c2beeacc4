#include "base/float_faults.h"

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

} // namespace

int32_t RoundToInt32(long double x)
{
    // The range test comes first, so llrint (one x87 store in the round-to-nearest-even mode that is always in
    // force here) never sees a value it cannot hold; NaN fails the test too.
    if (!(std::fabs(x) < 4294967296.0L)) InvalidConversion();
    const long long rounded = std::llrint(x);
    if (rounded < INT32_MIN || rounded > INT32_MAX) InvalidConversion();
    return static_cast<int32_t>(rounded);
}

int32_t TruncToInt32(long double x)
{
    if (!(x > -2147483649.0L && x < 2147483648.0L)) InvalidConversion();
    return static_cast<int32_t>(x);
}
