#pragma once
// Which kind of picture file a name asks for: the suffix of its last part, in any case.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/image_io/png_text.h"
#include "raster/picture.h"

enum class TPictureFormat {
    Png, // .png: 8-bit RGB, compressed
    Ppm, // .ppm: binary PPM, the bare pixels
};

// The suffix of the name's last part with its dot (".PNG", ".jpg"), or empty when that part has no dot.
std::string_view FileSuffix(std::string_view Path);

// The format the name's suffix asks for; empty for any other suffix and for none.
std::optional<TPictureFormat> PictureFormatFor(std::string_view Path);

// The file's bytes, a PNG with Texts in its text chunks (a PPM has no place for them); empty when the encoder
// fails.
std::vector<uint8_t> EncodePicture(const TPicture& Picture, TPictureFormat Format,
                                   const std::vector<TPngText>& Texts = {});
