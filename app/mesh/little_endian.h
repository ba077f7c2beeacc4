#pragma once
// Numbers stored byte by byte, least significant first, as the binary mesh formats want them on any machine.

#include <bit>
#include <cstdint>

inline uint8_t* PutU16(uint8_t* At, uint16_t Value)
{
    At[0] = static_cast<uint8_t>(Value);
    At[1] = static_cast<uint8_t>(Value >> 8);
    return At + 2;
}

inline uint8_t* PutU32(uint8_t* At, uint32_t Value)
{
    for (int i = 0; i < 4; ++i) At[i] = static_cast<uint8_t>(Value >> (8 * i));
    return At + 4;
}

inline uint8_t* PutU64(uint8_t* At, uint64_t Value)
{
    for (int i = 0; i < 8; ++i) At[i] = static_cast<uint8_t>(Value >> (8 * i));
    return At + 8;
}

inline uint8_t* PutF32(uint8_t* At, float Value) { return PutU32(At, std::bit_cast<uint32_t>(Value)); }
inline uint8_t* PutF64(uint8_t* At, double Value) { return PutU64(At, std::bit_cast<uint64_t>(Value)); }

inline uint32_t GetU32(const uint8_t* At)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | At[i];
    return value;
}

inline uint64_t GetU64(const uint8_t* At)
{
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = (value << 8) | At[i];
    return value;
}

inline float GetF32(const uint8_t* At) { return std::bit_cast<float>(GetU32(At)); }
inline double GetF64(const uint8_t* At) { return std::bit_cast<double>(GetU64(At)); }
