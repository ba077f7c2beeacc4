#pragma once
// The compiled formula: up to 255 steps in execution order, every item after the last step an end marker.

#include <array>
#include <cstdint>

struct TPostfixItem {
    uint8_t Op = '%';   // '$' push Value; a variable letter; + - * / ^; 199 unary minus; 200..211 functions; '%' end
    double Value = 0.0; // the number pushed by '$', 0 for every other operation
};

constexpr int PostfixCapacity = 256;
constexpr int PostfixMaxSteps = PostfixCapacity - 1;

using TPostfixProgram = std::array<TPostfixItem, PostfixCapacity>;
