/*
 * Decodes a grey PNG held in memory into a grid through libpng. ReadHeightMapPng sets up the
 * reader and ReadRows drives it, while libpng fetches its input through ReadBytes and reports
 * failures through KeepError, which jumps back into ReadRows. TPngSource is shared by both
 * callbacks, carrying the position one way and the message the other. Grid is written only once
 * every check has passed.
 */
#include "app/data/height_map_png.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct TPngSource {
    std::span<const uint8_t> Bytes;
    std::size_t Offset = 0;
    std::string Message;
};

// Offset never passes the size, so the subtraction cannot wrap. png_error does not return, so the
// copy runs only when all Count bytes are there.
void ReadBytes(png_structp Png, png_bytep Out, png_size_t Count)
{
    auto* source = static_cast<TPngSource*>(png_get_io_ptr(Png));
    if (source->Bytes.size() - source->Offset < Count) png_error(Png, "the file ends too soon");
    std::memcpy(Out, source->Bytes.data() + source->Offset, Count);
    source->Offset += Count;
}

// libpng forbids an error handler to return, hence the jump. The text is copied first, as it may
// sit in a buffer that does not outlive the call.
void KeepError(png_structp Png, png_const_charp Message)
{
    static_cast<TPngSource*>(png_get_error_ptr(Png))->Message = Message;
    png_longjmp(Png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Frees libpng's structs on every way out, also when only the first was made.
struct TPngReading {
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    ~TPngReading() { png_destroy_read_struct(&Png, Info ? &Info : nullptr, nullptr); }
};

TDataProblem PngProblem(std::string Text) { return {0, 0, "PNG: " + std::move(Text)}; }

// Reads the rows into Samples (as 16 bits when Depth is 16); the longjmp lands here, so whatever holds memory is
// the caller's, whose destructors run.
bool ReadRows(TPngReading& Reading, TPngSource& Source, std::vector<uint8_t>& Samples,
              std::vector<png_bytep>& Rows, png_uint_32& Width, png_uint_32& Height, int& Depth, int& ColourType)
{
    // The jump target is valid only while this function runs, so the libpng calls that can fail on
    // the file's contents are made below it.
    if (setjmp(png_jmpbuf(Reading.Png))) return false;
    png_set_read_fn(Reading.Png, &Source, ReadBytes);
    // Makes png_read_info fail on a longer side, before memory is taken for the rows.
    png_set_user_limits(Reading.Png, MaxDataSide, MaxDataSide);
    png_read_info(Reading.Png, Reading.Info);
    Width = png_get_image_width(Reading.Png, Reading.Info);
    Height = png_get_image_height(Reading.Png, Reading.Info);
    Depth = png_get_bit_depth(Reading.Png, Reading.Info);
    ColourType = png_get_color_type(Reading.Png, Reading.Info);
    // True here means only that libpng did not fail: the caller repeats this test and the next to
    // word the refusal, and Samples stays empty.
    if (ColourType != PNG_COLOR_TYPE_GRAY || (Depth != 8 && Depth != 16)) return true;
    if (std::size_t{Width} * Height > MaxDataNumbers) return true;
    if (Depth == 16) png_set_swap(Reading.Png); // samples in the machine's order
    const std::size_t stride = std::size_t{Width} * static_cast<std::size_t>(Depth / 8);
    Samples.resize(stride * Height);
    Rows.resize(Height);
    // The pointers are taken after Samples has its final size, as a later resize could move the
    // bytes.
    for (png_uint_32 row = 0; row < Height; ++row) Rows[row] = Samples.data() + stride * row;
    png_read_image(Reading.Png, Rows.data());
    png_read_end(Reading.Png, nullptr);
    return true;
}

} // namespace

// The size is tested first because png_sig_cmp reads eight bytes.
bool LooksLikePng(std::span<const uint8_t> Bytes) { return Bytes.size() >= 8 && png_sig_cmp(Bytes.data(), 0, 8) == 0; }

std::optional<TDataProblem> ReadHeightMapPng(std::span<const uint8_t> Bytes, double Scale, TDataGrid& Grid)
{
    TPngSource source{Bytes, 0, {}};
    TPngReading reading;
    reading.Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, KeepError, IgnoreWarning);
    if (!reading.Png) return PngProblem("out of memory");
    reading.Info = png_create_info_struct(reading.Png);
    if (!reading.Info) return PngProblem("out of memory");
    std::vector<uint8_t> samples;
    std::vector<png_bytep> rows;
    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0;
    if (!ReadRows(reading, source, samples, rows, width, height, depth, colourType)) return PngProblem(source.Message);
    if (colourType != PNG_COLOR_TYPE_GRAY || (depth != 8 && depth != 16))
        return PngProblem("a height map is grey, 8 or 16 bits a pixel, without alpha or a palette");
    if (std::size_t{width} * height > MaxDataNumbers)
        return PngProblem(std::to_string(width) + " x " + std::to_string(height) + " is more than " +
                          std::to_string(MaxDataNumbers) + " heights");
    if (width < 2 || height < 2)
        return PngProblem("a grid needs at least two rows and two columns, not " + std::to_string(height) + " by " +
                          std::to_string(width));
    const double maximum = depth == 16 ? 65535.0 : 255.0;
    Grid.X = CountingValues(width);
    Grid.Y = CountingValues(height);
    Grid.GivenX = Grid.GivenY = false;
    Grid.Z.resize(std::size_t{width} * height);
    for (png_uint_32 row = 0; row < height; ++row) {
        // A PNG starts with its top row and the grid with its least y, so the rows are turned
        // over: of three, row 0 goes to grid row 2.
        double* out = Grid.Z.data() + std::size_t{height - 1 - row} * width;
        for (png_uint_32 column = 0; column < width; ++column) {
            const std::size_t at = std::size_t{row} * width + column;
            unsigned value = samples[at];
            if (depth == 16) {
                uint16_t wide;
                std::memcpy(&wide, samples.data() + 2 * at, 2);
                value = wide;
            }
            // The division is in doubles: an 8-bit sample of 51 with Scale 10 gives 51 / 255 * 10
            // = 2.
            out[column] = value / maximum * Scale;
        }
    }
    return std::nullopt;
}
