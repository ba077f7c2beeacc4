#pragma once
#include <cstdint>

// A colour as red, green, blue bytes (the picture stores them as blue, green, red).
struct TColorRGB {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;
};
