#pragma once
// Reading decimal text into numbers, shared by the control panel and the formula compiler.

#include <cstdint>
#include <optional>
#include <string_view>

struct TParsedReal {
    long double Value = 0.0L; // on error: the digits read so far, run together into one integer
    int32_t ErrPos = 0;       // 0 when the whole text is a valid number, else the 1-based offending position
};

// Optional leading spaces, optional sign, digits with an optional point, an optional exponent (E or e, optional
// sign, digits); nothing may follow. Accumulates and scales in extended precision.
TParsedReal ParseReal(std::string_view Text);

// X narrowed to the six-byte real type (40-bit significand, ties away from zero) and widened back.
// Magnitudes below 2^-128 become 0; from 2^127 on the result raises "Floating point overflow".
double RoundToReal6(long double X);

// The panel's reading of a number: spaces before and after are ignored and "," is a decimal point, as in the
// formula language. Empty when the text is still not a number.
std::optional<long double> ReadPanelNumber(std::string_view Text);
