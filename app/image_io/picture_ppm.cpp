/*
 * Builds the whole file in memory, a text header and then three bytes a pixel.
 */
#include "app/image_io/picture_ppm.h"

#include <string>

std::vector<uint8_t> EncodePicturePpm(const TPicture& Picture)
{
    const std::string header =
        "P6\n" + std::to_string(Picture.Width) + " " + std::to_string(Picture.Height) + "\n255\n";
    std::vector<uint8_t> out(header.begin(), header.end());
    // Widening before multiplying keeps large pictures from overflowing 32 bits; a 2 by 1 picture
    // reserves 11 + 6 = 17 bytes.
    out.reserve(header.size() + 3 * static_cast<std::size_t>(Picture.Width) * static_cast<std::size_t>(Picture.Height));
    for (int32_t y = 0; y < Picture.Height; ++y) {
        const uint8_t* pixel = Picture.Row(y);
        // The picture holds blue, green, red; the file wants red, green, blue.
        for (int32_t x = 0; x < Picture.Width; ++x, pixel += 3) out.insert(out.end(), {pixel[2], pixel[1], pixel[0]});
    }
    return out;
}
