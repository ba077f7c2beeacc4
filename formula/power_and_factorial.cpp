#include "formula/power_and_factorial.h"

#include <algorithm>
#include <cmath>

#include "base/float_faults.h"
#include "base/interruption.h"

double IntPower(double X, int32_t N)
{
    // The magnitude of N in 64 bits: -2147483648 has none in 32, and is simply 2^31 multiplications followed by
    // the division, like every other negative exponent.
    const int64_t count = N < 0 ? -static_cast<int64_t>(N) : static_cast<int64_t>(N);

    // Rounding to nearest is symmetric, so the magnitude of the running product does not depend on the signs:
    // run it on |X| and give the sign at the end (negative exactly when X is and the count is odd). Once a
    // product rounds back to the magnitude it came from, every later one does too (0, 1, or a value whose step
    // is below half an ulp), and the rest of the count changes nothing but the sign. Until then every product is
    // rounded to double as it is formed, so an overflow faults at the very multiplication that causes it.
    // The count may be two billion: the program gets a look in every 65536 products.
    const double base = std::fabs(X);
    double magnitude = 1.0;
    for (int64_t done = 0; done < count; ++done) {
        if ((done & 0xFFFF) == 0xFFFF) CheckForInterruption();
        const double next = StoreDouble(static_cast<long double>(magnitude) * base);
        if (next == magnitude) break;
        magnitude = next;
    }
    const double product = std::signbit(X) && count % 2 == 1 ? -magnitude : magnitude;
    if (N >= 0) return product;
    return StoreDouble(CheckedDivide(1.0L, product));
}

long double Factorial(int32_t N)
{
    // The program's own rule: the true factorial, formed in extended precision, so it is exact up to 22! once
    // rounded to double. 171! is already beyond the double range, so multiplying further only wastes time: the
    // caller's rounding to double raises the overflow fault for every N from 171 on.
    constexpr int32_t FirstOverflowing = 171;
    const int32_t last = std::min(N, FirstOverflowing);
    long double product = 1.0L;
    for (int32_t k = 2; k <= last; ++k) product *= k;
    return product;
}
