#include "app/motion/animation_files.h"

#include <dirent.h>
#include <sys/resource.h>

#include <algorithm>
#include <memory>
#include <string_view>

namespace {

std::string CannotWrite(const std::string& path, const std::string& reason)
{
    return "cannot write '" + path + "': " + reason;
}

// A frame file open on its temporary, with the bytes that will replace it.
struct TFrameFile {
    // Held by pointer, so a TFrameFile can be moved from make to take while the open file stays
    // where it is.
    std::unique_ptr<TAtomicFile> File;
    std::string Name;
    std::vector<uint8_t> Bytes;
};

// The folder of every frame's file and their names' parts in it, when the directive is in the file's name rather
// than in a folder's.
struct TFrameFolder {
    std::string Path;
    std::string Before, After; // of the file's name
    int32_t Width = 0;
};

std::optional<TFrameFolder> FrameFolderOf(const TFrameNamePattern& pattern)
{
    if (pattern.After.find('/') != std::string::npos) return std::nullopt;
    const std::size_t slash = pattern.Before.rfind('/');
    TFrameFolder folder;
    folder.Path = slash == std::string::npos ? "." : slash == 0 ? "/" : pattern.Before.substr(0, slash);
    folder.Before = slash == std::string::npos ? pattern.Before : pattern.Before.substr(slash + 1);
    folder.After = pattern.After;
    folder.Width = pattern.Width;
    return folder;
}

// Whether Name, perhaps cut to the first Cut bytes as a temporary's name keeps it, is one of the frames' names.
bool IsFrameName(const TFrameFolder& folder, std::string_view name, std::size_t cut)
{
    const bool cutShort = name.size() >= cut;
    if (name.size() <= folder.Before.size()) return cutShort && std::string_view(folder.Before).starts_with(name);
    if (!name.starts_with(folder.Before)) return false;
    name.remove_prefix(folder.Before.size());
    const std::size_t digits = std::min(name.find_first_not_of("0123456789"), name.size());
    if (cutShort && digits == name.size()) return true;
    if (digits == 0 || digits < static_cast<std::size_t>(folder.Width)) return false;
    name.remove_prefix(digits);
    return cutShort ? std::string_view(folder.After).starts_with(name) : name == folder.After;
}

// Hidden temporaries keep the first 200 bytes of the target's name.
constexpr std::size_t KeptOfTemporaryNames = 200;

// Every frame's file may be written, checked before the first is drawn.
std::optional<TFrameFailure> UnwritableFrame(const TFrameNamePattern& pattern, int32_t first, int32_t last)
{
    for (int32_t frame = first; frame <= last; ++frame) {
        const std::string name = FrameFileName(pattern, frame);
        std::string reason;
        if (!MayWriteFile(name, reason))
            return TFrameFailure{frame, "frame " + std::to_string(frame) + ": " + CannotWrite(name, reason), {}};
    }
    return std::nullopt;
}

// While frame files are written: as many descriptors as the system lets the process open (one per frame file
// waiting for its name), and the earlier limit back afterwards.
class TDescriptorRoom {
public:
    TDescriptorRoom()
    {
        if (getrlimit(RLIMIT_NOFILE, &earlier_) != 0) return;
        rlimit raised = earlier_;
        raised.rlim_cur = std::min<rlim_t>(earlier_.rlim_max, rlim_t{1} << 20);
        raisedIt_ = raised.rlim_cur > earlier_.rlim_cur && setrlimit(RLIMIT_NOFILE, &raised) == 0;
        rlimit now{};
        if (getrlimit(RLIMIT_NOFILE, &now) == 0) limit_ = now.rlim_cur == RLIM_INFINITY ? 1 << 20 : now.rlim_cur;
    }
    TDescriptorRoom(const TDescriptorRoom&) = delete;
    TDescriptorRoom& operator=(const TDescriptorRoom&) = delete;
    ~TDescriptorRoom()
    {
        if (raisedIt_) setrlimit(RLIMIT_NOFILE, &earlier_);
    }

    // The descriptors free now, less a reserve for everything else the program opens meanwhile.
    int64_t Free() const
    {
        constexpr int64_t Reserve = 48;
        int64_t open = 0;
        if (DIR* entries = opendir("/proc/self/fd")) {
            while (readdir(entries)) ++open;
            closedir(entries);
        }
        return std::max<int64_t>(static_cast<int64_t>(limit_) - open - Reserve, 0);
    }

private:
    rlimit earlier_{};
    bool raisedIt_ = false;
    rlim_t limit_ = 1024;
};

// A frame in flight holds its folder and its new file open; one waiting for its name, the same at most.
constexpr int64_t DescriptorsOfAFrame = 2;

} // namespace

