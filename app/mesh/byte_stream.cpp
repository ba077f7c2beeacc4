/*
 * Gathers appended bytes in a buffer, writes them out when it fills, and counts what the file
 * already holds. Patching and reading back flush the buffer first and then work at an explicit
 * offset, which leaves the append position where it was. Once Error is set, flushes, patches and
 * reads fail at once. A spool is a nameless file with such a stream: it is filled, then
 * StartReading flushes it and NextRecord hands out its records from a buffer it refills.
 */
#include "app/mesh/byte_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// Loops because a write may take only part of the bytes; pointer, rest and offset all move on by
// what was taken. The offset matters only when positioned, else the descriptor's own position is
// used.
bool WriteAll(int descriptor, const uint8_t* bytes, std::size_t size, uint64_t offset, bool positioned)
{
    while (size > 0) {
        const ssize_t written =
            positioned ? pwrite(descriptor, bytes, size, static_cast<off_t>(offset)) : write(descriptor, bytes, size);
        // A signal came before anything was written, so the same bytes are tried again.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write of nothing sets no errno, yet the callers keep errno as the stream's error,
            // where 0 means no failure.
            if (written == 0) errno = EIO;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
        offset += static_cast<uint64_t>(written);
    }
    return true;
}

// The disk is asked to start on what was written since the last time, a few megabytes at a time. A failure is
// not the stream's: the sync at the end writes and reports whatever this did not.
constexpr uint64_t WriteBackStretch = uint64_t{8} << 20;

void StartWriteBack(TByteStream& stream)
{
    // With full buffers of 256 KiB, the 8 MiB stretch is reached at the 32nd flush.
    if (!stream.StartsWriteBack || stream.Flushed - stream.WrittenBack < WriteBackStretch) return;
    sync_file_range(stream.Descriptor, static_cast<off_t>(stream.WrittenBack),
                    static_cast<off_t>(stream.Flushed - stream.WrittenBack), SYNC_FILE_RANGE_WRITE);
    stream.WrittenBack = stream.Flushed;
}

// The errors of a kernel or a file system that has no unnamed files.
bool NoUnnamedFiles(int error) { return error == EISDIR || error == EOPNOTSUPP || error == EINVAL || error == ENOSYS; }

// A new file in the folder that no name leads to, or -1 with errno.
int UnnamedFileIn(int folder)
{
    // O_EXCL: never to be linked in.
    const int descriptor = openat(folder, ".", O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
    // A named file is tried only where unnamed ones are not supported; another error, such as a
    // missing permission, goes straight to the caller.
    if (descriptor >= 0 || !NoUnnamedFiles(errno)) return descriptor;
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::string name = ".velmora-spool." + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp";
        const int named = openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (named >= 0) {
            unlinkat(folder, name.c_str(), 0);
            return named;
        }
        // Only a name already taken is worth another attempt, with the next number.
        if (errno != EEXIST) return -1;
    }
    return -1;
}

} // namespace

void AttachStream(TByteStream& Stream, int Descriptor)
{
    Stream.Descriptor = Descriptor;
    Stream.Buffer.resize(ByteStreamBuffer);
    Stream.Used = 0;
    Stream.Error = 0;
    const off_t end = lseek(Descriptor, 0, SEEK_END);
    Stream.Flushed = end > 0 ? static_cast<uint64_t>(end) : 0;
    // What the file held before counts as handed over, so write-back begins with the first byte
    // appended here.
    Stream.WrittenBack = Stream.Flushed;
    if (end < 0) Stream.Error = errno;
}

bool FlushStream(TByteStream& Stream)
{
    if (Stream.Error != 0) return false;
    if (Stream.Used == 0) return true;
    if (!WriteAll(Stream.Descriptor, Stream.Buffer.data(), Stream.Used, 0, false)) {
        Stream.Error = errno;
        return false;
    }
    Stream.Flushed += Stream.Used;
    Stream.Used = 0;
    StartWriteBack(Stream);
    return true;
}

