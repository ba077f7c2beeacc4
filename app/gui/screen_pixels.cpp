#include "app/gui/screen_pixels.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

#include "base/helper_thread.h"

namespace {

// Pixels from which the copy is shared out between threads, and the pixels a thread takes at a time.
constexpr int64_t PixelsWorthHelpers = int64_t{2} << 20;
constexpr int64_t PixelsAtATime = int64_t{256} << 10;
// Four threads copy as fast as more do (a 3840 x 2160 picture in about 1.3 ms); each thread more only costs its
// start and its end, which makes the system stop every CPU the process runs on.
constexpr int32_t MostHelpers = 3;

// Blue, green and red, then a byte that is not this pixel's: read as one little-endian word, the three are
// already where the screen's pixel wants them.
uint32_t ScreenPixelOfFour(const uchar* bgr)
{
    uint32_t word;
    std::memcpy(&word, bgr, sizeof word);
    return (word & 0x00ffffffu) | 0xff000000u;
}

uint32_t ScreenPixelOfThree(const uchar* bgr)
{
    return 0xff000000u | static_cast<uint32_t>(bgr[2]) << 16 | static_cast<uint32_t>(bgr[1]) << 8 | bgr[0];
}

void CopyRow(const uchar* bgr, int32_t count, uint32_t* screen)
{
    // The last pixel of a row may end its bytes: it is read as its three.
    const int32_t four = count - 1;
    for (int32_t x = 0; x < four; ++x) screen[x] = ScreenPixelOfFour(bgr + 3 * static_cast<std::ptrdiff_t>(x));
    if (count > 0) screen[four] = ScreenPixelOfThree(bgr + 3 * static_cast<std::ptrdiff_t>(four));
}

} // namespace

void CopyForScreen(const QImage& Picture, QImage& Screen)
{
    if (Screen.size() != Picture.size() || Screen.format() != QImage::Format_RGB32)
        Screen = QImage(Picture.size(), QImage::Format_RGB32);
    Screen.setDevicePixelRatio(Picture.devicePixelRatio());
    if (Picture.isNull() || Screen.isNull()) return;
    // Both are read and written through their bits: the picture's without a copy, the screen's detached once.
    const uchar* from = Picture.constBits();
    uchar* to = Screen.bits();
    const qsizetype fromStride = Picture.bytesPerLine(), toStride = Screen.bytesPerLine();
    const int32_t width = Picture.width(), height = Picture.height();
    const int32_t rowsAtATime = static_cast<int32_t>(std::max<int64_t>(1, PixelsAtATime / width));
    const int32_t runs = (height + rowsAtATime - 1) / rowsAtATime;
    std::atomic<int32_t> nextRun{0};
    const bool shared = static_cast<int64_t>(width) * height >= PixelsWorthHelpers;
    RunOnThreads(shared ? HelpersThatMayPay(std::min(runs - 1, MostHelpers)) : 0, [&]() noexcept {
        for (int32_t run; (run = nextRun.fetch_add(1)) < runs;) {
            const int32_t end = std::min(height, (run + 1) * rowsAtATime);
            for (int32_t y = run * rowsAtATime; y < end; ++y)
                CopyRow(from + y * fromStride, width, reinterpret_cast<uint32_t*>(to + y * toStride));
        }
    });
}
