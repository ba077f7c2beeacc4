#pragma once
// Floating-point faults of the program: an invalid operation, a division of a non-zero number by zero and an
// overflow of the double range are errors, never silent infinities or NaNs. The checked helpers below are the
// only places that raise them; each event handler catches FloatFault and shows its text with a full stop.
// Underflow and inexact results stay silent.

#include <cstdint>
#include <exception>

enum class FloatFaultKind { InvalidOperation, DivisionByZero, Overflow };

class FloatFault : public std::exception {
public:
    explicit FloatFault(FloatFaultKind kind) noexcept : kind_(kind) {}
    FloatFaultKind kind() const noexcept { return kind_; }
    // "Invalid floating point operation", "Floating point division by zero" or "Floating point overflow".
    const char* what() const noexcept override;

private:
    FloatFaultKind kind_;
};

[[noreturn]] void RaiseFloatFault(FloatFaultKind kind);

// Rounds an extended value to the double it is stored as: NaN is an invalid operation, a value beyond the
// double range (infinities included) an overflow.
inline double StoreDouble(long double x)
{
    if (x != x) RaiseFloatFault(FloatFaultKind::InvalidOperation);
    const double d = static_cast<double>(x);
    if (d - d != 0.0) RaiseFloatFault(FloatFaultKind::Overflow);
    return d;
}

// num / den in extended precision: 0/0 is an invalid operation, any other x/0 a division by zero.
inline long double CheckedDivide(long double num, long double den)
{
    if (den == 0.0L)
        RaiseFloatFault(num == 0.0L || num != num ? FloatFaultKind::InvalidOperation : FloatFaultKind::DivisionByZero);
    return num / den;
}

// Square root in extended precision; a negative radicand (not -0) is an invalid operation.
long double CheckedSqrt(long double x);

// Nearest 32-bit integer, an exact half to the even neighbour; NaN or out of range is an invalid operation.
int32_t RoundToInt32(long double x);

// Integer part toward zero as a 32-bit integer; NaN or out of range is an invalid operation.
int32_t TruncToInt32(long double x);
