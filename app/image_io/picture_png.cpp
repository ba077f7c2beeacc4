#include "app/image_io/picture_png.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <new>
#include <optional>

#include "base/helper_thread.h"

namespace {

void AppendToBuffer(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

bool IsAscii(const std::string& text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// png_text points into the caller's strings, which outlive the encoding.
std::vector<png_text> ChunksOf(const std::vector<TPngText>& texts)
{
    std::vector<png_text> chunks(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        png_text& chunk = chunks[i];
        chunk.compression = IsAscii(texts[i].Text) ? PNG_TEXT_COMPRESSION_NONE : PNG_ITXT_COMPRESSION_NONE;
        chunk.key = const_cast<char*>(texts[i].Keyword.c_str());
        chunk.text = const_cast<char*>(texts[i].Text.c_str());
        chunk.text_length = texts[i].Text.size();
        chunk.lang = nullptr;
        chunk.lang_key = nullptr;
    }
    return chunks;
}

// Rows First to End - 1 of the image data as the PNG filter SUB leaves them, red, green, blue: each row a filter
// byte, then every byte less the byte of the same channel one pixel to its left.
// With Alpha (a byte a pixel, row by row), each pixel red, green, blue, alpha; the channels' count is a constant
// of each loop, so the pictures without alpha are filtered as fast as ever.
template <int Channels>
void SubFilterRowsOf(const TPicture& picture, const uint8_t* alpha, int32_t first, int32_t end,
                     std::vector<uint8_t>& filtered)
{
    const std::size_t rowBytes = std::size_t{Channels} * static_cast<std::size_t>(picture.Width) + 1;
    filtered.resize(rowBytes * static_cast<std::size_t>(end - first));
    uint8_t* out = filtered.data();
    for (int32_t y = first; y < end; ++y) {
        const uint8_t* bgr = picture.Row(y);
        const uint8_t* a =
            Channels == 4 ? alpha + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.Width) : nullptr;
        *out++ = PNG_FILTER_VALUE_SUB;
        uint8_t left[4] = {0, 0, 0, 0}; // red, green, blue (and alpha) of the pixel to the left
        for (int32_t x = 0; x < picture.Width; ++x, bgr += 3, out += Channels) {
            uint8_t rgba[4] = {bgr[2], bgr[1], bgr[0], 0};
            if constexpr (Channels == 4) rgba[3] = a[x];
            for (int c = 0; c < Channels; ++c) {
                out[c] = static_cast<uint8_t>(rgba[c] - left[c]);
                left[c] = rgba[c];
            }
        }
    }
}

void SubFilterRows(const TPicture& picture, const uint8_t* alpha, int32_t first, int32_t end,
                   std::vector<uint8_t>& filtered)
{
    if (alpha) SubFilterRowsOf<4>(picture, alpha, first, end, filtered);
    else SubFilterRowsOf<3>(picture, alpha, first, end, filtered);
}

// A raw deflate stream at zlib's fastest level, set up once for every part a thread deflates.
class TPartDeflater {
public:
    TPartDeflater() { ready_ = deflateInit2(&z_, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK; }
    TPartDeflater(const TPartDeflater&) = delete;
    TPartDeflater& operator=(const TPartDeflater&) = delete;
    ~TPartDeflater()
    {
        if (ready_) deflateEnd(&z_);
    }

    // One part of the zlib stream's deflate data: deflated with Window (the data before the part) as what its
    // matches may reach back into, and ending on a byte boundary with the stream still open, or closing it when
    // Last. Empty when zlib fails.
    std::vector<uint8_t> Deflate(const uint8_t* data, std::size_t size, const uint8_t* window, std::size_t windowSize,
                                 bool last)
    {
        if (!ready_ || deflateReset(&z_) != Z_OK) return {};
        if (windowSize > 0 && deflateSetDictionary(&z_, window, static_cast<uInt>(windowSize)) != Z_OK) return {};
        std::vector<uint8_t> out(deflateBound(&z_, size) + 16);
        z_.next_in = const_cast<uint8_t*>(data);
        z_.avail_in = static_cast<uInt>(size);
        z_.next_out = out.data();
        z_.avail_out = static_cast<uInt>(out.size());
        const int status = deflate(&z_, last ? Z_FINISH : Z_SYNC_FLUSH);
        const bool done = last ? status == Z_STREAM_END : status == Z_OK && z_.avail_in == 0 && z_.avail_out > 0;
        out.resize(done ? z_.total_out : 0);
        out.shrink_to_fit(); // the bound is about the size of the input; the deflated part is mostly far smaller
        return out;
    }

private:
    z_stream z_{};
    bool ready_ = false;
};

struct TDeflatedPart {
    std::vector<uint8_t> Bytes;
    std::size_t Size = 0; // of the filtered rows
    uLong Adler = 0;
    bool Done = false;
};

// Filtered rows deflated at a time, at most: beyond 8 parts of this size a picture is cut into more parts.
constexpr std::size_t MaxPartBytes = std::size_t{4} << 20;

// The zlib stream of the filtered rows at zlib's fastest level, which on these noisy pictures comes close to its
// best. Eight runs of rows (more in a large picture) are filtered and deflated by two threads at once, each taking
// the next run left, as parts of one stream: every part but the last leaves the stream open on a byte boundary,
// each reaches back into the 32 KiB before it as if the one before had run on, and the checksums combine. The rows of a
// picture differ widely in how much work they are, which the small parts share out. The bytes do not depend on which
// thread deflated which part, nor on whether the second thread could be had. Empty when zlib fails.
std::vector<uint8_t> Compressed(const TPicture& picture, const uint8_t* alpha)
{
    constexpr std::size_t Window = 32768;
    const std::size_t rowBytes = (alpha ? 4 : 3) * static_cast<std::size_t>(picture.Width) + 1;
    // A large picture is cut into more parts, so what is deflated at a time stays small beside the picture.
    const std::size_t imageBytes = rowBytes * static_cast<std::size_t>(picture.Height);
    const auto partCount = static_cast<int32_t>(std::max<std::size_t>(
        8, std::min<std::size_t>(picture.Height, (imageBytes + MaxPartBytes - 1) / MaxPartBytes)));
    const auto windowRows = static_cast<int32_t>((Window + rowBytes - 1) / rowBytes);
    const auto partStart = [&](int32_t part) {
        return static_cast<int32_t>(int64_t{picture.Height} * part / partCount);
    };

    std::vector<TDeflatedPart> parts(static_cast<std::size_t>(partCount));
    std::atomic<int32_t> nextPart{0};
    const auto deflatePart = [&](int32_t i, TPartDeflater& deflater, std::vector<uint8_t>& filtered) {
        const int32_t first = partStart(i), end = partStart(i + 1), reach = std::max(0, first - windowRows);
        SubFilterRows(picture, alpha, reach, end, filtered);
        const std::size_t before = rowBytes * static_cast<std::size_t>(first - reach);
        const std::size_t window = std::min(before, Window);
        const uint8_t* data = filtered.data() + before;
        const std::size_t size = filtered.size() - before;
        const bool last = i + 1 == partCount;
        if (size > 0 || last) parts[i].Bytes = deflater.Deflate(data, size, data - window, window, last);
        parts[i].Done = size == 0 || !parts[i].Bytes.empty();
        parts[i].Size = size;
        parts[i].Adler = adler32(adler32(0, nullptr, 0), data, static_cast<uInt>(size));
    };
    // A part that runs out of memory stays undone, and the encoding fails.
    const auto deflateParts = [&]() noexcept {
        TPartDeflater deflater;
        std::vector<uint8_t> filtered; // a part's rows after the rows its window reaches back into
        for (int32_t i; (i = nextPart.fetch_add(1)) < partCount;) {
            try {
                deflatePart(i, deflater, filtered);
            } catch (const std::bad_alloc&) {
                parts[i].Done = false;
            }
        }
    };
    std::optional<THelperThread> helper;
    if (SecondThreadMayPay()) helper.emplace(deflateParts);
    deflateParts();
    if (helper) helper->Join();

    std::vector<uint8_t> out{0x78, 0x01}; // deflate with a 32 KiB window, fastest level
    uLong adler = adler32(0, nullptr, 0);
    for (const TDeflatedPart& part : parts) {
        if (!part.Done) return {};
        out.insert(out.end(), part.Bytes.begin(), part.Bytes.end());
        adler = adler32_combine(adler, part.Adler, static_cast<z_off_t>(part.Size));
    }
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(adler >> shift));
    return out;
}

// libpng writes the header, the texts and the chunks around the image data, which is compressed beforehand.
// libpng reports its errors by longjmp, so nothing with a destructor may live in the frame that calls setjmp.
bool Encode(const TPicture& picture, std::vector<uint8_t>* out, const std::vector<uint8_t>* imageData,
            std::vector<png_text>* chunks, png_uint_32 pixelsPerMetre, int colourType)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, AppendToBuffer, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width), static_cast<png_uint_32>(picture.Height), 8,
                 colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!chunks->empty()) png_set_text(png, info, chunks->data(), static_cast<int>(chunks->size()));
    if (pixelsPerMetre > 0) png_set_pHYs(png, info, pixelsPerMetre, pixelsPerMetre, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"), imageData->data(), imageData->size());
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::vector<uint8_t> EncodePicturePng(const TPicture& Picture, const std::vector<TPngText>& Texts, int32_t Dpi)
{
    return EncodePicturePngWithAlpha(Picture, nullptr, Texts, Dpi);
}

std::vector<uint8_t> EncodePicturePngWithAlpha(const TPicture& Picture, const uint8_t* Alpha,
                                               const std::vector<TPngText>& Texts, int32_t Dpi)
{
    // An inch is 0.0254 m exactly: N / 0.0254 = N * 5000 / 127.
    const auto pixelsPerMetre = static_cast<png_uint_32>(Dpi > 0 ? (int64_t{Dpi} * 10000 + 127) / 254 : 0);
    std::vector<png_text> chunks = ChunksOf(Texts);
    const std::vector<uint8_t> imageData = Compressed(Picture, Alpha);
    std::vector<uint8_t> out;
    if (imageData.empty()) return out;
    out.reserve(imageData.size() + 4096);
    if (!Encode(Picture, &out, &imageData, &chunks, pixelsPerMetre, Alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB))
        out.clear();
    return out;
}
