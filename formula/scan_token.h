#pragma once
// Cuts the next token out of an encoded formula text.

#include <cstdint>
#include <string_view>

// Position counts from 1. Returns false, touching nothing, when Position lies outside Text.
// Otherwise sets Kind: '$' for a number, '#' for a malformed one, else the byte at Position itself.
// For a number it also sets Value (rounded to double; an out-of-range number raises the overflow fault)
// and Length, the count of characters it covers; for any other token Value and Length stay untouched.
bool ScanToken(std::string_view Text, int32_t Position, double& Value, uint8_t& Kind, int32_t& Length);
