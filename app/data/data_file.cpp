#include "app/data/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "app/data/height_map_png.h"
#include "app/data/text_grid.h"

namespace {

constexpr std::size_t ChunkBytes = std::size_t{1} << 20;
// A line of the widest grid at 64 bytes a number is far shorter; a file without line ends is not a grid.
constexpr std::size_t MaxLineBytes = MaxDataSide * 64;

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
    std::string Pending; // the start of a line whose end is in a later chunk
    TDataProblem Problem;
};

bool FeedLine(TTextFeed& Feed, std::string_view Line)
{
    if (Line.size() > MaxLineBytes) {
        Feed.Problem = {Feed.Reader.Line + 1, 0, "a line longer than " + std::to_string(MaxLineBytes) + " bytes"};
        return false;
    }
    return ReadTextGridLine(Feed.Reader, Line, Feed.Problem);
}

bool FeedChunk(TTextFeed& Feed, std::string_view Chunk)
{
    while (!Chunk.empty()) {
        const std::size_t end = Chunk.find('\n');
        if (end == std::string_view::npos) {
            Feed.Pending.append(Chunk);
            if (Feed.Pending.size() > MaxLineBytes) return FeedLine(Feed, Feed.Pending);
            return true;
        }
        if (Feed.Pending.empty()) {
            if (!FeedLine(Feed, Chunk.substr(0, end))) return false;
        } else {
            Feed.Pending.append(Chunk.substr(0, end));
            if (!FeedLine(Feed, Feed.Pending)) return false;
            Feed.Pending.clear();
        }
        Chunk.remove_prefix(end + 1);
    }
    return true;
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
    std::vector<uint8_t> chunk(ChunkBytes);
    std::vector<uint8_t> whole; // a PNG is decoded from memory
    TTextFeed feed;
    feed.Reader.SizeHint = size;
    bool first = true, png = false;
    for (;;) {
        const ssize_t got = ReadSome(file.Descriptor, chunk.data(), chunk.size());
        if (got < 0) return "cannot read " + name + ": " + ErrnoText(errno);
        const std::span<const uint8_t> bytes(chunk.data(), static_cast<std::size_t>(got));
        if (Options.Bytes && got > 0) Options.Bytes(bytes);
        if (first) png = LooksLikePng(bytes);
        first = false;
        if (png) whole.insert(whole.end(), bytes.begin(), bytes.end());
        else if (!FeedChunk(feed, TextOf(bytes))) return DataProblemText(name, feed.Problem);
        if (static_cast<std::size_t>(got) < chunk.size()) break;
    }
    TDataGrid grid;
    if (png) {
        if (const auto problem = ReadHeightMapPng(whole, Options.HeightMapScale, grid))
            return DataProblemText(name, *problem);
    } else {
        if (!feed.Pending.empty() && !FeedLine(feed, feed.Pending)) return DataProblemText(name, feed.Problem);
        if (!FinishTextGrid(feed.Reader, grid, feed.Problem)) return DataProblemText(name, feed.Problem);
    }
    Grid = std::move(grid);
    return std::nullopt;
}
