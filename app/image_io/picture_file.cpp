#include "app/image_io/picture_file.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "app/image_io/picture_png.h"
#include "app/image_io/picture_ppm.h"

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::string_view FileSuffix(std::string_view Path)
{
    const std::size_t slash = Path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? Path : Path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

std::optional<TPictureFormat> PictureFormatFor(std::string_view Path)
{
    const std::string_view suffix = FileSuffix(Path);
    if (SameIgnoringCase(suffix, ".png")) return TPictureFormat::Png;
    if (SameIgnoringCase(suffix, ".ppm")) return TPictureFormat::Ppm;
    return std::nullopt;
}

std::vector<uint8_t> EncodePicture(const TPicture& Picture, TPictureFormat Format, const std::vector<TPngText>& Texts)
{
    return Format == TPictureFormat::Ppm ? EncodePicturePpm(Picture) : EncodePicturePng(Picture, Texts);
}
