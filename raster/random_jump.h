#pragma once
// The generator's state any number of steps on, without taking them: a step is s -> a s + c (mod 2^32), and n steps
// are again such a map, made of the maps of the powers of two in n. Threads that paint parts of one drawing find
// where the single sequence stands at their pixels this way.

#include <array>
#include <bit>
#include <cstdint>

#include "raster/random.h"

// The map s -> Multiplier s + Increment (mod 2^32) of some number of steps.
struct TRandomLeap {
    uint32_t Multiplier = 1;
    uint32_t Increment = 0;
};

// The maps of 1, 2, 4, ... 2^31 steps: each the one before taken twice.
inline constexpr std::array<TRandomLeap, 32> RandomLeaps = [] {
    std::array<TRandomLeap, 32> leaps{};
    leaps[0] = {NextRandomState(1) - NextRandomState(0), NextRandomState(0)};
    for (std::size_t k = 1; k < leaps.size(); ++k) {
        const TRandomLeap half = leaps[k - 1];
        leaps[k] = {half.Multiplier * half.Multiplier, half.Multiplier * half.Increment + half.Increment};
    }
    return leaps;
}();

// The state Steps steps after State: NextRandomState taken Steps times, as the generator's period is 2^32.
inline uint32_t LeapRandomState(uint32_t State, uint32_t Steps)
{
    while (Steps != 0) {
        const TRandomLeap& leap = RandomLeaps[static_cast<std::size_t>(std::countr_zero(Steps))];
        State = leap.Multiplier * State + leap.Increment;
        Steps &= Steps - 1;
    }
    return State;
}
