#include "app/image_io/png_text.h"

#include <zlib.h>

#include <algorithm>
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

uint32_t BigEndian(const unsigned char* bytes)
{
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

// The zlib stream inflated, or empty when it is damaged or would inflate beyond maxBytes.
std::optional<std::string> Inflated(std::string_view compressed, std::size_t maxBytes)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    std::string out(std::min<std::size_t>(maxBytes + 1, compressed.size() * 4 + 64), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    int status = Z_OK;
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
    damaged = !text;
    return text;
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
        const bool text = type == "tEXt" || type == "zTXt" || type == "iTXt";
        if (!text || length > MaxBytes + Keyword.size() + 8) {
            if (std::fseek(file.get(), static_cast<long>(length) + 4, SEEK_CUR) != 0) break;
            continue;
        }
        std::string data(length, '\0');
        unsigned char crc[4];
        if (std::fread(data.data(), 1, length, file.get()) != length || std::fread(crc, 1, 4, file.get()) != 4) break;
        uLong expected = crc32(0, header + 4, 4);
        expected = crc32(expected, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(length));
        if (expected != BigEndian(crc)) {
            Problem = Path + " is damaged (a text chunk fails its check)";
            return std::nullopt;
        }
        bool damaged = false;
        if (std::optional<std::string> found = TextOf(type, data, Keyword, MaxBytes, damaged)) return found;
        if (damaged) {
            Problem = Path + " is damaged (its \"" + std::string(Keyword) + "\" cannot be read)";
            return std::nullopt;
        }
    }
    Problem = Path + " carries no \"" + std::string(Keyword) + "\"";
    return std::nullopt;
}
