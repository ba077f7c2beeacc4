#include "app/image_io/read_picture_png.h"

#include <png.h>

#include <cstring>

namespace {

// As for the drawing: the longest side a picture may have.
constexpr png_uint_32 MaxSide = 16384;

// libpng's texts end with the reason; the caller puts "PNG: " before it.
std::string ReasonOf(const png_image& image)
{
    return std::string("PNG: ") + (image.message[0] ? image.message : "damaged");
}

} // namespace

std::optional<std::string> ReadPicturePng(std::span<const uint8_t> File, TPicture& Picture)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, File.data(), File.size())) return ReasonOf(image);
    // Only what is read back exactly: no palette to look up, no grey to widen, no alpha to blend, no 16 bits to
    // narrow, no gamma or colour space to convert.
    const bool rgb = image.format == PNG_FORMAT_RGB && (image.flags & PNG_IMAGE_FLAG_COLORSPACE_NOT_sRGB) == 0;
    if (!rgb) {
        png_image_free(&image);
        return std::string("PNG: not 8-bit RGB without transparency, as frames are written");
    }
    if (image.width < 1 || image.height < 1 || image.width > MaxSide || image.height > MaxSide) {
        png_image_free(&image);
        return "PNG: " + std::to_string(image.width) + " x " + std::to_string(image.height) +
               " is beyond a picture's 16384 pixels a side";
    }
    TPicture picture;
    PreparePicture(picture, static_cast<int32_t>(image.width), static_cast<int32_t>(image.height));
    image.format = PNG_FORMAT_BGR;
    if (!png_image_finish_read(&image, nullptr, picture.Bytes.data(), static_cast<png_int_32>(picture.Stride),
                               nullptr))
        return ReasonOf(image);
    Picture = std::move(picture);
    return std::nullopt;
}
