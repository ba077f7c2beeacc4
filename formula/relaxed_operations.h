#pragma once
// The operations that only the relaxed syntax compiles to, computed as the evaluator computes the panel's: in
// extended precision, rounded to double when stored, with the same threshold for a value too near zero.

#include <cstdint>
#include <string_view>

// The function with code 212 ... 225 of Argument; a domain violation leaves its message in Refusal.
double RelaxedFunction(uint8_t Code, double Argument, std::string_view& Refusal);

// The operation with code 226 ... 230 of L (below on the stack) and R; a violation leaves its message in Refusal.
double RelaxedBinary(uint8_t Code, double L, double R, std::string_view& Refusal);
