#pragma once
// Numbers stored least significant byte first, as the binary mesh formats want them. The program builds only for
// x86-64, whose memory order that is, so a copy of the bytes does it.

#include <bit>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "the mesh files are written in the machine's order");

template <typename T>
inline uint8_t* PutLittle(uint8_t* At, T Value)
{
    std::memcpy(At, &Value, sizeof Value);
    return At + sizeof Value;
}

template <typename T>
inline T GetLittle(const uint8_t* At)
{
    T value;
    std::memcpy(&value, At, sizeof value);
    return value;
}

inline uint8_t* PutU16(uint8_t* At, uint16_t Value) { return PutLittle(At, Value); }
inline uint8_t* PutU32(uint8_t* At, uint32_t Value) { return PutLittle(At, Value); }
inline uint8_t* PutU64(uint8_t* At, uint64_t Value) { return PutLittle(At, Value); }
inline uint8_t* PutF32(uint8_t* At, float Value) { return PutLittle(At, Value); }
inline uint8_t* PutF64(uint8_t* At, double Value) { return PutLittle(At, Value); }

inline uint32_t GetU32(const uint8_t* At) { return GetLittle<uint32_t>(At); }
inline uint64_t GetU64(const uint8_t* At) { return GetLittle<uint64_t>(At); }
inline float GetF32(const uint8_t* At) { return GetLittle<float>(At); }
inline double GetF64(const uint8_t* At) { return GetLittle<double>(At); }
