#pragma once
// Which kind of picture file a name asks for: the suffix of its last part, in any case. The formats are one
// list, which the file-name checks, the messages and the help all read.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/image_io/png_text.h"
#include "raster/picture.h"

enum class TPictureFormat {
    Png, // .png: 8-bit RGB, compressed
    Ppm, // .ppm: binary PPM, the bare pixels
};

struct TPictureFileFormat {
    TPictureFormat Format;
    const char* Suffix; // with its dot, as the messages name it
    const char* What;   // what the file holds, for the help: "8-bit RGB"
    // The file's bytes; a format without a place for texts leaves them out. Empty when the encoder fails.
    std::vector<uint8_t> (*Encode)(const TPicture& Picture, const std::vector<TPngText>& Texts, int32_t Dpi);
};

// The formats written, the first one where a name leaves the choice.
std::span<const TPictureFileFormat> PictureFileFormats();

// The suffixes joined for a message: ".png and .ppm" with "and", ".png, .ppm or .x" with "or".
std::string PictureSuffixes(std::string_view Conjunction);

// The suffix of the name's last part with its dot (".PNG", ".jpg"), or empty when that part has no dot.
std::string_view FileSuffix(std::string_view Path);

// The format the name's suffix asks for; empty for any other suffix and for none.
std::optional<TPictureFormat> PictureFormatFor(std::string_view Path);

// The file's bytes, a PNG with Texts in its text chunks and, Dpi above 0, its pixels' density (a PPM has no place
// for either); empty when the encoder fails.
std::vector<uint8_t> EncodePicture(const TPicture& Picture, TPictureFormat Format,
                                   const std::vector<TPngText>& Texts = {}, int32_t Dpi = 0);
