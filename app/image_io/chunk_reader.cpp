/*
 * Reads forward through a descriptor or memory with one cursor: Position counts what was taken,
 * and Peeked holds what was read ahead from there. A descriptor's own offset therefore stands at
 * Position plus the size of Peeked, so taking and skipping use up Peeked before they touch the
 * descriptor. Failures show as short counts, with the cause left in Error or TooLong, and either
 * one stops further reads from a descriptor.
 */
#include "app/image_io/chunk_reader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Bytes from At, where the peeked ones end, read from the file, the stream or memory.
std::size_t ReadOn(TChunkReader& reader, uint64_t at, uint8_t* to, std::size_t size)
{
    if (reader.Descriptor < 0) {
        const std::size_t left = at < reader.Bytes.size() ? reader.Bytes.size() - static_cast<std::size_t>(at) : 0;
        const std::size_t count = std::min(size, left);
        if (count > 0) std::memcpy(to, reader.Bytes.data() + at, count);
        return count;
    }
    std::size_t got = 0;
    while (got < size && reader.Error == 0 && !reader.TooLong) {
        // The inner min keeps the subtraction from wrapping below zero. With MaxBytes 10, at 8 and
        // size 5, room is 2; once those are read it is 0 and the probe decides.
        const uint64_t room = reader.MaxBytes - std::min(reader.MaxBytes, at + got);
        if (room == 0) {
            // One byte more tells a stream that ends at its limit from one that goes on.
            uint8_t probe = 0;
            // The probed byte is lost to the caller, which does no harm as TooLong then ends all
            // reading.
            const ssize_t more = ::read(reader.Descriptor, &probe, 1);
            if (more < 0 && errno == EINTR) continue;
            if (more < 0) reader.Error = errno;
            else if (more > 0) reader.TooLong = true;
            break;
        }
        const ssize_t read =
            ::read(reader.Descriptor, to + got, static_cast<std::size_t>(std::min<uint64_t>(size - got, room)));
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) reader.Error = errno;
        if (read <= 0) break;
        got += static_cast<std::size_t>(read);
    }
    return got;
}

} // namespace

TChunkReader MemoryReader(std::span<const uint8_t> Bytes)
{
    TChunkReader reader;
    reader.Bytes = Bytes;
    reader.Seekable = true;
    reader.Size = Bytes.size();
    return reader;
}

// Nothing seeks here, so the descriptor must already stand at offset 0 to agree with Position.
bool FileReader(TChunkReader& Reader, int Descriptor)
{
    Reader = TChunkReader{};
    Reader.Descriptor = Descriptor;
    Reader.Seekable = true;
    struct stat status {};
    if (fstat(Descriptor, &status) != 0) {
        Reader.Error = errno;
        return false;
    }
    Reader.Size = static_cast<uint64_t>(status.st_size);
    return true;
}

TChunkReader StreamReader(int Descriptor, uint64_t MaxBytes)
{
    TChunkReader reader;
    reader.Descriptor = Descriptor;
    reader.MaxBytes = MaxBytes;
    return reader;
}

std::span<const uint8_t> PeekBytes(TChunkReader& Reader, std::size_t Size)
{
    if (Reader.Peeked.size() < Size) {
        const std::size_t had = Reader.Peeked.size();
        Reader.Peeked.resize(Size);
        // Grown for the read, then cut to what came: 4 held, 10 wanted and 3 read leave 7. The
        // span returned lasts only until Peeked next changes.
        Reader.Peeked.resize(had + ReadOn(Reader, Reader.Position + had, Reader.Peeked.data() + had, Size - had));
    }
    return std::span<const uint8_t>(Reader.Peeked).first(std::min(Size, Reader.Peeked.size()));
}

std::size_t TakeBytes(TChunkReader& Reader, uint8_t* To, std::size_t Size)
{
    const std::size_t peeked = std::min(Size, Reader.Peeked.size());
    if (peeked > 0) {
        std::memcpy(To, Reader.Peeked.data(), peeked);
        Reader.Peeked.erase(Reader.Peeked.begin(), Reader.Peeked.begin() + static_cast<std::ptrdiff_t>(peeked));
        Reader.Position += peeked;
    }
    // Either Peeked is now empty, or it covered the whole request and this reads 0 bytes.
    const std::size_t got = peeked + ReadOn(Reader, Reader.Position + Reader.Peeked.size(), To + peeked, Size - peeked);
    Reader.Position += got - peeked;
    return got;
}

bool SkipBytes(TChunkReader& Reader, uint64_t Size)
{
    const std::size_t peeked = static_cast<std::size_t>(std::min<uint64_t>(Size, Reader.Peeked.size()));
    Reader.Peeked.erase(Reader.Peeked.begin(), Reader.Peeked.begin() + static_cast<std::ptrdiff_t>(peeked));
    Reader.Position += peeked;
    Size -= peeked;
    if (Reader.Seekable) {
        // A seek past the end would succeed, so the distance is cut to what is left: skipping 100
        // with 30 left moves 30 and returns false.
        const uint64_t left = BytesLeft(Reader);
        const uint64_t passed = std::min(Size, left);
        if (Reader.Descriptor >= 0 && passed > 0 &&
            lseek(Reader.Descriptor, static_cast<off_t>(passed), SEEK_CUR) < 0) {
            Reader.Error = errno;
            return false;
        }
        Reader.Position += passed;
        return passed == Size;
    }
    uint8_t dropped[65536];
    while (Size > 0) {
        const std::size_t got =
            TakeBytes(Reader, dropped, static_cast<std::size_t>(std::min<uint64_t>(Size, sizeof dropped)));
        // Zero means the end, an error or the limit; without this return the loop would never
        // finish.
        if (got == 0) return false;
        Size -= got;
    }
    return true;
}

uint64_t BytesLeft(const TChunkReader& Reader)
{
    if (!Reader.Seekable) return std::numeric_limits<uint64_t>::max();
    return Reader.Size > Reader.Position ? Reader.Size - Reader.Position : 0;
}
