#pragma once
// The pixels of one row of a noisy triangle: the base colour plus noise from the generator.

#include <cstddef>
#include <cstdint>

#include "raster/color.h"
#include "raster/noise.h"
#include "raster/random.h"

// Fills count pixels from pixel on with the base colour plus noise and returns the advanced generator. Shared
// noise takes one step per pixel and moves all three channels alike; dispersed noise takes three, drawn for red,
// green and blue in that order.
template <bool Dispersed>
inline uint32_t FillNoisySpan(uint8_t* pixel, int32_t count, TColorRGB base, int64_t amplitude, uint32_t state)
{
    const int64_t red = ScaledChannel(base.Red);
    const int64_t green = ScaledChannel(base.Green);
    const int64_t blue = ScaledChannel(base.Blue);
    for (; count > 0; --count, pixel += 3) {
        state = NextRandomState(state);
        if constexpr (Dispersed) {
            const uint8_t redByte = NoisyChannel(red + ScaledNoiseOffset(state, amplitude));
            state = NextRandomState(state);
            const uint8_t greenByte = NoisyChannel(green + ScaledNoiseOffset(state, amplitude));
            state = NextRandomState(state);
            const uint8_t blueByte = NoisyChannel(blue + ScaledNoiseOffset(state, amplitude));
            pixel[0] = blueByte;
            pixel[1] = greenByte;
            pixel[2] = redByte;
        } else {
            const int64_t offset = ScaledNoiseOffset(state, amplitude);
            pixel[0] = NoisyChannel(blue + offset);
            pixel[1] = NoisyChannel(green + offset);
            pixel[2] = NoisyChannel(red + offset);
        }
    }
    return state;
}

// The same with the kind of noise chosen at run time.
inline uint32_t FillNoisySpan(bool Dispersed, uint8_t* pixel, int32_t count, TColorRGB base, int64_t amplitude,
                              uint32_t state)
{
    return Dispersed ? FillNoisySpan<true>(pixel, count, base, amplitude, state)
                     : FillNoisySpan<false>(pixel, count, base, amplitude, state);
}