std::optional<TFrameFailure> WriteWebPAnimation(TAtomicFile& File, const TWebPAnimationJob& Job, const TDrawFrame& Draw,
                                                const TFrameDone& Done, const TWritingLook& Look)
{
    struct TEncodedFrame {
        int32_t Width = 0, Height = 0;
        std::vector<uint8_t> Bytes;
    };
    const std::function<TMadeFrame<TEncodedFrame>(int32_t)> make = [&](int32_t frame) -> TMadeFrame<TEncodedFrame> {
        TMadeFrame<TPicture> drawn = Draw(frame);
        if (std::string* error = std::get_if<std::string>(&drawn)) return std::move(*error);
        TEncodedFrame encoded;
        const TPicture picture = std::move(std::get<TPicture>(drawn));
        encoded.Width = picture.Width;
        encoded.Height = picture.Height;
        if (auto error = EncodeWebPFrame(picture, Job.Encoding, encoded.Bytes, Look)) return std::move(*error);
        return encoded;
    };
    std::unique_ptr<TAnimatedWebPJoiner> joiner;
    const std::function<std::optional<std::string>(int32_t, TEncodedFrame&&)> take =
        [&](int32_t frame, TEncodedFrame&& encoded) -> std::optional<std::string> {
        if (!joiner)
            joiner = std::make_unique<TAnimatedWebPJoiner>(encoded.Width, encoded.Height, Job.FrameMilliseconds);
        if (auto error = joiner->Add(encoded.Bytes)) return "frame " + std::to_string(frame) + ": " + *error;
        if (Done) Done(frame);
        return std::nullopt;
    };

    std::optional<TFrameFailure> failure = RunOrderedFrames<TEncodedFrame>(Job.First, Job.Last, Job.Jobs, make, take);
    // The frames before a failing one, when they are to be kept and there are any.
    const bool writes = !failure || (Job.KeepPartial && failure->Frame >= 0 && joiner && joiner->FrameCount() > 0);
    // A whole run looks once more before the frames are joined, which takes a while for large ones, and while the
    // file is written; the part a failing frame (a signal, say) leaves to be kept is written regardless.
    const TWritingLook look = failure ? TWritingLook{} : Look;
    if (writes && look) look();
    std::optional<TFrameFailure> writing;
    std::vector<uint8_t> bytes;
    std::string reason;
    if (writes && !joiner) writing = TFrameFailure{-1, "WebP mux: an animation without frames", {}};
    if (writes && !writing)
        if (auto error = joiner->Finish(Job.Recipe, bytes)) writing = TFrameFailure{-1, std::move(*error), {}};
    joiner.reset();
    if (writes && !writing && !File.Commit(bytes, reason, look)) writing = TFrameFailure{-1, std::move(reason), {}};
    if (!writes || writing) File.Abandon();
    return failure ? failure : writing;
}

std::optional<TFrameFailure> WriteFrameFiles(const TFrameNamePattern& Pattern, int32_t First, int32_t Last,
                                             int32_t Jobs, bool KeepPartial, const TMakeFrameBytes& Make,
                                             const TFrameDone& Done, const TWritingLook& Look)
{
    if (std::optional<TFrameFailure> unwritable = UnwritableFrame(Pattern, First, Last)) return unwritable;
    if (const std::optional<TFrameFolder> folder = FrameFolderOf(Pattern))
        RemoveLeftoversOfDeadRuns(folder->Path, [&folder](std::string_view name) {
            return IsFrameName(*folder, name, KeptOfTemporaryNames);
        });
    const TDescriptorRoom room;
    // Half the room for the frames in flight, the rest for those waiting for their names.
    const int64_t free = room.Free();
    const int32_t jobs =
        static_cast<int32_t>(std::clamp<int64_t>(free / 2 / DescriptorsOfAFrame, 1, std::max(Jobs, 1)));
    int64_t waitingRoom = free - int64_t{jobs} * DescriptorsOfAFrame;
    std::vector<TStagedFile> staged;
    const std::function<TMadeFrame<TFrameFile>(int32_t)> make = [&](int32_t frame) -> TMadeFrame<TFrameFile> {
        TFrameFile file{std::make_unique<TAtomicFile>(), FrameFileName(Pattern, frame), {}};
        std::string reason;
        if (!file.File->Open(file.Name, reason)) return CannotWrite(file.Name, reason);
        TMadeFrame<std::vector<uint8_t>> made = Make(frame);
        if (std::string* error = std::get_if<std::string>(&made)) return std::move(*error);
        file.Bytes = std::move(std::get<std::vector<uint8_t>>(made));
        return file;
    };
    const std::function<std::optional<std::string>(int32_t, TFrameFile&&)> take =
        [&](int32_t frame, TFrameFile&& file) -> std::optional<std::string> {
        std::string reason;
        if (KeepPartial) {
            if (!file.File->Commit(file.Bytes, reason, Look)) return CannotWrite(file.Name, reason);
        } else {
            TStagedFile stage;
            if (!file.File->Stage(file.Bytes, stage, reason, Look)) return CannotWrite(file.Name, reason);
            // Short of descriptors, a frame waits under a hidden name, and then without its folder open.
            if (stage.Descriptors() > waitingRoom && !stage.Hide(reason)) return CannotWrite(file.Name, reason);
            if (stage.Descriptors() > waitingRoom) stage.LetGoOfFolder();
            waitingRoom -= stage.Descriptors();
            staged.push_back(std::move(stage));
        }
        if (Done) Done(frame);
        return std::nullopt;
    };
    // Staged files that do not take their names are removed as they go.
    std::optional<TFrameFailure> failure = RunOrderedFrames<TFrameFile>(First, Last, jobs, make, take);
    // Every frame is drawn and written: the last look, then the files take their names in order.
    if (!failure && Look) Look();
    for (std::size_t placed = 0; !failure && placed < staged.size(); ++placed) {
        std::string reason;
        if (!staged[placed].PutInPlace(reason))
            failure = TFrameFailure{First + static_cast<int32_t>(placed),
                                    CannotWrite(FrameFileName(Pattern, First + static_cast<int32_t>(placed)), reason),
                                    {}};
    }
    return failure;
}
