#pragma once
// A data file's fingerprint and its bytes packed to travel inside a recipe: the SHA-256 of the bytes, and the
// bytes compressed by zlib and written in base64, so that they are one line of text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// SHA-256 over bytes that come in pieces.
struct TSha256 {
    uint32_t State[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                         0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    uint8_t Block[64] = {};
    std::size_t Filled = 0; // bytes in Block
    uint64_t Length = 0;    // bytes taken in all
    bool Portable = false;  // worked out without the processor's SHA instructions, even where it has them
};

void AddToSha256(TSha256& Hash, std::span<const uint8_t> Bytes);

// Whether this processor's SHA instructions work the hash out (else portable code does, to the same digits).
bool Sha256OnShaInstructions();

// The hash of everything added, in 64 lower-case hexadecimal digits.
std::string Sha256Hex(TSha256 Hash);

// The most compressed bytes a recipe carries: in base64 they take 960 KiB of the recipe's 1 MiB.
inline constexpr std::size_t MaxPackedDataBytes = std::size_t{720} << 10;

// The bytes compressed and in base64; empty when compressed they are more than MaxPacked bytes.
std::optional<std::string> PackData(std::span<const uint8_t> Bytes, std::size_t MaxPacked = MaxPackedDataBytes);

// PackData for bytes that come in pieces: compressed as they come, given up once past MaxPacked, so that memory
// holds no more than the packed bytes whatever the file.
struct TDataPacker {
    std::size_t MaxPacked = MaxPackedDataBytes;
    std::vector<uint8_t> Packed;
    bool TooLarge = false;
    void* Stream = nullptr; // zlib's, from the first piece on
    TDataPacker() = default;
    TDataPacker(const TDataPacker&) = delete;
    TDataPacker& operator=(const TDataPacker&) = delete;
    ~TDataPacker();
};

void AddToPack(TDataPacker& Packer, std::span<const uint8_t> Bytes);

// PackData's text of all the pieces, or empty when they packed too large.
std::optional<std::string> FinishPack(TDataPacker& Packer);

// The bytes back from PackData's text; empty when the text is damaged or unpacks to more than MaxBytes.
std::optional<std::vector<uint8_t>> UnpackData(std::string_view Packed, std::size_t MaxBytes);
