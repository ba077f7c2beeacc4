#pragma once
// The bytes of a file read a piece at a time, for what looks for one chunk among many (a picture's recipe among
// its pixels): a regular file passes over what is not wanted by seeking and knows its size, so a chunk that
// claims more than the file holds is found out before anything is read for it; a stream (standard input) reads
// and drops what it passes, up to a limit; bytes in memory are read where they are. Nothing is read whole.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

struct TChunkReader {
    std::span<const uint8_t> Bytes;                           // the bytes, where there is no descriptor
    int Descriptor = -1;                                      // not the reader's: the caller closes it
    bool Seekable = false;                                    // a regular file, passed over by seeking
    uint64_t Size = std::numeric_limits<uint64_t>::max();     // the bytes there are, where that is known
    uint64_t MaxBytes = std::numeric_limits<uint64_t>::max(); // a stream that goes on beyond is refused
    uint64_t Position = 0;                                    // the bytes taken or passed over, peeked ones not
    std::vector<uint8_t> Peeked;                              // read ahead and not yet taken, from Position on
    int Error = 0;                                            // the errno of a read that failed
    bool TooLong = false;                                     // a stream went on beyond MaxBytes
};

TChunkReader MemoryReader(std::span<const uint8_t> Bytes);

// A regular file open as Descriptor, from its start; false (with Reader.Error) when its size cannot be known.
bool FileReader(TChunkReader& Reader, int Descriptor);

TChunkReader StreamReader(int Descriptor, uint64_t MaxBytes);

// The next Size bytes without taking them (at most once before anything is taken); fewer at the end.
std::span<const uint8_t> PeekBytes(TChunkReader& Reader, std::size_t Size);

// Takes the next Size bytes into To: how many there were, fewer only at the end, after a failed read or beyond
// a stream's limit.
std::size_t TakeBytes(TChunkReader& Reader, uint8_t* To, std::size_t Size);

// Passes over the next Size bytes; false when there were fewer.
bool SkipBytes(TChunkReader& Reader, uint64_t Size);

// The bytes left after Position where the size is known, else the largest number.
uint64_t BytesLeft(const TChunkReader& Reader);
