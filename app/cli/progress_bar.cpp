/*
 * Keeps one line redrawn in place on the error stream. Look and FrameDone decide whether a redraw
 * is due, Show writes it, and ProgressLine composes the text from the counts. Whoever prints to
 * the same stream must call Clear first. Off a terminal the counts still advance, but shown stays
 * false, so Clear writes nothing either.
 */
#include "app/cli/progress_bar.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto QuietTime = std::chrono::seconds(1);
constexpr auto RedrawTime = std::chrono::milliseconds(100);
constexpr int BarWidth = 30;
constexpr int LeastBarWidth = 5; // narrower than this, a bar tells nothing

// The terminal's width in columns, or 0 when it does not say.
int TerminalColumns(std::FILE* err)
{
    winsize size{};
    if (ioctl(fileno(err), TIOCGWINSZ, &size) != 0) return 0;
    return size.ws_col;
}
constexpr uint32_t LooksPerClockReading = 64; // a cell takes a microsecond or more, reading the clock 20 ns

} // namespace

TProgressBar::TProgressBar(std::FILE* Err)
    : err(Err), terminal(isatty(fileno(Err)) == 1), start(Clock::now()), lastShown(start)
{}

void TProgressBar::Look()
{
    // The clock is read at calls 64, 128 and so on. The counter may wrap: its range is a multiple
    // of 64, so the rhythm holds.
    if (!terminal || ++looks % LooksPerClockReading != 0) return;
    const Clock::time_point now = Clock::now();
    // While no line is shown, the wait between redraws does not apply, so the first one comes as
    // soon as the quiet time is over.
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
    const double seconds = std::chrono::duration<double>(now - start).count();
    // One column short of the width: a line that fills the last column wraps on some terminals.
    const int columns = TerminalColumns(err);
    const std::string line = ProgressLine(done, planned, seconds, columns > 1 ? columns - 1 : columns, unit);
    // The carriage return goes back to the start of the line, and the escape sequence erases what
    // a longer earlier line left behind the new one.
    std::fprintf(err, "\r%s\033[K", line.c_str());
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


std::string ProgressLine(int64_t Rows, int64_t Planned, double Seconds, int Columns, const char* Unit)
{
    // More rows than planned count as all of them; otherwise filled could exceed width and the
    // count of dots below would turn negative.
    const int64_t rows = std::min(Rows, Planned);
    char counts[96];
    std::snprintf(counts, sizeof counts, " %lld of %lld %s, %.1f s", static_cast<long long>(rows),
                  static_cast<long long>(Planned), Unit, Seconds);
    const std::string lead = "velmora: drawing";
    // The 3 stands for the space and the two brackets. At 60 columns, with 16 characters of lead
    // and the 23 of " 120 of 501 rows, 2.4 s", 18 remain for the bar, of which 120 * 18 / 501 = 4
    // are filled.
    const int room = Columns > 0 ? Columns - static_cast<int>(lead.size() + std::string(counts).size()) - 3 : BarWidth;
    const int width = std::min(BarWidth, room);
    std::string line = lead;
    if (width >= LeastBarWidth) {
        const int filled = static_cast<int>(rows * width / std::max<int64_t>(Planned, 1));
        line += " [" + std::string(static_cast<std::size_t>(filled), '#') +
                std::string(static_cast<std::size_t>(width - filled), '.') + "]";
    }
    line += counts;
    if (Columns > 0 && static_cast<int>(line.size()) > Columns) line.resize(static_cast<std::size_t>(Columns));
    return line;
}
