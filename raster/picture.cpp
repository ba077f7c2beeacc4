// The picture buffer.

#include "raster/picture.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

#include "base/helper_thread.h"

namespace {

// Rows start on 4-byte boundaries, as a 24-bit device-independent bitmap lays them out.
std::ptrdiff_t RowStride(int32_t width)
{
    const std::ptrdiff_t packed = 3 * static_cast<std::ptrdiff_t>(width);
    return (packed + 3) & ~static_cast<std::ptrdiff_t>(3);
}

// Bytes of a picture from which its filling is shared out between threads, and the rows a thread takes at a time.
constexpr std::size_t BytesWorthHelpers = std::size_t{16} << 20;
constexpr std::size_t BytesAtATime = std::size_t{2} << 20;

// Runs Fill(First, End) over runs of the picture's rows, on as many threads as find a CPU when the picture is large,
// each taking the next run left.
template <typename TFill>
void FillInRuns(const TPicture& picture, const TFill& fill)
{
    const std::size_t bytes = static_cast<std::size_t>(picture.Stride) * static_cast<std::size_t>(picture.Height);
    const auto rowsAtATime = static_cast<int32_t>(std::max<std::ptrdiff_t>(
        1, static_cast<std::ptrdiff_t>(BytesAtATime) / std::max<std::ptrdiff_t>(1, picture.Stride)));
    const int32_t runs = (picture.Height + rowsAtATime - 1) / rowsAtATime;
    const int helpers = bytes >= BytesWorthHelpers ? HelpersThatMayPay(runs - 1) : 0;
    std::atomic<int32_t> nextRun{0};
    RunOnThreads(helpers, [&]() noexcept {
        for (int32_t run; (run = nextRun.fetch_add(1)) < runs;)
            fill(run * rowsAtATime, std::min(picture.Height, (run + 1) * rowsAtATime));
    });
}

} // namespace

void PreparePicture(TPicture& Picture, int32_t W, int32_t H)
{
    // The picture is sized once at start-up and never moves afterwards; a new picture starts white.
    Picture.Width = W;
    Picture.Height = H;
    Picture.Stride = RowStride(W);
    const std::size_t size = static_cast<std::size_t>(Picture.Stride) * static_cast<std::size_t>(H);
    if (size > Picture.Bytes.capacity()) TPictureBytes().swap(Picture.Bytes); // the old bytes go first
    Picture.Bytes.clear();
    Picture.Bytes.resize(size); // untouched
    if (size == 0) return;
    FillInRuns(Picture, [&Picture](int32_t first, int32_t end) {
        std::memset(Picture.Row(first), 255,
                    static_cast<std::size_t>(Picture.Stride) * static_cast<std::size_t>(end - first));
    });
}

void ClearPicture(TPicture& Picture, uint8_t Red, uint8_t Green, uint8_t Blue)
{
    if (Picture.Height <= 0) return;
    uint8_t* first = Picture.Row(0);
    for (int32_t x = 0; x < Picture.Width; ++x) {
        first[3 * x] = Blue;
        first[3 * x + 1] = Green;
        first[3 * x + 2] = Red;
    }
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(Picture.Width);
    FillInRuns(Picture, [&Picture, first, rowBytes](int32_t firstRow, int32_t end) {
        for (int32_t y = std::max(firstRow, 1); y < end; ++y) std::memcpy(Picture.Row(y), first, rowBytes);
    });
}
