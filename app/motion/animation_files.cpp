/*
 * Runs the frames through RunOrderedFrames in two steps, a make step that produces a frame's bytes
 * and a take step that receives them in frame order. For a WebP, take joins the frames in memory
 * and the file is committed once at the end. For separate files, take either commits each at once
 * or stages it until all frames have succeeded. An error is a string inside the steps and a
 * TFrameFailure outside them, with frame -1 when the file as a whole is at fault.
 */
#include "app/motion/animation_files.h"

#include <memory>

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

} // namespace

std::optional<TFrameFailure> WriteWebPAnimation(TAtomicFile& File, const TWebPAnimationJob& Job,
                                                const TDrawFrame& Draw, const TFrameDone& Done)
{
    struct TEncodedFrame {
        int32_t Width = 0, Height = 0;
        std::vector<uint8_t> Bytes;
    };
    // Encoding belongs to make, so it runs side by side with other frames; only the joining has to
    // wait for its turn.
    const std::function<TMadeFrame<TEncodedFrame>(int32_t)> make = [&](int32_t frame) -> TMadeFrame<TEncodedFrame> {
        TMadeFrame<TPicture> drawn = Draw(frame);
        if (std::string* error = std::get_if<std::string>(&drawn)) return std::move(*error);
        TEncodedFrame encoded;
        const TPicture picture = std::move(std::get<TPicture>(drawn));
        encoded.Width = picture.Width;
        encoded.Height = picture.Height;
        if (auto error = EncodeWebPFrame(picture, Job.Encoding, encoded.Bytes)) return std::move(*error);
        return encoded;
    };
    std::unique_ptr<TAnimatedWebPJoiner> joiner;
    const std::function<std::optional<std::string>(int32_t, TEncodedFrame&&)> take =
        [&](int32_t frame, TEncodedFrame&& encoded) -> std::optional<std::string> {
        // The canvas takes its size from the first frame taken, as no size is known before a frame
        // is drawn.
        if (!joiner)
            joiner = std::make_unique<TAnimatedWebPJoiner>(encoded.Width, encoded.Height, Job.FrameMilliseconds);
        if (auto error = joiner->Add(encoded.Bytes)) return "frame " + std::to_string(frame) + ": " + *error;
        if (Done) Done(frame);
        return std::nullopt;
    };

    std::optional<TFrameFailure> failure = RunOrderedFrames<TEncodedFrame>(Job.First, Job.Last, Job.Jobs, make, take);
    // The frames before a failing one, when they are to be kept and there are any.
    const bool writes = !failure || (Job.KeepPartial && failure->Frame >= 0 && joiner && joiner->FrameCount() > 0);
    std::optional<TFrameFailure> writing;
    std::vector<uint8_t> bytes;
    std::string reason;
    // Without a failure, the joiner is missing only if no frame was taken, as when First is above
    // Last.
    if (writes && !joiner) writing = TFrameFailure{-1, "WebP mux: an animation without frames", {}};
    if (writes && !writing)
        if (auto error = joiner->Finish(Job.Recipe, bytes)) writing = TFrameFailure{-1, std::move(*error), {}};
    // The finished file is in bytes by now, so the joiner's memory can go before the write.
    joiner.reset();
    if (writes && !writing && !File.Commit(bytes, reason)) writing = TFrameFailure{-1, std::move(reason), {}};
    if (!writes || writing) File.Abandon();
    // A frame's failure is reported ahead of one met while writing the frames kept before it.
    return failure ? failure : writing;
}

std::optional<TFrameFailure> WriteFrameFiles(const TFrameNamePattern& Pattern, int32_t First, int32_t Last,
                                             int32_t Jobs, bool KeepPartial, const TMakeFrameBytes& Make,
                                             const TFrameDone& Done)
{
    std::vector<TStagedFile> staged;
    const std::function<TMadeFrame<TFrameFile>(int32_t)> make = [&](int32_t frame) -> TMadeFrame<TFrameFile> {
        TFrameFile file{std::make_unique<TAtomicFile>(), FrameFileName(Pattern, frame), {}};
        std::string reason;
        // Opened before the frame is made, so a name that cannot be written fails without the cost
        // of drawing.
        if (!file.File->Open(file.Name, reason)) return CannotWrite(file.Name, reason);
        TMadeFrame<std::vector<uint8_t>> made = Make(frame);
        if (std::string* error = std::get_if<std::string>(&made)) return std::move(*error);
        file.Bytes = std::move(std::get<std::vector<uint8_t>>(made));
        return file;
    };
    const std::function<std::optional<std::string>(int32_t, TFrameFile&&)> take =
        [&](int32_t frame, TFrameFile&& file) -> std::optional<std::string> {
        std::string reason;
        // Frames to be kept take their names at once, and staged stays empty. Otherwise each waits
        // in staged, where entry i is frame First + i.
        if (KeepPartial) {
            if (!file.File->Commit(file.Bytes, reason)) return CannotWrite(file.Name, reason);
        } else {
            TStagedFile stage;
            if (!file.File->Stage(file.Bytes, stage, reason)) return CannotWrite(file.Name, reason);
            staged.push_back(std::move(stage));
        }
        if (Done) Done(frame);
        return std::nullopt;
    };
    std::optional<TFrameFailure> failure;
    try {
        failure = RunOrderedFrames<TFrameFile>(First, Last, Jobs, make, take);
    } catch (...) {
        // Done may throw to cancel the run; the staged files must not outlast it.
        for (const TStagedFile& stage : staged) RemoveStaged(stage);
        throw;
    }
    // Every frame is drawn and written: the files take their names in order.
    std::size_t placed = 0;
    // After a failed frame nothing is placed, and the loop below removes all that is staged. If
    // placing itself fails, placed gives the frame: with First 5 and two files placed, it is frame
    // 7, and removal starts with that file.
    while (!failure && placed < staged.size()) {
        std::string reason;
        if (PutStagedInPlace(staged[placed], reason)) ++placed;
        else failure = TFrameFailure{First + static_cast<int32_t>(placed), CannotWrite(staged[placed].Target, reason), {}};
    }
    for (std::size_t i = placed; i < staged.size(); ++i) RemoveStaged(staged[i]);
    return failure;
}
