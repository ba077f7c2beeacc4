#pragma once
// The program's one pseudo-random generator. It starts from 0 in every run and is never reset, so every run
// of the program draws the same pictures and each drawing continues the sequence where the last one stopped.

#include <cstdint>

extern uint32_t RandomSeed;

// One step of the generator. Loops that draw many values keep the state in a local and store it back into
// RandomSeed when they are done, so the compiler need not reload it after every byte they write.
constexpr uint32_t NextRandomState(uint32_t state) { return state * 134775813u + 1u; }

// RandomSeed := RandomSeed * 134775813 + 1 (mod 2^32); the result is RandomSeed / 2^32, in [0, 1).
inline double Random()
{
    RandomSeed = NextRandomState(RandomSeed);
    return static_cast<double>(RandomSeed) * (1.0 / 4294967296.0);
}
