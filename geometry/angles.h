#pragma once
// Degrees to radians and the sine and cosine the geometry uses, all in extended precision.

#include <cmath>

// The extended value nearest to pi.
inline constexpr long double Pi = 3.14159265358979323851L;

// angle * pi / 180, evaluated left to right.
inline long double DegToRad(long double degrees)
{
    return degrees * Pi / 180.0L;
}

// The sine and cosine give 0 for arguments of magnitude 2^63 or more, where no bit of the argument is left to
// tell one period from the next.
inline constexpr long double TrigArgumentLimit = 9223372036854775808.0L; // 2^63

inline long double SinExt(long double x)
{
    return std::fabs(x) >= TrigArgumentLimit ? 0.0L : std::sin(x);
}

inline long double CosExt(long double x)
{
    return std::fabs(x) >= TrigArgumentLimit ? 0.0L : std::cos(x);
}
