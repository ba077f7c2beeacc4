// The PNG writer's image data, read back by libpng: every pixel of pictures of many shapes, also those with fewer
// rows than the parts the rows are deflated in, or more parts than eight; and the same bytes at every writing, on any
// number of threads, also on one CPU.

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "app/image_io/picture_png.h"
#include "tests/one_cpu_probe.h"

namespace {

TPicture NoisyPicture(int32_t width, int32_t height, unsigned generator)
{
    TPicture picture;
    PreparePicture(picture, width, height);
    std::mt19937 random(generator);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = picture.Row(y);
        // The left part noise, the rest one colour, as a drawing leaves the background.
        for (int32_t x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) row[3 * x + c] = x < width / 2 ? static_cast<uint8_t>(random()) : 230 + c;
    }
    return picture;
}

// The pixels as red, green, blue rows, or nothing when libpng cannot read the bytes.
std::vector<uint8_t> ReadRgb(const std::vector<uint8_t>& png, int32_t width, int32_t height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (static_cast<int32_t>(image.width) != width || static_cast<int32_t>(image.height) != height ||
        !png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        return {};
    return rgb;
}

std::vector<uint8_t> RgbOf(const TPicture& picture)
{
    std::vector<uint8_t> rgb;
    for (int32_t y = 0; y < picture.Height; ++y)
        for (int32_t x = 0; x < picture.Width; ++x)
            for (int c = 2; c >= 0; --c) rgb.push_back(picture.Row(y)[3 * x + c]);
    return rgb;
}

TEST(PicturePng, EveryPixelReadsBackWhateverTheShape)
{
    struct TShape {
        int32_t Width, Height;
    };
    // The last three in more than eight parts, as a large picture is deflated; the widest deflated a row at a time.
    for (const TShape shape :
         {TShape{1, 1}, {5, 3}, {7, 8}, {9, 17}, {333, 29}, {500, 500}, {16384, 40}, {4000, 3000}, {700, 9000}}) {
        const TPicture picture = NoisyPicture(shape.Width, shape.Height, 11);
        EXPECT_EQ(ReadRgb(EncodePicturePng(picture), shape.Width, shape.Height), RgbOf(picture))
            << shape.Width << " x " << shape.Height;
    }
}

TEST(PicturePng, TheSameBytesAtEveryWritingAndOnOneCpu)
{
    const TPicture picture = NoisyPicture(500, 500, 5);
    const std::vector<uint8_t> first = EncodePicturePng(picture);
    ASSERT_FALSE(first.empty());
    for (int i = 0; i < 20; ++i) ASSERT_EQ(EncodePicturePng(picture), first) << i;
    const TOnOneCpu onOneCpu;
    EXPECT_EQ(EncodePicturePng(picture), first);
}

uint64_t BytesHash(const std::vector<uint8_t>& bytes)
{
    uint64_t hash = 14695981039346656037u;
    for (const uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211u;
    return hash;
}

// The bytes a file had when each part was deflated at once on at most two threads: feeding zlib a few rows at a
// time and joining the parts as they come changes none. zlib's output is its own version's, so the pins hold
// for the zlib they were taken with.
TEST(PicturePng, TheBytesOfEarlierWritersWithThisZlib)
{
    if (std::string(zlibVersion()) != "1.2.13") GTEST_SKIP() << "pinned with zlib 1.2.13, this is " << zlibVersion();
    const std::vector<TPngText> texts = {{"Title", "plocha"}, {"Comment", "žluťoučký kůň"}};
    struct TCase {
        int32_t Width, Height;
        unsigned Generator;
        uint64_t Hash;
    };
    for (const TCase& c : {TCase{9, 5, 2, 0xa51f0be9261fba1fu},
                           {500, 500, 3, 0xd0e111c3efca0d2eu},
                           {16384, 40, 11, 0xeba35e9f2f611fc2u},
                           {700, 9000, 11, 0x35981fcec5515832u}})
        EXPECT_EQ(BytesHash(EncodePicturePng(NoisyPicture(c.Width, c.Height, c.Generator), texts)), c.Hash)
            << c.Width << " x " << c.Height;
}

TEST(PicturePng, TheSameBytesOnAnyNumberOfThreads)
{
    // Few rows (empty parts), the default size, and a picture of many parts with texts before its pixels.
    const std::vector<TPngText> texts = {{"Title", "plocha"}, {"Comment", "žluťoučký kůň"}};
    for (const TPicture& picture : {NoisyPicture(9, 5, 2), NoisyPicture(500, 500, 3), NoisyPicture(3000, 2500, 4)}) {
        const std::vector<uint8_t> one = EncodePicturePngOn(picture, texts, 1);
        ASSERT_EQ(ReadRgb(one, picture.Width, picture.Height), RgbOf(picture));
        EXPECT_EQ(EncodePicturePng(picture, texts), one) << picture.Width;
        for (const int32_t threads : {2, 4, 8, 15, 64})
            EXPECT_EQ(EncodePicturePngOn(picture, texts, threads), one) << picture.Width << " on " << threads;
    }
}

} // namespace

namespace {

// The pHYs chunk's bytes (x and y per unit, the unit), or nothing when the file has none.
std::vector<uint8_t> PhysChunk(const std::vector<uint8_t>& png)
{
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = uint32_t{png[at]} << 24 | uint32_t{png[at + 1]} << 16 | png[at + 2] << 8 | png[at + 3];
        if (std::string(png.begin() + at + 4, png.begin() + at + 8) == "pHYs")
            return {png.begin() + at + 8, png.begin() + at + 8 + length};
        at += 12 + length;
    }
    return {};
}

TEST(PicturePng, DotsPerInchGoIntoPhysAsDotsPerMetre)
{
    const TPicture picture = NoisyPicture(9, 7, 3);
    EXPECT_TRUE(PhysChunk(EncodePicturePng(picture)).empty());
    struct TCase {
        int32_t Dpi;
        uint32_t PerMetre; // N / 0.0254, rounded
    };
    for (const TCase c : {TCase{300, 11811}, {72, 2835}, {96, 3780}, {1, 39}, {100000, 3937008}}) {
        const std::vector<uint8_t> png = EncodePicturePng(picture, {}, c.Dpi);
        const std::vector<uint8_t> phys = PhysChunk(png);
        ASSERT_EQ(phys.size(), 9u) << c.Dpi;
        const uint32_t x = uint32_t{phys[0]} << 24 | uint32_t{phys[1]} << 16 | phys[2] << 8 | phys[3];
        const uint32_t y = uint32_t{phys[4]} << 24 | uint32_t{phys[5]} << 16 | phys[6] << 8 | phys[7];
        EXPECT_EQ(x, c.PerMetre) << c.Dpi;
        EXPECT_EQ(y, c.PerMetre) << c.Dpi;
        EXPECT_EQ(phys[8], 1) << c.Dpi; // the metre
        EXPECT_EQ(ReadRgb(png, 9, 7), RgbOf(picture));
    }
}

} // namespace
