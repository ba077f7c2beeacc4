#include "app/data/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <string_view>
#include <vector>

#include "app/data/height_map_png.h"
#include "app/data/text_grid.h"
#include "base/helper_thread.h"

namespace {

// A line of the widest grid at 64 bytes a number is far shorter; a file without line ends is not a grid.
constexpr std::size_t MaxLineBytes = MaxDataSide * 64;
// The bytes read at once: a line too long is found within a block, and the lines of a block are read side by side.
constexpr std::size_t BlockBytes = 2 * MaxLineBytes;

struct TOpenFile {
    int Descriptor = -1;
    bool Owned = false;
    ~TOpenFile()
    {
        if (Owned) ::close(Descriptor);
    }
};

std::string ErrnoText(int Error) { return std::strerror(Error); }

// Opening does not wait on a pipe without a writer: the kind is known before anything is read.
std::optional<std::string> OpenData(const std::string& Path, TOpenFile& File, std::size_t& Size)
{
    Size = 0;
    if (Path == "-") {
        File.Descriptor = STDIN_FILENO;
        return std::nullopt;
    }
    File.Descriptor = ::open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (File.Descriptor < 0) return "cannot open " + Path + ": " + ErrnoText(errno);
    File.Owned = true;
    struct stat status {};
    if (::fstat(File.Descriptor, &status) != 0) return "cannot read " + Path + ": " + ErrnoText(errno);
    if (!S_ISREG(status.st_mode)) return Path + ": not a regular file (a pipe is read as '-')";
    const int flags = ::fcntl(File.Descriptor, F_GETFL);
    if (flags >= 0) ::fcntl(File.Descriptor, F_SETFL, flags & ~O_NONBLOCK);
    Size = static_cast<std::size_t>(status.st_size);
    return std::nullopt;
}

// Up to Count bytes, fewer only at the end of the file; -1 with errno on an error.
ssize_t ReadSome(int Descriptor, uint8_t* Out, std::size_t Count)
{
    std::size_t done = 0;
    while (done < Count) {
        const ssize_t got = ::read(Descriptor, Out + done, Count - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

struct TTextFeed {
    TTextGridReader Reader;
    TDataProblem Problem;
    std::vector<TTextGridPart> Parts; // the parts of a block, their memory kept from block to block
};

bool FeedLine(TTextFeed& Feed, std::string_view Line)
{
    if (Line.size() > MaxLineBytes) {
        Feed.Problem = {Feed.Reader.Line + 1, 0, "a line longer than " + std::to_string(MaxLineBytes) + " bytes"};
        return false;
    }
    return ReadTextGridLine(Feed.Reader, Line, Feed.Problem);
}

// Whole lines, each ended by '\n', one by one, as far as Stop (the end when null).
bool FeedLines(TTextFeed& Feed, std::string_view& Lines, bool (*Stop)(const TTextGridReader&) = nullptr)
{
    while (!Lines.empty() && !(Stop && Stop(Feed.Reader))) {
        const std::size_t end = std::min(Lines.find('\n'), Lines.size());
        if (!FeedLine(Feed, Lines.substr(0, end))) return false;
        Lines.remove_prefix(std::min(end + 1, Lines.size()));
    }
    return true;
}

// Whole lines cut into parts at line ends, about as long as one another.
std::vector<std::string_view> PartsOf(std::string_view Lines, std::size_t Count)
{
    std::vector<std::string_view> parts;
    while (!Lines.empty()) {
        const std::size_t left = Count - parts.size();
        std::size_t end = left <= 1 ? Lines.size() - 1 : Lines.find('\n', Lines.size() / left);
        if (end == std::string_view::npos) end = Lines.size() - 1;
        parts.push_back(Lines.substr(0, end + 1));
        Lines.remove_prefix(end + 1);
    }
    return parts;
}

// Whole lines read in parts side by side on Helpers threads and the caller's, Alongside (when given) on one of
// them meanwhile; the parts joined in order, one that cannot simply join read again line by line, which finds the
// first problem where reading the lines one by one would.
bool FeedLinesInParts(TTextFeed& Feed, std::string_view Lines, int Helpers, const std::function<void()>& Alongside)
{
    const std::vector<std::string_view> texts = PartsOf(Lines, 2 * static_cast<std::size_t>(Helpers + 1));
    std::vector<TTextGridPart>& parts = Feed.Parts;
    parts.resize(texts.size());
    const std::size_t tasks = parts.size() + 1; // task 0 is Alongside
    std::atomic<std::size_t> next{0};
    std::vector<std::exception_ptr> faults(tasks);
    RunOnThreads(Helpers, [&] {
        for (std::size_t task = next++; task < tasks; task = next++) {
            try {
                if (task == 0) {
                    if (Alongside) Alongside();
                } else {
                    ReadTextGridPart(Feed.Reader, texts[task - 1], MaxLineBytes, parts[task - 1]);
                }
            } catch (...) {
                faults[task] = std::current_exception();
            }
        }
    });
    for (const std::exception_ptr& fault : faults)
        if (fault) std::rethrow_exception(fault);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (JoinTextGridPart(Feed.Reader, parts[i])) continue;
        std::string_view lines = texts[i];
        if (!FeedLines(Feed, lines)) return false;
    }
    return true;
}

// Lines shorter than this are read one by one: threads would cost more than they save.
constexpr std::size_t BytesWorthParts = std::size_t{256} << 10;

// Whole lines of the text, Bytes (the bytes just read) given to Options.Bytes on the way.
bool FeedBlock(TTextFeed& Feed, std::string_view Lines, std::span<const uint8_t> Bytes, const TDataReadOptions& Options)
{
    const auto given = [&Options, Bytes] {
        if (Options.Bytes && !Bytes.empty()) Options.Bytes(Bytes);
    };
    if (!FeedLines(Feed, Lines, ReadsInParts)) return false;
    const int helpers = Lines.size() >= BytesWorthParts ? HelpersThatMayPay(3) : 0;
    if (helpers == 0) {
        given();
        return FeedLines(Feed, Lines);
    }
    return FeedLinesInParts(Feed, Lines, helpers, given);
}

std::string_view TextOf(std::span<const uint8_t> Bytes)
{
    return {reinterpret_cast<const char*>(Bytes.data()), Bytes.size()};
}

} // namespace

std::string DataFileName(const std::string& Path) { return Path == "-" ? "standard input" : Path; }

std::optional<TDataProblem> ReadDataBytes(std::span<const uint8_t> Bytes, double HeightMapScale, TDataGrid& Grid)
{
    if (LooksLikePng(Bytes)) return ReadHeightMapPng(Bytes, HeightMapScale, Grid);
    return ReadTextGrid(TextOf(Bytes), Grid);
}

std::optional<std::string> ReadDataFile(const std::string& Path, const TDataReadOptions& Options, TDataGrid& Grid)
{
    const std::string name = DataFileName(Path);
    TOpenFile file;
    std::size_t size = 0;
    if (const auto problem = OpenData(Path, file, size)) return problem;
    // A block holds the start of a line whose end is yet to come, then the bytes read after it.
    std::vector<uint8_t> block(BlockBytes);
    std::size_t carried = 0;
    std::vector<uint8_t> whole; // a PNG is decoded from memory
    TTextFeed feed;
    feed.Reader.SizeHint = size;
    bool first = true, png = false;
    for (;;) {
        const std::size_t wanted = block.size() - carried;
        const ssize_t got = ReadSome(file.Descriptor, block.data() + carried, wanted);
        if (got < 0) return "cannot read " + name + ": " + ErrnoText(errno);
        const std::span<const uint8_t> bytes(block.data() + carried, static_cast<std::size_t>(got));
        const bool atEnd = static_cast<std::size_t>(got) < wanted;
        if (first) png = LooksLikePng(bytes);
        first = false;
        if (png) {
            if (Options.Bytes && got > 0) Options.Bytes(bytes);
            whole.insert(whole.end(), bytes.begin(), bytes.end());
            if (atEnd) break;
            continue;
        }
        const std::string_view text = TextOf({block.data(), carried + bytes.size()});
        const std::size_t lastEnd = text.rfind('\n');
        const std::size_t complete = lastEnd == std::string_view::npos ? 0 : lastEnd + 1;
        if (!FeedBlock(feed, text.substr(0, complete), bytes, Options)) return DataProblemText(name, feed.Problem);
        const std::string_view tail = text.substr(complete);
        if (tail.size() > MaxLineBytes && !FeedLine(feed, tail)) return DataProblemText(name, feed.Problem);
        std::memmove(block.data(), tail.data(), tail.size());
        carried = tail.size();
        if (atEnd) break;
    }
    TDataGrid grid;
    if (png) {
        if (const auto problem = ReadHeightMapPng(whole, Options.HeightMapScale, grid))
            return DataProblemText(name, *problem);
    } else {
        if (carried > 0 && !FeedLine(feed, TextOf({block.data(), carried}))) return DataProblemText(name, feed.Problem);
        if (!FinishTextGrid(feed.Reader, grid, feed.Problem)) return DataProblemText(name, feed.Problem);
    }
    Grid = std::move(grid);
    return std::nullopt;
}