void AppendSlow(TByteStream& Stream, const void* Bytes, std::size_t Size)
{
    // What is buffered goes out first to keep the bytes in order. With 262140 of 262144 bytes
    // used, 8 more do not fit: the 262140 are written and the 8 start the buffer anew. After a
    // failure the new bytes are dropped.
    if (!FlushStream(Stream)) return;
    // Bytes that would fill the whole buffer or more are written directly, without a copy.
    if (Size >= Stream.Buffer.size()) {
        if (!WriteAll(Stream.Descriptor, static_cast<const uint8_t*>(Bytes), Size, 0, false)) Stream.Error = errno;
        else Stream.Flushed += Size;
        StartWriteBack(Stream);
        return;
    }
    std::memcpy(Stream.Buffer.data(), Bytes, Size);
    Stream.Used = Size;
}

bool PatchStream(TByteStream& Stream, uint64_t Offset, const void* Bytes, std::size_t Size)
{
    // The bytes to overwrite may still be in the buffer, and must be in the file first.
    if (!FlushStream(Stream)) return false;
    if (!WriteAll(Stream.Descriptor, static_cast<const uint8_t*>(Bytes), Size, Offset, true)) {
        Stream.Error = errno;
        return false;
    }
    return true;
}

bool ReadStream(TByteStream& Stream, uint64_t Offset, void* Bytes, std::size_t Size)
{
    if (!FlushStream(Stream)) return false;
    auto* at = static_cast<uint8_t*>(Bytes);
    while (Size > 0) {
        const ssize_t got = pread(Stream.Descriptor, at, Size, static_cast<off_t>(Offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            // The file ending before Size bytes is a failure too; pread sets no errno for it, so
            // EIO is kept.
            Stream.Error = got == 0 ? EIO : errno;
            return false;
        }
        at += got;
        Size -= static_cast<std::size_t>(got);
        Offset += static_cast<uint64_t>(got);
    }
    return true;
}

std::string StreamError(const TByteStream& Stream)
{
    return Stream.Error != 0 ? std::strerror(Stream.Error) : std::string();
}

bool OpenSpool(TSpool& Spool, int Folder)
{
    // Closing first releases an earlier file and resets the stream, its old error included.
    CloseSpool(Spool);
    Spool.Descriptor = UnnamedFileIn(Folder);
    if (Spool.Descriptor < 0) {
        Spool.Stream.Error = errno != 0 ? errno : EIO;
        return false;
    }
    AttachStream(Spool.Stream, Spool.Descriptor);
    return true;
}

void CloseSpool(TSpool& Spool)
{
    if (Spool.Descriptor >= 0) close(Spool.Descriptor);
    Spool.Descriptor = -1;
    Spool.Stream = TByteStream{};
}

void StartReading(TSpoolReader& Reader, TSpool& Spool, std::size_t RecordSize)
{
    Reader.Spool = &Spool;
    Reader.RecordSize = RecordSize;
    Reader.Buffer.resize(RecordSize * 16384);
    Reader.Filled = Reader.Position = 0;
    Reader.Offset = 0;
    // The result can be ignored: a failure stays in the stream, and NextRecord then gives nullptr.
    FlushStream(Spool.Stream);
}

const uint8_t* NextRecord(TSpoolReader& Reader)
{
    TByteStream& stream = Reader.Spool->Stream;
    if (Reader.Position + Reader.RecordSize > Reader.Filled) {
        const uint64_t left = stream.Flushed - Reader.Offset;
        // Rounded down to whole records, so none is split between two fills. With records of 12
        // bytes and 30 bytes left, 24 are read; the last 6 then round to 0, which ends the
        // reading.
        const std::size_t size = static_cast<std::size_t>(std::min<uint64_t>(left, Reader.Buffer.size())) /
                                 Reader.RecordSize * Reader.RecordSize;
        if (size == 0 || !ReadStream(stream, Reader.Offset, Reader.Buffer.data(), size)) return nullptr;
        Reader.Offset += size;
        Reader.Filled = size;
        Reader.Position = 0;
    }
    // Points into the reader's buffer, so a record holds only until a later call refills it.
    const uint8_t* record = Reader.Buffer.data() + Reader.Position;
    Reader.Position += Reader.RecordSize;
    return record;
}
