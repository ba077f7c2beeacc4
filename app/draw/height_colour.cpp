#include "app/draw/height_colour.h"

uint8_t PaletteIndexAt(long double T)
{
    // Written so that a NaN fails the first test and lands at 0.
    if (!(T >= 0.0L)) return 0;
    if (T >= 1.0L) return 255;
    // T x 256 only moves the exponent, so the product is exact and below 256; the cap costs nothing.
    const long double scaled = T * 256.0L;
    return scaled >= 255.0L ? uint8_t{255} : static_cast<uint8_t>(scaled);
}

uint8_t HeightPaletteIndex(double Z0, double Z1, double Z2, double Z3, double ZMin, double ZMax)
{
    if (ZMax == ZMin) return 128;
    const long double sum = ((static_cast<long double>(Z0) + Z1) + Z2) + Z3;
    const long double mean = sum / 4.0L;
    const long double t = (mean - ZMin) / (static_cast<long double>(ZMax) - ZMin);
    return PaletteIndexAt(t);
}

uint8_t HeightPaletteIndex(const TPoint3D Corner[4], double ZMin, double ZMax)
{
    return HeightPaletteIndex(Corner[0].z, Corner[1].z, Corner[2].z, Corner[3].z, ZMin, ZMax);
}
