#include "app/engine/picture_png.h"

#include <libdeflate.h>
#include <png.h>

#include <csetjmp>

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

// The zlib stream of the filtered rows. libdeflate at level 6 compresses these noisy pictures faster than zlib
// at its fastest level, and smaller.
std::vector<uint8_t> Compressed(const std::vector<uint8_t>& filtered)
{
    constexpr int Level = 6;
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(Level);
    if (!compressor) return {};
    std::vector<uint8_t> out(libdeflate_zlib_compress_bound(compressor, filtered.size()));
    out.resize(libdeflate_zlib_compress(compressor, filtered.data(), filtered.size(), out.data(), out.size()));
    libdeflate_free_compressor(compressor);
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
    const std::vector<uint8_t> imageData = Compressed(SubFilteredRows(Picture));
    std::vector<uint8_t> out;
    if (imageData.empty()) return out;
    out.reserve(imageData.size() + 4096);
    if (!Encode(Picture, &out, &imageData, &chunks)) out.clear();
    return out;
}
