#include "app/image_io/read_picture_png.h"

#include <png.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/image_io/png_text.h"

namespace {

// As for the drawing: the longest side a picture may have.
constexpr png_uint_32 MaxSide = 16384;

// libpng's texts end with the reason; the caller puts "PNG: " before it.
std::string ReasonOf(const png_image& image)
{
    return std::string("PNG: ") + (image.message[0] ? image.message : "damaged");
}

// The picture of an image whose reading has begun, or the reason it is not one.
std::optional<std::string> FinishReading(png_image& image, TPicture& Picture)
{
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
    if (!png_image_finish_read(&image, nullptr, picture.Bytes.data(), static_cast<png_int_32>(picture.Stride), nullptr))
        return ReasonOf(image);
    Picture = std::move(picture);
    return std::nullopt;
}

png_image NewImage()
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    return image;
}

} // namespace

std::optional<std::string> ReadPicturePng(std::span<const uint8_t> File, TPicture& Picture)
{
    png_image image = NewImage();
    if (!png_image_begin_read_from_memory(&image, File.data(), File.size())) return ReasonOf(image);
    return FinishReading(image, Picture);
}

std::optional<std::string> ReadPicturePngFile(const std::string& Path, TPicture& Picture)
{
    std::string problem;
    const int descriptor = OpenRegularFileToRead(Path, problem);
    if (descriptor < 0) return problem;
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || static_cast<uint64_t>(status.st_size) > MaxPngFileBytes) {
        close(descriptor);
        return LongerThanAnyPicture(Path, MaxPngFileBytes);
    }
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(fdopen(descriptor, "rb"), &std::fclose);
    if (!file) {
        close(descriptor);
        return "cannot read " + Path + ": " + std::strerror(errno);
    }
    png_image image = NewImage();
    if (!png_image_begin_read_from_stdio(&image, file.get())) return Path + ": " + ReasonOf(image);
    if (std::optional<std::string> error = FinishReading(image, Picture)) return Path + ": " + *error;
    return std::nullopt;
}
