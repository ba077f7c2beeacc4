/*
 * Finds one text in a PNG file by its keyword, reading chunk after chunk in file order and never
 * decoding pixels. Text chunks of acceptable size are read whole, checked against their CRC and
 * passed to TextOf; other chunks are skipped by seeking. The first match ends the search, and each
 * failure leaves its reason in Problem.
 */
#include "app/engine/png_text.h"

#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

struct TFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using TFile = std::unique_ptr<std::FILE, TFileCloser>;

// PNG stores lengths and CRCs with the highest byte first: 00 00 01 02 gives 258.
uint32_t BigEndian(const unsigned char* bytes)
{
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

// The text of a tEXt chunk "keyword\0text", or of an iTXt chunk "keyword\0 flag method language\0 translated\0
// text" without compression; empty when the chunk has another keyword.
std::optional<std::string> TextOf(std::string_view type, std::string_view data, std::string_view keyword)
{
    const std::size_t end = data.find('\0');
    if (end == std::string_view::npos || data.substr(0, end) != keyword) return std::nullopt;
    std::string_view rest = data.substr(end + 1);
    if (type == "tEXt") return std::string(rest);
    if (rest.size() < 2 || rest[0] != 0) return std::nullopt; // compressed
    rest.remove_prefix(2);
    // Each pass drops one field with its zero byte: "en\0Titel\0Hi" becomes "Titel\0Hi", then
    // "Hi".
    for (int field = 0; field < 2; ++field) { // language tag, translated keyword
        const std::size_t zero = rest.find('\0');
        if (zero == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(zero + 1);
    }
    return std::string(rest);
}

} // namespace

std::optional<std::string> ReadPngText(const std::string& Path, std::string_view Keyword, std::size_t MaxBytes,
                                       std::string& Problem)
{
    TFile file(std::fopen(Path.c_str(), "rb"));
    if (!file) {
        Problem = "cannot read " + Path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    unsigned char signature[8];
    if (std::fread(signature, 1, 8, file.get()) != 8 || std::memcmp(signature, Signature, 8) != 0) {
        Problem = Path + " is not a PNG picture";
        return std::nullopt;
    }
    for (;;) {
        unsigned char header[8];
        if (std::fread(header, 1, 8, file.get()) != 8) break;
        const uint32_t length = BigEndian(header);
        const std::string_view type(reinterpret_cast<const char*>(header + 4), 4);
        if (type == "IEND") break;
        const bool text = type == "tEXt" || type == "iTXt";
        // The length comes from the file, so it is bounded before memory is allocated for it. With
        // MaxBytes 1000 and a keyword of 7 bytes, a text chunk of up to 1015 bytes is read and a
        // longer one is skipped.
        if (!text || length > MaxBytes + Keyword.size() + 8) {
            // The extra 4 bytes are the CRC that follows the data.
            if (std::fseek(file.get(), static_cast<long>(length) + 4, SEEK_CUR) != 0) break;
            continue;
        }
        std::string data(length, '\0');
        unsigned char crc[4];
        if (std::fread(data.data(), 1, length, file.get()) != length || std::fread(crc, 1, 4, file.get()) != 4) break;
        // The CRC covers the type and the data, but not the length.
        uLong expected = crc32(0, header + 4, 4);
        expected = crc32(expected, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(length));
        if (expected != BigEndian(crc)) {
            Problem = Path + " is damaged (a text chunk fails its check)";
            return std::nullopt;
        }
        if (std::optional<std::string> found = TextOf(type, data, Keyword)) return found;
    }
    Problem = Path + " carries no \"" + std::string(Keyword) + "\"";
    return std::nullopt;
}
