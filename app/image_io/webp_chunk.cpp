/*
 * Walks the chunks of a RIFF container in file order and returns the data of the first whose four
 * characters match. The count of container bytes still ahead shrinks with each header and body
 * taken, and a chunk's claimed size is held against it before the data is read or skipped.
 */
#include "app/image_io/webp_chunk.h"

#include <cstring>

namespace {

uint32_t LittleEndian(const uint8_t* bytes)
{
    return uint32_t{bytes[0]} | (uint32_t{bytes[1]} << 8) | (uint32_t{bytes[2]} << 16) | (uint32_t{bytes[3]} << 24);
}

} // namespace

std::optional<std::string> FindWebPChunk(TChunkReader& Reader, const char (&Fourcc)[5], std::size_t MaxBytes,
                                         TWebPChunkProblem& Problem)
{
    uint8_t header[12];
    if (TakeBytes(Reader, header, sizeof header) < sizeof header || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WEBP", 4) != 0)
        return Problem = TWebPChunkProblem::NotWebP, std::nullopt;
    // The chunks after "WEBP", as many bytes as the header says, which a file must hold.
    uint64_t left = LittleEndian(header + 4);
    // The RIFF size counts the four bytes of "WEBP" already taken, so a smaller one would wrap the
    // subtraction.
    if (left < 4 || left - 4 > BytesLeft(Reader)) return Problem = TWebPChunkProblem::NotWebP, std::nullopt;
    left -= 4;
    bool anyChunk = false; // a WebP holds at least its picture's chunk
    while (left >= 8) {
        anyChunk = true;
        uint8_t chunk[8];
        if (TakeBytes(Reader, chunk, sizeof chunk) < sizeof chunk)
            return Problem = TWebPChunkProblem::NotWebP, std::nullopt;
        left -= 8;
        const uint64_t size = LittleEndian(chunk + 4);
        // Chunk data is padded to an even length that the size field leaves out: size 5 occupies 6
        // bytes.
        const uint64_t padded = size + (size & 1);
        if (size > left) return Problem = TWebPChunkProblem::NotWebP, std::nullopt;
        if (std::memcmp(chunk, Fourcc, 4) == 0) {
            if (size > MaxBytes) return Problem = TWebPChunkProblem::TooLong, std::nullopt;
            std::string data(static_cast<std::size_t>(size), '\0');
            if (TakeBytes(Reader, reinterpret_cast<uint8_t*>(data.data()), data.size()) < data.size())
                return Problem = TWebPChunkProblem::NotWebP, std::nullopt;
            Problem = TWebPChunkProblem::None;
            return data;
        }
        // The last chunk may lack its pad byte: with size 5 and 5 left, 5 are skipped and left
        // ends at 0 instead of wrapping.
        if (!SkipBytes(Reader, std::min(padded, left))) return Problem = TWebPChunkProblem::NotWebP, std::nullopt;
        left -= std::min(padded, left);
    }
    Problem = anyChunk ? TWebPChunkProblem::NotThere : TWebPChunkProblem::NotWebP;
    return std::nullopt;
}
