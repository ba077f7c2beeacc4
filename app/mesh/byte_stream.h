#pragma once
// Bytes appended to an open file through a buffer of fixed size, so a mesh of any size is written with the same
// memory; bytes already written can be read back or overwritten in place. The first failure is kept and later
// writes are dropped, so a caller checks once at the end.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

struct TByteStream {
    int Descriptor = -1;
    std::vector<uint8_t> Buffer; // Used bytes of it wait to be written
    std::size_t Used = 0;
    uint64_t Flushed = 0; // bytes in the file before the buffer's
    int Error = 0;        // the errno of the first failure
    // For a file that will be synced at the end: the disk starts writing each stretch of it as it is written,
    // so the sync at the end finds little left to wait for. Bytes before WrittenBack have been handed over.
    bool StartsWriteBack = false;
    uint64_t WrittenBack = 0;
};

inline constexpr std::size_t ByteStreamBuffer = std::size_t{1} << 18;

// Streams into Descriptor (which the stream does not own) from its current end.
void AttachStream(TByteStream& Stream, int Descriptor);

// Writes what is buffered; false after any failure.
bool FlushStream(TByteStream& Stream);

void AppendSlow(TByteStream& Stream, const void* Bytes, std::size_t Size);

inline void Append(TByteStream& Stream, const void* Bytes, std::size_t Size)
{
    if (Stream.Used + Size <= Stream.Buffer.size()) {
        std::memcpy(Stream.Buffer.data() + Stream.Used, Bytes, Size);
        Stream.Used += Size;
        return;
    }
    AppendSlow(Stream, Bytes, Size);
}

// The bytes written so far, buffered ones included.
inline uint64_t StreamSize(const TByteStream& Stream) { return Stream.Flushed + Stream.Used; }

// Room for Size bytes (at most the buffer's size) at the end of what is buffered, to be written in place and then
// kept by Advance; after a failure the room is there all the same, and what is written in it is dropped.
inline uint8_t* Room(TByteStream& Stream, std::size_t Size)
{
    if (Stream.Used + Size > Stream.Buffer.size() && !FlushStream(Stream)) Stream.Used = 0;
    return Stream.Buffer.data() + Stream.Used;
}

inline void Advance(TByteStream& Stream, std::size_t Size) { Stream.Used += Size; }

// Overwrites bytes already appended, at Offset from the file's start.
bool PatchStream(TByteStream& Stream, uint64_t Offset, const void* Bytes, std::size_t Size);

// Reads Size bytes appended before, at Offset from the file's start.
bool ReadStream(TByteStream& Stream, uint64_t Offset, void* Bytes, std::size_t Size);

// The reason for the first failure, for a message.
std::string StreamError(const TByteStream& Stream);

// A nameless temporary file that vanishes when closed, for what must wait until the end of a mesh. It lies in
// the folder of the file it is for, on that file's disk, whatever the folder for temporary files is: where
// the file system has no unnamed files it is given a hidden name there, which is removed at once.
struct TSpool {
    int Descriptor = -1;
    TByteStream Stream;
};

// Opens the spool in the folder open as Folder (a descriptor); false, with the errno in Spool.Stream.Error.
bool OpenSpool(TSpool& Spool, int Folder);
void CloseSpool(TSpool& Spool);

// Reads a spool's records in order, a buffer at a time: Next gives the next record or nullptr at the end (or
// after a failure, which the spool's stream keeps).
struct TSpoolReader {
    TSpool* Spool = nullptr;
    std::size_t RecordSize = 0;
    std::vector<uint8_t> Buffer;
    std::size_t Filled = 0, Position = 0;
    uint64_t Offset = 0;
};

void StartReading(TSpoolReader& Reader, TSpool& Spool, std::size_t RecordSize);
const uint8_t* NextRecord(TSpoolReader& Reader);
