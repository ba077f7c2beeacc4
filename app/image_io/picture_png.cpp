#include "app/image_io/picture_png.h"

#include <png.h>
#include <sys/mman.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <iterator>
#include <limits>
#include <mutex>
#include <new>
#include <utility>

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

// The pixels a PNG holds: the picture's, and with Alpha (a byte a pixel, row by row) their opacity.
struct TImage {
    const TPicture& Picture;
    const uint8_t* Alpha = nullptr;
    std::size_t RowBytes() const { return (Alpha ? 4 : 3) * static_cast<std::size_t>(Picture.Width) + 1; }
};

// Rows First to End - 1 of the image data as the PNG filter SUB leaves them, red, green, blue (and alpha): each row
// a filter byte, then every byte less the byte of the same channel one pixel to its left. Out holds room for the
// rows. The channels' count is a constant of each loop, so the pictures without alpha are filtered as fast as ever.
template <int Channels>
void SubFilterRowsOf(const TImage& image, int32_t first, int32_t end, uint8_t* out)
{
    const TPicture& picture = image.Picture;
    for (int32_t y = first; y < end; ++y) {
        const uint8_t* bgr = picture.Row(y);
        const uint8_t* a = Channels == 4
                               ? image.Alpha + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.Width)
                               : nullptr;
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

void SubFilterRows(const TImage& image, int32_t first, int32_t end, uint8_t* out)
{
    if (image.Alpha) SubFilterRowsOf<4>(image, first, end, out);
    else SubFilterRowsOf<3>(image, first, end, out);
}

constexpr std::size_t Window = 32768; // what a match of deflate may reach back

// Bytes straight from the system, untouched until written and given back to it when freed. A part's deflated bytes
// are often freed on another thread than the one that claimed them, and the allocator's heap of the claiming
// thread would keep them: on fifteen threads that held 40 MB beside an 8000 x 8000 picture.
template <typename T>
struct TMappedAllocator {
    using value_type = T;
    TMappedAllocator() = default;
    template <typename U>
    TMappedAllocator(const TMappedAllocator<U>&) noexcept
    {}
    T* allocate(std::size_t count)
    {
        void* bytes = mmap(nullptr, count * sizeof(T), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (bytes == MAP_FAILED) throw std::bad_alloc();
        return static_cast<T*>(bytes);
    }
    void deallocate(T* bytes, std::size_t count) noexcept { munmap(bytes, count * sizeof(T)); }
    template <typename U>
    void construct(U* place) noexcept
    {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... TArgs>
    void construct(U* place, TArgs&&... args)
    {
        ::new (static_cast<void*>(place)) U(std::forward<TArgs>(args)...);
    }
    template <typename U>
    bool operator==(const TMappedAllocator<U>&) const noexcept
    {
        return true;
    }
};
using TPartBytes = std::vector<uint8_t, TMappedAllocator<uint8_t>>;

// What is known of a deflated part of the picture's rows, and its bytes while the parts before it are not yet in
// the file.
struct TPartDeflated {
    TPartBytes Bytes;
    std::size_t DeflatedSize = 0;
    std::size_t Size = 0; // of the filtered rows
    uLong Adler = 0;      // of the filtered rows
    uLong Crc = 0;        // of the deflated bytes, for the chunk's checksum
    bool Done = false;
};

// A raw deflate stream at zlib's fastest level, set up once for every part a thread deflates, with the rows
// filtered and deflated a few at a time into bytes the thread keeps from part to part, so that what it holds
// stays small whatever the picture's size. zlib's output does not depend on how its input is handed over, so a
// part deflated a few rows at a time has the bytes of the part deflated at once.
class TPartDeflater {
public:
    explicit TPartDeflater(const TImage& image)
        : image_(image), rowBytes_(image.RowBytes()),
          rowsAtATime_(static_cast<int32_t>(std::max<std::size_t>(1, (std::size_t{64} << 10) / rowBytes_))),
          filtered_(rowBytes_ * static_cast<std::size_t>(std::max(rowsAtATime_, WindowRows())))
    {
        ready_ = deflateInit2(&z_, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    TPartDeflater(const TPartDeflater&) = delete;
    TPartDeflater& operator=(const TPartDeflater&) = delete;
    ~TPartDeflater()
    {
        if (ready_) deflateEnd(&z_);
    }

    // Rows First to End - 1 as one part of the zlib stream's deflate data, its bytes in Deflated() until the next
    // part: with the 32 KiB of filtered rows before them as what its matches may reach back into, as if the part
    // before had run on, and ending on a byte boundary with the stream still open, or closing it when Last. Not
    // done when zlib fails.
    TPartDeflated Deflate(int32_t first, int32_t end, bool last)
    {
        TPartDeflated part;
        part.Size = rowBytes_ * static_cast<std::size_t>(end - first);
        part.Adler = adler32(0, nullptr, 0);
        part.Crc = crc32(0, nullptr, 0);
        if (part.Size == 0 && !last) {
            part.Done = true;
            return part;
        }
        if (!ready_ || deflateReset(&z_) != Z_OK || !SetWindow(first)) return part;
        // The drawn pictures deflate to a sixth of their rows or less; the bytes grow when that is not enough.
        if (out_.size() < part.Size / 6 + 1024) out_.resize(part.Size / 6 + 1024);
        z_.next_out = out_.data();
        z_.avail_out = static_cast<uInt>(out_.size());
        for (int32_t y = first;; y += rowsAtATime_) {
            const int32_t stop = std::min(end, y + rowsAtATime_);
            SubFilterRows(image_, y, stop, filtered_.data());
            const std::size_t size = rowBytes_ * static_cast<std::size_t>(stop - y);
            part.Adler = adler32(part.Adler, filtered_.data(), static_cast<uInt>(size));
            const int flush = stop < end ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
            if (!DeflateAll(size, flush)) return part;
            if (stop >= end) break;
        }
        part.DeflatedSize = z_.total_out;
        part.Crc = crc32(part.Crc, out_.data(), static_cast<uInt>(part.DeflatedSize));
        part.Done = true;
        return part;
    }

    const uint8_t* Deflated() const { return out_.data(); }
    // The deflated bytes, handed over whole; the next part's are new bytes.
    TPartBytes TakeDeflated()
    {
        TPartBytes taken;
        taken.swap(out_);
        return taken;
    }

private:
    int32_t WindowRows() const { return static_cast<int32_t>((Window + rowBytes_ - 1) / rowBytes_); }

    bool SetWindow(int32_t first)
    {
        const int32_t reach = std::max(0, first - WindowRows());
        if (reach == first) return true;
        SubFilterRows(image_, reach, first, filtered_.data());
        const std::size_t before = rowBytes_ * static_cast<std::size_t>(first - reach);
        const std::size_t window = std::min(before, Window);
        return deflateSetDictionary(&z_, filtered_.data() + before - window, static_cast<uInt>(window)) == Z_OK;
    }

    // Deflates the Size filtered bytes, growing the deflated bytes while zlib fills them.
    bool DeflateAll(std::size_t size, int flush)
    {
        z_.next_in = filtered_.data();
        z_.avail_in = static_cast<uInt>(size);
        for (;;) {
            const int status = deflate(&z_, flush);
            if (status == Z_STREAM_END) return true;
            if (status != Z_OK && status != Z_BUF_ERROR) return false;
            if (z_.avail_out > 0 && z_.avail_in == 0) return flush != Z_FINISH || status == Z_STREAM_END;
            const std::size_t used = z_.total_out;
            out_.resize(out_.size() + out_.size() / 2 + 1024);
            z_.next_out = out_.data() + used;
            z_.avail_out = static_cast<uInt>(out_.size() - used);
        }
    }

    TImage image_;
    std::size_t rowBytes_;
    int32_t rowsAtATime_;
    std::vector<uint8_t> filtered_; // the rows being deflated, or those a part's window reaches back into
    TPartBytes out_;                // the part's deflated bytes
    z_stream z_{};
    bool ready_ = false;
};

// Filtered rows deflated at a time, at most: beyond 8 parts of this size a picture is cut into more parts.
constexpr std::size_t MaxPartBytes = std::size_t{4} << 20;

void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// The image data chunk: the zlib stream of the filtered rows at zlib's fastest level, which on these noisy
// pictures comes close to its best (a deflate of runs and Huffman codes alone is a third to twice as large).
// Eight runs of rows (more in a large picture) are filtered and deflated on as many threads as find a CPU, each
// taking the next run left, as parts of one stream: every part but the last leaves the stream open on a byte
// boundary, each reaches back into the 32 KiB before it as if the one before had run on, and the checksums
// combine. The rows of a picture differ widely in how much work they are, which the small parts share out. The
// parts are fixed by the picture's size alone, so the bytes do not depend on which thread deflated which part,
// nor on how many threads there were. Each part joins the file as soon as those before it have, so what is held
// beside the file is a few parts. False when zlib fails.
bool AppendImageData(const TImage& image, int32_t threads, std::vector<uint8_t>& out)
{
    const TPicture& picture = image.Picture;
    const std::size_t rowBytes = image.RowBytes();
    // A large picture is cut into more parts, so what is deflated at a time stays small beside the picture.
    const std::size_t imageBytes = rowBytes * static_cast<std::size_t>(picture.Height);
    const auto partCount = static_cast<int32_t>(std::max<std::size_t>(
        8, std::min<std::size_t>(picture.Height, (imageBytes + MaxPartBytes - 1) / MaxPartBytes)));
    const auto partStart = [&](int32_t part) {
        return static_cast<int32_t>(int64_t{picture.Height} * part / partCount);
    };

    // The room the chunk may take (deflate's bound) is only claimed, not touched, so it costs no memory.
    out.reserve(out.size() + imageBytes + imageBytes / 1000 + 16 * static_cast<std::size_t>(partCount) + 64);
    const std::size_t lengthAt = out.size();
    AppendBigEndian(out, 0);                                 // the chunk's length, known at the end
    const uint8_t head[] = {'I', 'D', 'A', 'T', 0x78, 0x01}; // deflate with a 32 KiB window, fastest level
    out.insert(out.end(), std::begin(head), std::end(head));
    uLong crc = crc32(crc32(0, nullptr, 0), head, sizeof head);
    uLong adler = adler32(0, nullptr, 0);

    std::vector<TPartDeflated> parts(static_cast<std::size_t>(partCount));
    std::mutex joining; // guards parts, joined, failed, out and the checksums
    int32_t joined = 0;
    bool failed = false;
    std::atomic<int32_t> nextPart{0};
    const auto append = [&](const uint8_t* bytes, const TPartDeflated& part) {
        out.insert(out.end(), bytes, bytes + part.DeflatedSize);
        crc = crc32_combine(crc, part.Crc, static_cast<z_off_t>(part.DeflatedSize));
        adler = adler32_combine(adler, part.Adler, static_cast<z_off_t>(part.Size));
        ++joined;
    };
    // The part next in the file goes in straight from the thread's bytes; one further on takes them along and
    // waits.
    const auto join = [&](int32_t i, TPartDeflated part, TPartDeflater& deflater) {
        const std::lock_guard lock(joining);
        failed = failed || !part.Done;
        if (failed) return;
        if (i != joined) {
            part.Bytes = deflater.TakeDeflated();
            parts[i] = std::move(part);
            return;
        }
        append(deflater.Deflated(), part);
        while (joined < partCount && parts[joined].Done) {
            TPartDeflated& next = parts[joined];
            append(next.Bytes.data(), next);
            next.Bytes = TPartBytes();
        }
    };
    // A part that runs out of memory stays undone, and the encoding fails.
    const auto deflateParts = [&]() noexcept {
        try {
            TPartDeflater deflater(image);
            for (int32_t i; (i = nextPart.fetch_add(1)) < partCount;) {
                TPartDeflated part = deflater.Deflate(partStart(i), partStart(i + 1), i + 1 == partCount);
                join(i, std::move(part), deflater);
            }
        } catch (const std::bad_alloc&) {
            const std::lock_guard lock(joining);
            failed = true;
        }
    };
    RunOnThreads(std::min(threads, partCount) - 1, deflateParts);
    if (failed || joined < partCount) return false;

    uint8_t adlerBytes[4];
    for (int i = 0; i < 4; ++i) adlerBytes[i] = static_cast<uint8_t>(adler >> (24 - 8 * i));
    out.insert(out.end(), std::begin(adlerBytes), std::end(adlerBytes));
    crc = crc32(crc, adlerBytes, 4);
    const std::size_t length = out.size() - lengthAt - 8;
    if (length > 0x7fffffffu) return false;
    for (int i = 0; i < 4; ++i) out[lengthAt + i] = static_cast<uint8_t>(length >> (24 - 8 * i));
    AppendBigEndian(out, static_cast<uint32_t>(crc));
    return true;
}

// libpng writes the signature, the header and the texts; the image data and the end follow without it.
// libpng reports its errors by longjmp, so nothing with a destructor may live in the frame that calls setjmp.
bool WriteHead(const TPicture& picture, std::vector<uint8_t>* out, std::vector<png_text>* chunks,
               png_uint_32 pixelsPerMetre, int colourType)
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
    png_destroy_write_struct(&png, &info);
    return true;
}

void AppendEnd(std::vector<uint8_t>& out)
{
    const uint8_t end[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
    out.insert(out.end(), std::begin(end), std::end(end));
}

std::vector<uint8_t> EncodeImage(const TImage& image, const std::vector<TPngText>& texts, int32_t dpi, int32_t threads)
{
    // An inch is 0.0254 m exactly: N / 0.0254 = N * 5000 / 127.
    const auto pixelsPerMetre = static_cast<png_uint_32>(dpi > 0 ? (int64_t{dpi} * 10000 + 127) / 254 : 0);
    std::vector<png_text> chunks = ChunksOf(texts);
    std::vector<uint8_t> out;
    const int colourType = image.Alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
    if (!WriteHead(image.Picture, &out, &chunks, pixelsPerMetre, colourType) ||
        !AppendImageData(image, std::max(1, threads), out))
        return {};
    AppendEnd(out);
    return out;
}

// As many threads as find a CPU; the parts bound them.
int32_t EncodingThreads() { return 1 + HelpersThatMayPay(std::numeric_limits<int32_t>::max()); }

} // namespace

std::vector<uint8_t> EncodePicturePngOn(const TPicture& Picture, const std::vector<TPngText>& Texts, int32_t Threads)
{
    return EncodeImage({Picture, nullptr}, Texts, 0, Threads);
}

std::vector<uint8_t> EncodePicturePng(const TPicture& Picture, const std::vector<TPngText>& Texts, int32_t Dpi)
{
    return EncodeImage({Picture, nullptr}, Texts, Dpi, EncodingThreads());
}

std::vector<uint8_t> EncodePicturePngWithAlpha(const TPicture& Picture, const uint8_t* Alpha,
                                               const std::vector<TPngText>& Texts, int32_t Dpi)
{
    return EncodeImage({Picture, Alpha}, Texts, Dpi, EncodingThreads());
}
