/*
 * Checks that a path's suffix, taken from its last part alone, picks the picture format, and that
 * a PPM holds the picture's blue, green, red bytes in the opposite order.
 */
#include "app/image_io/picture_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PictureFile, TheSuffixOfTheLastPartChoosesTheFormatInAnyCase)
{
    struct Case {
        const char* path;
        const char* suffix;
        std::optional<TPictureFormat> format;
    };
    // A dot in a folder's name does not count: pictures.png/out has no suffix, while out. has the
    // bare dot.
    const Case cases[] = {
        {"out.png", ".png", TPictureFormat::Png},
        {"OUT.PNG", ".PNG", TPictureFormat::Png},
        {"dir.v2/a.b.Ppm", ".Ppm", TPictureFormat::Ppm},
        {"out.jpg", ".jpg", std::nullopt},
        {"out.png.tmp", ".tmp", std::nullopt},
        {"pictures.png/out", "", std::nullopt},
        {"out", "", std::nullopt},
        {"out.", ".", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileSuffix(c.path), c.suffix) << c.path;
        EXPECT_EQ(PictureFormatFor(c.path), c.format) << c.path;
    }
}

TEST(PictureFile, APpmHoldsTheHeaderAndThePixelsAsRedGreenBlue)
{
    TPicture picture;
    PreparePicture(picture, 2, 1);
    const uint8_t bgr[] = {1, 2, 3, 4, 5, 6}; // blue, green, red of each pixel
    std::copy(std::begin(bgr), std::end(bgr), picture.Row(0));
    const std::vector<uint8_t> bytes = EncodePicture(picture, TPictureFormat::Ppm);
    // No byte of the pixels is zero, which would end the expected literal early.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string("P6\n2 1\n255\n\3\2\1\6\5\4"));
}

} // namespace
