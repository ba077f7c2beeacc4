/*
 * Searches a PNG's chunks for the text stored under a keyword, and reads whole streams or files
 * into memory up to a size limit. A search by path opens the file, refuses anything but a regular
 * one, wraps the descriptor in a chunk reader and walks the chunks in order until a match, the end
 * or a fault. The walk reports its outcome as a TPngTextProblem, while read errors and an exceeded
 * size stay in the reader's own fields. ReadPngText looks at those fields first and then turns
 * whichever applies into a sentence for the user.
 */
#include "app/image_io/png_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Each byte is widened before its shift, because a byte of 0x80 or more promoted to int and
// shifted by 24 would reach the sign bit. The bytes 00 00 01 02 give 258.
uint32_t BigEndian(const uint8_t* bytes)
{
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

// The zlib stream inflated, or empty when it is damaged or would inflate beyond maxBytes.
std::optional<std::string> Inflated(std::string_view compressed, std::size_t maxBytes)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    // One byte more than maxBytes is the most ever held, which is how a text that is too long
    // shows itself. With maxBytes 1000 and 100 compressed bytes the room goes 464, 928, 1001, and
    // filling the last one ends the loop.
    std::string out(std::min<std::size_t>(maxBytes + 1, compressed.size() * 4 + 64), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    int status = Z_OK;
    // A stream that stops early gives inflate nothing to work on, so it returns Z_BUF_ERROR and
    // the loop ends without Z_STREAM_END.
    while (status == Z_OK) {
        if (stream.total_out == out.size()) {
            if (out.size() > maxBytes) break;
            out.resize(std::min(out.size() * 2, maxBytes + 1));
        }
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + stream.total_out);
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        status = inflate(&stream, Z_NO_FLUSH);
    }
    const std::size_t length = stream.total_out;
    inflateEnd(&stream);
    if (status != Z_STREAM_END || length > maxBytes) return std::nullopt;
    out.resize(length);
    return out;
}

// A text chunk's text, when it has this keyword: tEXt "keyword\0text", zTXt "keyword\0 method zlib-text", iTXt
// "keyword\0 flag method language\0 translated\0 text" (zlib when the flag says so). Empty for another keyword;
// Damaged is set for a chunk of this keyword that cannot be read.
std::optional<std::string> TextOf(std::string_view type, std::string_view data, std::string_view keyword,
                                  std::size_t maxBytes, bool& damaged)
{
    const std::size_t end = data.find('\0');
    if (end == std::string_view::npos || data.substr(0, end) != keyword) return std::nullopt;
    std::string_view rest = data.substr(end + 1);
    if (type == "tEXt") return std::string(rest);
    bool compressed = true;
    if (type == "iTXt") {
        // The flag and method bytes must both be there before rest[0] is read and two bytes are
        // removed.
        if (rest.size() < 2) return damaged = true, std::nullopt;
        compressed = rest[0] != 0;
        rest.remove_prefix(2);
        for (int field = 0; field < 2; ++field) { // language tag, translated keyword
            const std::size_t zero = rest.find('\0');
            if (zero == std::string_view::npos) return damaged = true, std::nullopt;
            rest.remove_prefix(zero + 1);
        }
    } else {
        if (rest.empty()) return damaged = true, std::nullopt;
        rest.remove_prefix(1); // the compression method, zlib
    }
    if (!compressed) return std::string(rest);
    std::optional<std::string> text = Inflated(rest, maxBytes);
    // Set only once the keyword has matched, so an unreadable text under another keyword does not
    // stop the search.
    damaged = !text;
    return text;
}

// Whether what is left of a chunk that the bytes cut short is the start of the keyword's text chunk.
bool StartsWithKeyword(std::string_view partial, std::string_view keyword)
{
    return partial.size() > keyword.size() && partial.substr(0, keyword.size()) == keyword &&
           partial[keyword.size()] == '\0';
}

} // namespace

