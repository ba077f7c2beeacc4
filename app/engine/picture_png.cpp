#include "app/engine/picture_png.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <functional>
#include <system_error>
#include <thread>

namespace {

void AppendToBuffer(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

bool IsAscii(const std::string& text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// png_text points into the caller's strings, which outlive the encoding.
std::vector<png_text> ChunksOf(const std::vector<TPngText>& texts)
{
    std::vector<png_text> chunks(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        png_text& chunk = chunks[i];
        chunk.compression = IsAscii(texts[i].Text) ? PNG_TEXT_COMPRESSION_NONE : PNG_ITXT_COMPRESSION_NONE;
        chunk.key = const_cast<char*>(texts[i].Keyword.c_str());
        chunk.text = const_cast<char*>(texts[i].Text.c_str());
        chunk.text_length = texts[i].Text.size();
        chunk.lang = nullptr;
        chunk.lang_key = nullptr;
    }
    return chunks;
}

// The image data as the PNG filter SUB leaves it, red, green, blue: each row a filter byte, then every byte less
// the byte of the same channel one pixel to its left.
std::vector<uint8_t> SubFilteredRows(const TPicture& picture)
{
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(picture.Width);
    std::vector<uint8_t> filtered((rowBytes + 1) * static_cast<std::size_t>(picture.Height));
    uint8_t* out = filtered.data();
    for (int32_t y = 0; y < picture.Height; ++y) {
        const uint8_t* bgr = picture.Row(y);
        *out++ = PNG_FILTER_VALUE_SUB;
        uint8_t left[3] = {0, 0, 0}; // red, green, blue of the pixel to the left
        for (int32_t x = 0; x < picture.Width; ++x, bgr += 3, out += 3) {
            const uint8_t rgb[3] = {bgr[2], bgr[1], bgr[0]};
            for (int c = 0; c < 3; ++c) {
                out[c] = static_cast<uint8_t>(rgb[c] - left[c]);
                left[c] = rgb[c];
            }
        }
    }
    return filtered;
}

// One part of the zlib stream's deflate data, at zlib's fastest level: deflated with Window (the data before the
// part) as what its matches may reach back into, and ending on a byte boundary with the stream still open, or
// closing it when Last. Empty when zlib fails.
std::vector<uint8_t> DeflatePart(const uint8_t* data, std::size_t size, const uint8_t* window, std::size_t windowSize,
                                 bool last)
{
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    std::vector<uint8_t> out(deflateBound(&z, size) + 16);
    bool done = windowSize == 0 || deflateSetDictionary(&z, window, static_cast<uInt>(windowSize)) == Z_OK;
    if (done) {
        z.next_in = const_cast<uint8_t*>(data);
        z.avail_in = static_cast<uInt>(size);
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        const int status = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
        done = last ? status == Z_STREAM_END : status == Z_OK && z.avail_in == 0 && z.avail_out > 0;
    }
    out.resize(done ? z.total_out : 0);
    deflateEnd(&z);
    return out;
}

struct TDeflatedPart {
    std::vector<uint8_t> Bytes;
    uLong Adler = 0;
};

// The zlib stream of the filtered rows at zlib's fastest level, which on these noisy pictures comes close to its
// best. The two halves are deflated at once, as one stream: the first half leaves the stream open on a byte
// boundary, the second reaches back into the first's last 32 KiB as if it had run on, and the checksums combine.
// The bytes do not depend on whether the second thread could be had. Empty when zlib fails.
std::vector<uint8_t> Compressed(const std::vector<uint8_t>& filtered, std::size_t rowBytes)
{
    const std::size_t split = filtered.size() / rowBytes / 2 * rowBytes;
    const std::size_t window = std::min<std::size_t>(split, 32768);
    const auto deflateHalf = [&](bool second, TDeflatedPart& part) {
        const uint8_t* data = filtered.data() + (second ? split : 0);
        const std::size_t size = second ? filtered.size() - split : split;
        part.Bytes = DeflatePart(data, size, data - (second ? window : 0), second ? window : 0, second);
        part.Adler = adler32(adler32(0, nullptr, 0), data, static_cast<uInt>(size));
    };
    TDeflatedPart first, second;
    std::thread helper;
    try {
        helper = std::thread(deflateHalf, false, std::ref(first));
    } catch (const std::system_error&) {
        deflateHalf(false, first);
    }
    deflateHalf(true, second);
    if (helper.joinable()) helper.join();
    if ((split > 0 && first.Bytes.empty()) || second.Bytes.empty()) return {};

    const uLong adler = adler32_combine(first.Adler, second.Adler, static_cast<z_off_t>(filtered.size() - split));
    std::vector<uint8_t> out{0x78, 0x01}; // deflate with a 32 KiB window, fastest level
    out.reserve(2 + first.Bytes.size() + second.Bytes.size() + 4);
    out.insert(out.end(), first.Bytes.begin(), first.Bytes.end());
    out.insert(out.end(), second.Bytes.begin(), second.Bytes.end());
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(adler >> shift));
    return out;
}

// libpng writes the header, the texts and the chunks around the image data, which is compressed beforehand.
// libpng reports its errors by longjmp, so nothing with a destructor may live in the frame that calls setjmp.
bool Encode(const TPicture& picture, std::vector<uint8_t>* out, const std::vector<uint8_t>* imageData,
            std::vector<png_text>* chunks)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, AppendToBuffer, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width), static_cast<png_uint_32>(picture.Height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!chunks->empty()) png_set_text(png, info, chunks->data(), static_cast<int>(chunks->size()));
    png_write_info(png, info);
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"), imageData->data(), imageData->size());
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::vector<uint8_t> EncodePicturePng(const TPicture& Picture, const std::vector<TPngText>& Texts)
{
    std::vector<png_text> chunks = ChunksOf(Texts);
    const std::vector<uint8_t> imageData =
        Compressed(SubFilteredRows(Picture), 3 * static_cast<std::size_t>(Picture.Width) + 1);
    std::vector<uint8_t> out;
    if (imageData.empty()) return out;
    out.reserve(imageData.size() + 4096);
    if (!Encode(Picture, &out, &imageData, &chunks)) out.clear();
    return out;
}
