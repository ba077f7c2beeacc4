#include "app/engine/picture_png.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>

namespace {

void AppendToBuffer(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// libpng reports its errors by longjmp, so nothing with a destructor may live in the frame that calls setjmp:
// the rows and the output belong to the caller.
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

bool Encode(const TPicture& picture, std::vector<uint8_t>* out, std::vector<png_bytep>* rows,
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
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width), static_cast<png_uint_32>(picture.Height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!chunks->empty()) png_set_text(png, info, chunks->data(), static_cast<int>(chunks->size()));
    png_set_rows(png, info, rows->data());
    // The picture holds blue, green, red; the file wants red, green, blue.
    png_write_png(png, info, PNG_TRANSFORM_BGR, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::vector<uint8_t> EncodePicturePng(const TPicture& Picture, const std::vector<TPngText>& Texts)
{
    std::vector<png_text> chunks = ChunksOf(Texts);
    std::vector<png_bytep> rows(static_cast<std::size_t>(Picture.Height));
    for (int32_t y = 0; y < Picture.Height; ++y)
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(Picture.Row(y));
    std::vector<uint8_t> out;
    out.reserve(static_cast<std::size_t>(Picture.Stride) * static_cast<std::size_t>(Picture.Height) / 2);
    if (!Encode(Picture, &out, &rows, &chunks)) out.clear();
    return out;
}