std::optional<std::string> FindPngText(TChunkReader& Reader, std::string_view Keyword, std::size_t MaxBytes,
                                       TPngTextProblem& Problem)
{
    uint8_t signature[8];
    // Input shorter than eight bytes, an empty file included, also counts as not being a PNG.
    if (TakeBytes(Reader, signature, 8) < 8 || std::memcmp(signature, Signature, 8) != 0) {
        Problem = TPngTextProblem::NotPng;
        return std::nullopt;
    }
    std::vector<uint8_t> data;
    for (;;) {
        uint8_t header[8];
        const std::size_t got = TakeBytes(Reader, header, sizeof header);
        // Bytes that end exactly between two chunks end the search like IEND does, with NotThere;
        // one to seven bytes of a header are damage.
        if (got == 0) break;
        if (got < sizeof header) return Problem = TPngTextProblem::EndsInsideChunk, std::nullopt;
        const uint32_t length = BigEndian(header);
        const std::string_view type(reinterpret_cast<const char*>(header + 4), 4);
        if (type == "IEND") break;
        // Summed in 64 bits, since a length near the top of 32 bits would wrap when the 4 check
        // bytes are added.
        const uint64_t whole = uint64_t{length} + 4; // the data and its check
        const bool text = type == "tEXt" || type == "zTXt" || type == "iTXt";
        // A text chunk above this length is passed over and the search goes on; the allowance
        // beyond MaxBytes leaves room for the keyword and the few bytes around it.
        const bool read = text && length <= MaxBytes + Keyword.size() + 8;
        // Of a text chunk passed over, or cut short, the start says whether it is the keyword's.
        const std::size_t start = !text  ? 0
                                  : read ? static_cast<std::size_t>(whole)
                                         : std::min<std::size_t>(length, Keyword.size() + 1);
        // Never more read for it than the file holds.
        data.resize(static_cast<std::size_t>(std::min<uint64_t>(start, BytesLeft(Reader))));
        const std::size_t taken = TakeBytes(Reader, data.data(), data.size());
        // For a chunk that was read whole, start equals whole and nothing is left to skip. For the
        // others the skip covers the rest of the data and the check, which is not verified.
        if (taken < start || !SkipBytes(Reader, whole - start)) {
            // taken may include some of the check bytes, so it is capped at length to keep them
            // out of the keyword comparison.
            const std::string_view partial(reinterpret_cast<const char*>(data.data()),
                                           std::min<std::size_t>(taken, length));
            const bool ours = text && StartsWithKeyword(partial, Keyword);
            Problem = ours ? TPngTextProblem::TextCutShort : TPngTextProblem::EndsInsideChunk;
            return std::nullopt;
        }
        if (!read) continue;
        // The check covers the four type bytes and the data, but not the length. It is made before
        // the keyword is looked at, so a bad text chunk ends the search whatever its keyword.
        uLong expected = crc32(0, header + 4, 4);
        expected = crc32(expected, data.data(), static_cast<uInt>(length));
        if (expected != BigEndian(data.data() + length)) return Problem = TPngTextProblem::FailsItsCheck, std::nullopt;
        bool damaged = false;
        const std::string_view chars(reinterpret_cast<const char*>(data.data()), length);
        // The first chunk that matches wins; later ones with the same keyword are not looked at.
        if (std::optional<std::string> found = TextOf(type, chars, Keyword, MaxBytes, damaged)) {
            Problem = TPngTextProblem::None;
            return found;
        }
        if (damaged) return Problem = TPngTextProblem::Unreadable, std::nullopt;
    }
    Problem = TPngTextProblem::NotThere;
    return std::nullopt;
}

std::optional<std::string> FindPngText(std::span<const uint8_t> Bytes, std::string_view Keyword, std::size_t MaxBytes,
                                       TPngTextProblem& Problem)
{
    TChunkReader reader = MemoryReader(Bytes);
    return FindPngText(reader, Keyword, MaxBytes, Problem);
}

std::optional<std::string> ReaderProblem(const TChunkReader& Reader, const std::string& Name)
{
    // A read error is reported ahead of an exceeded size.
    if (Reader.Error != 0) return "cannot read " + Name + ": " + std::strerror(Reader.Error);
    if (Reader.TooLong) return LongerThanAnyPicture(Name, Reader.MaxBytes);
    return std::nullopt;
}

std::string LongerThanAnyPicture(const std::string& Name, uint64_t MaxBytes)
{
    // The shift turns bytes into units of 1048576, rounded down: 67108864 gives 64.
    return Name + " is longer than any picture (" + std::to_string(MaxBytes >> 20) + " MB)";
}

