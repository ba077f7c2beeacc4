#include "app/motion/animation_files.h"

#include <memory>

namespace {

std::string CannotWrite(const std::string& path, const std::string& reason)
{
    return "cannot write '" + path + "': " + reason;
}

// A frame file open on its temporary, with the bytes that will replace it.
struct TFrameFile {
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
        if (!joiner)
            joiner = std::make_unique<TAnimatedWebPJoiner>(encoded.Width, encoded.Height, Job.FrameMilliseconds);
        if (auto error = joiner->Add(encoded.Bytes)) return "frame " + std::to_string(frame) + ": " + *error;
        if (Done) Done(frame);
        return std::nullopt;
    };

    std::optional<TFrameFailure> failure = RunOrderedFrames<TEncodedFrame>(Job.First, Job.Last, Job.Jobs, make, take);
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!failure && !joiner) failure = TFrameFailure{-1, "WebP mux: an animation without frames", {}};
    if (!failure)
        if (auto error = joiner->Finish(Job.Recipe, bytes)) failure = TFrameFailure{-1, std::move(*error), {}};
    joiner.reset();
    if (!failure && !File.Commit(bytes, reason))
        failure = TFrameFailure{-1, std::move(reason), {}};
    if (failure) File.Abandon();
    return failure;
}

std::optional<TFrameFailure> WriteFrameFiles(const TFrameNamePattern& Pattern, int32_t First, int32_t Last,
                                             int32_t Jobs, const TMakeFrameBytes& Make, const TFrameDone& Done)
{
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
        if (!file.File->Commit(file.Bytes, reason)) return CannotWrite(file.Name, reason);
        if (Done) Done(frame);
        return std::nullopt;
    };
    return RunOrderedFrames<TFrameFile>(First, Last, Jobs, make, take);
}
