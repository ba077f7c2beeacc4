#include "app/float_faults.h"

#include <cmath>

const char* FloatFault::what() const noexcept
{
    switch (kind_) {
    case FloatFaultKind::InvalidOperation: return "Invalid floating point operation";
    case FloatFaultKind::DivisionByZero: return "Floating point division by zero";
    case FloatFaultKind::Overflow: return "Floating point overflow";
    }
    return "Invalid floating point operation";
}

void RaiseFloatFault(FloatFaultKind kind)
{
    throw FloatFault(kind);
}

long double CheckedSqrt(long double x)
{
    if (x < 0.0L || x != x) RaiseFloatFault(FloatFaultKind::InvalidOperation);
    return std::sqrt(x);
}

namespace {

// The converted integer must lie in -2^31 .. 2^31 - 1; NaN fails both comparisons and is refused too.
int32_t CheckedInt32(long double whole)
{
    if (!(whole >= -2147483648.0L && whole <= 2147483647.0L)) RaiseFloatFault(FloatFaultKind::InvalidOperation);
    return static_cast<int32_t>(whole);
}

} // namespace

int32_t RoundToInt32(long double x)
{
    // nearbyintl rounds in the current mode, which is always round-to-nearest-even here.
    return CheckedInt32(std::nearbyint(x));
}

int32_t TruncToInt32(long double x)
{
    return CheckedInt32(std::trunc(x));
}
