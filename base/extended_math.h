#pragma once
// The extended precision every drawing is computed in: pi, degrees to radians, and the sine and cosine of the
// floating-point unit, shared by the formula engine and the geometry.

#include <cmath>
#include <limits>

// Every byte of every picture depends on 80-bit intermediates with a 64-bit mantissa; a target whose long double
// is a plain double (aarch64 Linux, MSVC) or a 128-bit quad would draw other pictures without a word.
static_assert(std::numeric_limits<long double>::digits == 64,
              "Velmora needs the x87 extended long double with a 64-bit mantissa");

// The extended value nearest to pi.
inline constexpr long double Pi = 3.14159265358979323851L;

// angle * pi / 180, evaluated left to right.
inline long double DegToRad(long double degrees) { return degrees * Pi / 180.0L; }

// The sine and cosine give 0 for arguments of magnitude 2^63 or more, where no bit of the argument is left to
// tell one period from the next.
inline constexpr long double TrigArgumentLimit = 0x1p63L;

inline long double SinExt(long double x) { return std::fabs(x) >= TrigArgumentLimit ? 0.0L : std::sin(x); }

inline long double CosExt(long double x) { return std::fabs(x) >= TrigArgumentLimit ? 0.0L : std::cos(x); }
