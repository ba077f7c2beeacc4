#pragma once
// What a drawing takes besides the drawing state: the values Start reads for itself and the function limits.

#include <cstdint>
#include <string>

// What one press of Start reads for itself; a nested press has its own.
struct TSweepParams {
    int32_t SegmX = 0;
    int32_t SegmY = 0;
    uint8_t Rough = 0; // roughness in percent, 0 .. 100
    double Alfa = 0.0; // view angles in degrees
    double Beta = 0.0;
    std::string Formula;
    bool Disp = false;
};

// The limits of x and y over which the surface is drawn; shared by every press of Start.
struct TFunctionLimits {
    double BoundX1 = 0.0;
    double BoundX2 = 0.0;
    double BoundY1 = 0.0;
    double BoundY2 = 0.0;
};
