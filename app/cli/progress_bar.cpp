#include "app/cli/progress_bar.h"

#include <unistd.h>

#include <algorithm>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto QuietTime = std::chrono::seconds(1);
constexpr auto RedrawTime = std::chrono::milliseconds(100);
constexpr int BarWidth = 30;
constexpr uint32_t LooksPerClockReading = 64; // a cell takes a microsecond or more, reading the clock 20 ns

} // namespace

TProgressBar::TProgressBar(std::FILE* Err)
    : err(Err), terminal(isatty(fileno(Err)) == 1), start(Clock::now()), lastShown(start)
{}

void TProgressBar::Look()
{
    if (!terminal || ++looks % LooksPerClockReading != 0) return;
    const Clock::time_point now = Clock::now();
    if (now - start < QuietTime || (shown && now - lastShown < RedrawTime)) return;
    Show(now);
}

void TProgressBar::FrameDone()
{
    ++done;
    if (!terminal) return;
    const Clock::time_point now = Clock::now();
    if (now - start < QuietTime || (shown && now - lastShown < RedrawTime)) return;
    Show(now);
}

void TProgressBar::Show(Clock::time_point now)
{
    const int64_t rows = std::min(done, planned);
    const int filled = static_cast<int>(rows * BarWidth / std::max<int64_t>(planned, 1));
    const std::string bar = std::string(static_cast<std::size_t>(filled), '#') +
                            std::string(static_cast<std::size_t>(BarWidth - filled), '.');
    const double seconds = std::chrono::duration<double>(now - start).count();
    std::fprintf(err, "\rvelmora: drawing [%s] %lld of %lld %s, %.1f s\033[K", bar.c_str(),
                 static_cast<long long>(rows), static_cast<long long>(planned), unit, seconds);
    std::fflush(err);
    shown = true;
    lastShown = now;
}

void TProgressBar::Clear()
{
    if (!shown) return;
    std::fputs("\r\033[K", err);
    std::fflush(err);
    shown = false;
}

int64_t PlannedRows(double BoundY1, double BoundY2, int32_t SegmY)
{
    return BoundY2 > BoundY1 && SegmY > 0 ? int64_t{SegmY} + 1 : 1;
}
