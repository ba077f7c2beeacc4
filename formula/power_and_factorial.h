#pragma once
// Powers and factorials as the evaluator computes them.

#include <cstdint>

// X multiplied N times (|N| for a negative N, then 1 divided by the product), every product rounded to double.
// Overflow and 0 to a negative power raise their floating-point faults.
double IntPower(double X, int32_t N);

// 2 * 3 * ... * N in extended precision; 1 for N <= 1. Past 171 the product is already beyond the double
// range, so the caller's rounding to double faults either way and the loop stops there.
long double Factorial(int32_t N);
