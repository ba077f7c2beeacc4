// Reading frames back from PNG files: what the program writes comes back to the byte, whatever the width's row
// padding; a PNG that could only be read approximately, or is not a whole PNG, is refused and the picture kept.

#include <gtest/gtest.h>

#include <png.h>

#include <cstring>

#include "app/image_io/picture_png.h"
#include "app/image_io/read_picture_png.h"

namespace {

// The size alone seeds the noise, so a second call with the same size gives the same pixels. The
// tests below rely on this to compare a kept picture with a new NoisyPicture(3, 2).
TPicture NoisyPicture(int32_t width, int32_t height)
{
    TPicture picture;
    PreparePicture(picture, width, height);
    uint32_t state = static_cast<uint32_t>(width * 31 + height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < 3 * width; ++x) {
            // The product wraps at 32 bits, as unsigned numbers do by rule. The top byte is used
            // because the low bits of such a sequence repeat soon, the lowest at every second
            // step.
            state = state * 134775813u + 1u;
            picture.Row(y)[x] = static_cast<uint8_t>(state >> 24);
        }
    return picture;
}

// A PNG of another kind than the program writes, by libpng's simplified writer.
std::vector<uint8_t> PngOfFormat(png_uint_32 format, int32_t width, int32_t height)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    // The size is in bytes: 4 x 4 pixels take 64 as RGBA and 96 as 16-bit RGB.
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image), 0x80);
    png_alloc_size_t size = 0;
    // Given no memory, this call only finds the size; the second one fills a buffer of that size.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr));
    std::vector<uint8_t> file(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, file.data(), &size, 0, pixels.data(), 0, nullptr));
    return file;
}

bool SamePixels(const TPicture& a, const TPicture& b)
{
    if (a.Width != b.Width || a.Height != b.Height) return false;
    // Only the 3 * Width bytes of pixels are compared; what pads a row may differ.
    for (int32_t y = 0; y < a.Height; ++y)
        if (std::memcmp(a.Row(y), b.Row(y), std::size_t{3} * a.Width) != 0) return false;
    return true;
}

TEST(ReadPicturePng, ReadsBackWhatTheProgramWrites)
{
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{37, 23}, std::pair{500, 500}, std::pair{2, 300}}) {
        const TPicture written = NoisyPicture(width, height);
        TPicture read;
        // An empty result means success; otherwise it holds the reason for the refusal.
        const std::optional<std::string> error =
            ReadPicturePng(EncodePicturePng(written, {{"Velmora recipe", "frame 3"}}), read);
        ASSERT_FALSE(error) << *error;
        EXPECT_TRUE(SamePixels(read, written)) << width << " x " << height;
        EXPECT_EQ(read.Stride, written.Stride);
    }
}

TEST(ReadPicturePng, RefusesWhatItCouldOnlyReadApproximately)
{
    const std::string refused = "PNG: not 8-bit RGB without transparency, as frames are written";
    const std::pair<png_uint_32, const char*> formats[] = {
        {PNG_FORMAT_RGBA, "RGBA"}, {PNG_FORMAT_GRAY, "grey"}, {PNG_FORMAT_LINEAR_RGB, "16-bit"},
        {PNG_FORMAT_GA, "grey and alpha"}};
    for (const auto& [format, name] : formats) {
        // Its size differs from the file's 4 x 4, so a picture resized before the refusal would
        // show.
        TPicture kept = NoisyPicture(3, 2);
        EXPECT_EQ(ReadPicturePng(PngOfFormat(format, 4, 4), kept), std::optional<std::string>(refused)) << name;
        EXPECT_TRUE(SamePixels(kept, NoisyPicture(3, 2)));
    }
}

TEST(ReadPicturePng, RefusesWhatIsNotAWholePng)
{
    std::vector<uint8_t> file = EncodePicturePng(NoisyPicture(40, 40));
    TPicture kept = NoisyPicture(3, 2);
    // Noise hardly compresses, so the cut falls within the image data, behind a whole header: the
    // reading fails late, when pixels may already have been decoded.
    file.resize(file.size() / 2);
    EXPECT_TRUE(ReadPicturePng(file, kept));
    const std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_TRUE(ReadPicturePng(text, kept));
    EXPECT_TRUE(ReadPicturePng({}, kept));
    EXPECT_TRUE(SamePixels(kept, NoisyPicture(3, 2)));
}

} // namespace
