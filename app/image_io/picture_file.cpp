/*
 * One table ties each format to its suffix, description and encoder, and the functions here are
 * lookups in it. A path's suffix picks the format, and the format then picks the encoder.
 */
#include "app/image_io/picture_file.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "app/image_io/picture_png.h"
#include "app/image_io/picture_ppm.h"

namespace {

// Different lengths compare unequal. The casts matter because tolower is undefined for negative
// char values.
bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Drops the texts and the resolution, so that the PPM encoder fits the table's signature.
std::vector<uint8_t> EncodePpm(const TPicture& picture, const std::vector<TPngText>&, int32_t)
{
    return EncodePicturePpm(picture);
}

constexpr TPictureFileFormat Formats[] = {
    {TPictureFormat::Png, ".png", "8-bit RGB", EncodePicturePng},
    {TPictureFormat::Ppm, ".ppm", "binary PPM", EncodePpm},
};

} // namespace

std::span<const TPictureFileFormat> PictureFileFormats() { return Formats; }

std::string PictureSuffixes(std::string_view Conjunction)
{
    const std::size_t count = std::size(Formats);
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        // The conjunction goes before the last suffix only: "or" gives ".png or .ppm".
        if (i > 0 && i + 1 == count) text.append(" ").append(Conjunction).append(" ");
        else if (i > 0) text += ", ";
        text += Formats[i].Suffix;
    }
    return text;
}

std::string_view FileSuffix(std::string_view Path)
{
    // The folders are cut off first, so the dot in "a.b/c" is not taken for a suffix. The result
    // is a view into Path.
    const std::size_t slash = Path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? Path : Path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

std::optional<TPictureFormat> PictureFormatFor(std::string_view Path)
{
    const std::string_view suffix = FileSuffix(Path);
    for (const TPictureFileFormat& format : Formats)
        if (SameIgnoringCase(suffix, format.Suffix)) return format.Format;
    return std::nullopt;
}

std::vector<uint8_t> EncodePicture(const TPicture& Picture, TPictureFormat Format, const std::vector<TPngText>& Texts,
                                   int32_t Dpi)
{
    for (const TPictureFileFormat& format : Formats)
        if (format.Format == Format) return format.Encode(Picture, Texts, Dpi);
    // A format without a row gives no bytes.
    return {};
}