std::string PngTextProblemText(TPngTextProblem Problem, const std::string& Name, std::string_view Keyword)
{
    const std::string keyword = "\"" + std::string(Keyword) + "\"";
    switch (Problem) {
    case TPngTextProblem::None: return {};
    case TPngTextProblem::NotPng: return Name + " is not a PNG picture";
    case TPngTextProblem::EndsInsideChunk: return Name + " is damaged (the file ends inside a chunk)";
    case TPngTextProblem::TextCutShort: return Name + " is damaged (the " + keyword + " chunk is cut short)";
    case TPngTextProblem::FailsItsCheck: return Name + " is damaged (a text chunk fails its check)";
    case TPngTextProblem::Unreadable: return Name + " is damaged (its " + keyword + " cannot be read)";
    case TPngTextProblem::NotThere: return Name + " carries no " + keyword;
    }
    return {};
}

// Reads until the stream ends, so short reads, as from a pipe, are fine. The descriptor stays open
// for the caller to close.
std::optional<std::vector<uint8_t>> ReadStream(int Descriptor, const std::string& Name, std::size_t MaxBytes,
                                               std::string& Problem)
{
    std::vector<uint8_t> bytes;
    std::size_t got = 0;
    for (;;) {
        // Keeps at least 64 KiB free until the cap of MaxBytes + 1 is reached. The buffer can
        // therefore be full only at the cap, which means at least one byte too many arrived; a
        // stream of exactly MaxBytes leaves one byte free and ends normally.
        if (bytes.size() - got < 65536)
            bytes.resize(std::min(std::max<std::size_t>(bytes.size() * 2, 65536), MaxBytes + 1));
        if (got == bytes.size()) {
            Problem = LongerThanAnyPicture(Name, MaxBytes);
            return std::nullopt;
        }
        const ssize_t read = ::read(Descriptor, bytes.data() + got, bytes.size() - got);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) {
            Problem = "cannot read " + Name + ": " + std::strerror(errno);
            return std::nullopt;
        }
        if (read == 0) break;
        got += static_cast<std::size_t>(read);
    }
    bytes.resize(got);
    return bytes;
}

int OpenRegularFile(const std::string& Path, std::string& Reason)
{
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO, and O_NOCTTY
    // keeps a terminal from becoming the controlling one; the file's type is known only
    // afterwards.
    const int descriptor = open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        Reason = std::strerror(errno);
        return -1;
    }
    struct stat status {};
    // Asking the descriptor rather than the path ensures that the file checked is the one opened.
    // The reason is taken before close, which may change errno.
    if (fstat(descriptor, &status) != 0) Reason = std::strerror(errno);
    else if (!S_ISREG(status.st_mode)) Reason = NotARegularFile;
    else return descriptor;
    close(descriptor);
    return -1;
}

// On success the caller owns the descriptor and Problem is left untouched.
int OpenRegularFileToRead(const std::string& Path, std::string& Problem)
{
    std::string reason;
    const int descriptor = OpenRegularFile(Path, reason);
    if (descriptor < 0)
        Problem = reason == NotARegularFile ? Path + " is not a regular file" : "cannot read " + Path + ": " + reason;
    return descriptor;
}

std::optional<std::vector<uint8_t>> ReadRegularFile(const std::string& Path, std::size_t MaxBytes, std::string& Problem)
{
    const int descriptor = OpenRegularFileToRead(Path, Problem);
    if (descriptor < 0) return std::nullopt;
    std::optional<std::vector<uint8_t>> bytes = ReadStream(descriptor, Path, MaxBytes, Problem);
    close(descriptor);
    return bytes;
}

std::optional<std::string> ReadPngText(const std::string& Path, std::string_view Keyword, std::size_t MaxBytes,
                                       std::string& Problem)
{
    const int descriptor = OpenRegularFileToRead(Path, Problem);
    if (descriptor < 0) return std::nullopt;
    TChunkReader reader;
    TPngTextProblem problem = TPngTextProblem::None;
    std::optional<std::string> text;
    if (FileReader(reader, descriptor)) text = FindPngText(reader, Keyword, MaxBytes, problem);
    close(descriptor);
    // Asked before the search's own result, because a failed read looks to FindPngText like a file
    // that ends early and would be reported as damage. A reader failure also discards a text
    // already found.
    if (const std::optional<std::string> failure = ReaderProblem(reader, Path)) {
        Problem = *failure;
        return std::nullopt;
    }
    if (!text) Problem = PngTextProblemText(problem, Path, Keyword);
    return text;
}
