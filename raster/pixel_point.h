#pragma once
#include <cstdint>

// A pixel position: column X (0 = left) and row Y (0 = top).
struct TPixelPoint {
    int32_t X = 0;
    int32_t Y = 0;
};
