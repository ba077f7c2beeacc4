// Grey PNG files as height maps: 8 and 16 bits give value / maximum, the picture's top row is the far y, and
// pictures of another kind, too small or damaged are refused.

#include <gtest/gtest.h>

#include <png.h>

#include <vector>

#include "app/data/height_map_png.h"

namespace {

// A PNG written by libpng's own writer: Samples row by row from the top, big-endian pairs at 16 bits.
std::vector<uint8_t> Png(uint32_t width, uint32_t height, int depth, int colourType,
                         const std::vector<uint8_t>& samples)
{
    std::vector<uint8_t> file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // The writer takes a plain function pointer, so the lambda captures nothing and gets the
    // vector back through png_get_io_ptr.
    png_set_write_fn(
        png, &file,
        [](png_structp p, png_bytep data, png_size_t size) {
            auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            out->insert(out->end(), data, data + size);
        },
        nullptr);
    png_set_IHDR(png, info, width, height, depth, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Bytes in a row, worked out from the samples and not from the depth: two rows of RGB in 12
    // bytes give 6, and two rows of two 4-bit pixels in 2 bytes give 1. The samples must therefore
    // fill all the rows evenly.
    const std::size_t stride = samples.size() / height;
    for (uint32_t row = 0; row < height; ++row) png_write_row(png, samples.data() + stride * row);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

TEST(HeightMapPng, EightBitsAreValueOverTwoHundredFiftyFive)
{
    const std::vector<uint8_t> file = Png(3, 2, 8, PNG_COLOR_TYPE_GRAY, {0, 51, 255, 102, 153, 204});
    ASSERT_TRUE(LooksLikePng(file));
    TDataGrid grid;
    ASSERT_FALSE(ReadHeightMapPng(file, 1.0, grid));
    EXPECT_EQ(grid.X, (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(grid.Y, (std::vector<double>{0, 1}));
    // The coordinates are only pixel numbers, counted from 0, and the grid says so.
    EXPECT_FALSE(grid.GivenX);
    // The picture's bottom row is y = 0.
    EXPECT_EQ(grid.Z, (std::vector<double>{102 / 255.0, 153 / 255.0, 204 / 255.0, 0, 51 / 255.0, 1}));
}

TEST(HeightMapPng, SixteenBitsAreValueOverTheirMaximumTimesTheScale)
{
    // The top row is 0xFFFF and 0x0102, the bottom row 0 and 0x8000. The unequal bytes of 0x0102
    // show a swapped order, which would read as 0x0201.
    const std::vector<uint8_t> file = Png(2, 2, 16, PNG_COLOR_TYPE_GRAY, {0xFF, 0xFF, 0x01, 0x02, 0, 0, 0x80, 0});
    TDataGrid grid;
    ASSERT_FALSE(ReadHeightMapPng(file, 10.0, grid));
    // The comparison is exact, so the expected values divide first and multiply by the scale
    // afterwards, as a different order could round differently.
    EXPECT_EQ(grid.Z, (std::vector<double>{0, 0x8000 / 65535.0 * 10, 10, 0x0102 / 65535.0 * 10}));
}

TEST(HeightMapPng, RefusesWhatIsNoHeightMap)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        // Null where only the "PNG: " at the start of the message is checked.
        const char* text;
    };
    const char* kind = "PNG: a height map is grey, 8 or 16 bits a pixel, without alpha or a palette";
    std::vector<uint8_t> cut = Png(4, 4, 8, PNG_COLOR_TYPE_GRAY, std::vector<uint8_t>(16, 7));
    // Takes off the 12 bytes of the closing IEND chunk and the 8 before them, which reach into the
    // picture data's chunk, so the damage shows only near the end.
    cut.resize(cut.size() - 20);
    // The one-column message counts rows first, "3 by 1", while Png takes the width first.
    const Case cases[] = {
        {"colour", Png(2, 2, 8, PNG_COLOR_TYPE_RGB, std::vector<uint8_t>(12, 1)), kind},
        {"grey with alpha", Png(2, 2, 8, PNG_COLOR_TYPE_GRAY_ALPHA, std::vector<uint8_t>(8, 1)), kind},
        {"four bits", Png(2, 2, 4, PNG_COLOR_TYPE_GRAY, std::vector<uint8_t>(2, 0x11)), kind},
        {"one column", Png(1, 3, 8, PNG_COLOR_TYPE_GRAY, {1, 2, 3}),
         "PNG: a grid needs at least two rows and two columns, not 3 by 1"},
        {"cut short", cut, nullptr},
    };
    for (const Case& c : cases) {
        TDataGrid grid;
        const auto problem = ReadHeightMapPng(c.file, 1.0, grid);
        // Ends the test when there is no problem, since the lines below dereference it.
        ASSERT_TRUE(problem) << c.name;
        if (c.text) EXPECT_EQ(problem->Text, c.text) << c.name;
        else EXPECT_EQ(problem->Text.rfind("PNG: ", 0), 0u) << c.name << ": " << problem->Text;
    }
}

TEST(HeightMapPng, RefusesAPictureWiderThanTheSide)
{
    // One pixel wider than 16384, with two rows so that the height is not what is refused.
    const std::vector<uint8_t> file = Png(16385, 2, 8, PNG_COLOR_TYPE_GRAY, std::vector<uint8_t>(2 * 16385));
    TDataGrid grid;
    const auto problem = ReadHeightMapPng(file, 1.0, grid);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->Text.rfind("PNG: ", 0), 0u);
}

} // namespace
