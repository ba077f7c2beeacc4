#pragma once
// The noise that roughens a filled triangle, in exact integers.
//
// A pixel's offset is r = (0.5 - Random) * amplitude and a channel becomes channel(c + r): 255 above 255, 0 below
// 0, else the integer part. Random is the generator state s over 2^32, so (c + r) * 2^32 is exactly the 64-bit
// integer c * 2^32 + (2^31 - s) * amplitude; clamping it and dropping the low 32 bits gives the same byte as the
// double arithmetic, without any conversion per pixel.

#include <algorithm>
#include <cstdint>

// The amplitude is the integer part of Rough * 2.55, kept in 8 bits: Rough 100 gives 255, 101 gives 1 again.
inline uint8_t NoiseAmplitude(uint8_t Rough) { return static_cast<uint8_t>((Rough * 255 / 100) % 256); }

inline constexpr int64_t NoiseUnit = int64_t{1} << 32;

// (0.5 - s / 2^32) * amplitude, scaled by 2^32.
inline int64_t ScaledNoiseOffset(uint32_t state, int64_t amplitude)
{
    return (NoiseUnit / 2 - static_cast<int64_t>(state)) * amplitude;
}

inline int64_t ScaledChannel(uint8_t value) { return static_cast<int64_t>(value) * NoiseUnit; }

// channel(v) for v = scaled / 2^32.
inline uint8_t NoisyChannel(int64_t scaled)
{
    return static_cast<uint8_t>(std::clamp<int64_t>(scaled, 0, 255 * NoiseUnit) >> 32);
}
