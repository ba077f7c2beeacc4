/*
 * Joins the frame PNGs of one animation into a single WebP. RunAssembleCommand has ReadOptions
 * fill a TAssembly from the arguments, lets CheckFrames read the recipe in each frame file, and
 * then opens OUT and hands WriteWebPAnimation a callback that loads a picture by its frame number.
 * The order counts: a wrong command line or a wrong set of frames ends the command before OUT is
 * opened. The recipe text that CheckFrames compares the files by is also the one the WebP carries.
 */
#include "app/cli/assemble_command.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/cli/command_options.h"
#include "app/cli/exit_status.h"
#include "app/cli/usage_error.h"
#include "app/image_io/read_picture_png.h"
#include "app/motion/animation_files.h"
#include "app/motion/frames_in_flight.h"
#include "app/panel/picture_recipe.h"
#include "base/helper_thread.h"
#include "base/shown_text.h"
#include "base/usable_memory.h"

namespace {

// The place of a path in Frames is the frame number its file must hold, so the list keeps the
// order of the arguments.
struct TAssembly {
    std::string OutPath;
    std::vector<std::string> Frames;
    TMotionOptions Encoding; // --fps, --quality, --lossless and --jobs, as a single run takes them
};

std::optional<std::string> ReadOptions(int argc, char** argv, TAssembly& assembly)
{
    // OUT has a fixed place: in "--assemble --fps 10 a.webp" the third argument is an option, and
    // the command is refused instead of writing to a file named --fps.
    if (argc < 3 || std::string_view(argv[2]).substr(0, 2) == "--") return std::string("--assemble needs OUT.webp");
    assembly.OutPath = argv[2];
    if (!NamesWebP(assembly.OutPath))
        return "OUT '" + assembly.OutPath + "' of --assemble must end in .webp";
    TOptionValues values;
    for (int i = 3; i < argc; ++i) {
        // Options and frame files may be mixed. Two dashes make an option, so a file named -a.png
        // still counts as a frame.
        if (std::string_view(argv[i]).substr(0, 2) != "--") {
            assembly.Frames.emplace_back(argv[i]);
            continue;
        }
        TGivenRow given;
        // A value in the next argument moves i onto it, and the loop's ++i then steps past: after
        // "--fps 10 a.png" the next round reads a.png, not 10.
        if (auto problem = ReadGivenOption(argc, argv, i, "--assemble", ForAssemble, given)) return problem;
        if (auto problem = ReadOptionValue(*given.Row, given.Value, values)) return problem;
    }
    const TMotionOptions& motion = assembly.Encoding = values.Motion;
    // Tested after the loop, so the two options clash in whichever order they are given.
    if (motion.Quality && motion.Lossless) return std::string("--quality sets lossy frames and cannot go with --lossless");
    if (assembly.Frames.empty()) return std::string("--assemble needs the frame files after OUT");
    return std::nullopt;
}

// The recipe of the animation a frame file belongs to, with the encoding of this assembly: what its WebP carries.
TRecipe AnimationOf(TRecipe recipe, const TMotionOptions& encoding)
{
    // The frame number would make the recipe texts of frames 0 and 1 differ, and CheckFrames would
    // then refuse the second as a stranger.
    recipe.Motion.Frame = -1;
    recipe.Motion.Fps = encoding.Fps;
    recipe.Motion.Quality = encoding.Quality;
    recipe.Motion.Lossless = encoding.Lossless;
    recipe.Ended = "finished";
    return recipe;
}

// The animation's recipe, once every frame file is checked: frame k of N, in order, all of one animation.
std::optional<std::string> CheckFrames(const TAssembly& assembly, std::string& animation)
{
    const int32_t given = static_cast<int32_t>(assembly.Frames.size());
    for (int32_t k = 0; k < given; ++k) {
        const std::string& path = assembly.Frames[static_cast<std::size_t>(k)];
        std::string problem;
        const std::optional<TRecipe> recipe = ReadPictureRecipe(path, problem);
        if (!recipe) return problem;
        // Files without a place in an animation are refused first, since the tests below rely on
        // Frame and Frames.
        if (recipe->Motion.Frame < 0 || recipe->Motion.Frames == 0) return path + " is not a frame of an animation";
        if (recipe->Ended != "finished") return path + " holds a frame that did not finish (" + recipe->Ended + ")";
        const std::string text = RecipeText(AnimationOf(*recipe, assembly.Encoding));
        // Frame 0's text is the measure for the rest. It is compared before the frame number, so a
        // file of another animation is named as such and not as a misplaced frame.
        if (k == 0) animation = text;
        else if (text != animation) return path + " is a frame of another animation than " + assembly.Frames[0];
        // Catches gaps, swaps and duplicates alike: given frames 0, 2, 1, the file at k = 1 is
        // reported as frame 2; given 0, 0, the second is reported as frame 0.
        if (recipe->Motion.Frame != k)
            return path + " is frame " + std::to_string(recipe->Motion.Frame) + ", given where frame " +
                   std::to_string(k) + " belongs";
        // Catches frames missing at the end, which the order alone does not show: frames 0 to 8 of
        // 10 are in order, but 10 is not 9.
        if (recipe->Motion.Frames != given)
            return "the animation has " + std::to_string(recipe->Motion.Frames) + " frames, and " +
                   std::to_string(given) + " are given";
    }
    return std::nullopt;
}

// The width and height a PNG file's header gives, without reading the rest; empty when it has none.
std::optional<std::pair<int64_t, int64_t>> PngSizeOf(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rbe");
    if (!file) return std::nullopt;
    // A PNG starts with 8 bytes of signature, then the length and type of the IHDR chunk, 4 bytes
    // each; the width follows at byte 16 and the height at byte 20, so 24 bytes are enough.
    uint8_t header[24];
    const bool read = std::fread(header, 1, sizeof header, file) == sizeof header;
    std::fclose(file);
    if (!read) return std::nullopt;
    // The numbers are big-endian: 0, 0, 1, 244 is 256 + 244 = 500. Each byte is widened to 64 bits
    // before the shift, as a first byte of 128 or more would not fit a 32-bit int.
    const auto number = [&](int at) {
        return int64_t{header[at]} << 24 | int64_t{header[at + 1]} << 16 | int64_t{header[at + 2]} << 8 |
               int64_t{header[at + 3]};
    };
    return std::make_pair(number(16), number(20));
}

// The frames read and encoded at once: as asked (the usable CPUs by default), as far as the memory left holds the
// largest frame the files' headers announce, each decoded and encoded.
int32_t FramesAtOnce(const TAssembly& assembly)
{
    TDrawingOptions largest;
    // Files whose size cannot be read are passed over; if that is so for all of them, the estimate
    // stays at one pixel.
    largest.Width = largest.Height = 1;
    for (const std::string& path : assembly.Frames) {
        const auto size = PngSizeOf(path);
        if (!size || size->first * size->second <= int64_t{largest.Width} * largest.Height) continue;
        // A header may claim anything: at most what a picture file may hold.
        largest.Width = static_cast<int32_t>(std::min<int64_t>(size->first, int64_t{1} << 16));
        largest.Height = static_cast<int32_t>(std::min<int64_t>(size->second, int64_t{1} << 16));
    }
    const int32_t jobs = assembly.Encoding.Jobs > 0 ? assembly.Encoding.Jobs : UsableCpus();
    return FramesInFlight(jobs, FrameBytes(largest), UsableMemory());
}

} // namespace

int RunAssembleCommand(int argc, char** argv, std::FILE*, std::FILE* Err)
{
    TAssembly assembly;
    if (auto problem = ReadOptions(argc, argv, assembly)) return ReportUsageError(Err, *problem);
    std::string animation;
    if (auto problem = CheckFrames(assembly, animation)) {
        std::fprintf(Err, "velmora: %s\n", ShownText(*problem).c_str());
        return ExitMessage;
    }
    TAtomicFile file;
    std::string reason;
    // Opened before the pictures are decoded, so an OUT that cannot be written is reported without
    // that work.
    if (!file.Open(assembly.OutPath, reason)) {
        std::fprintf(Err, "velmora: %s\n", ShownText("cannot write '" + assembly.OutPath + "': " + reason).c_str());
        return ExitMessage;
    }
    const TMotionOptions& encoding = assembly.Encoding;
    TWebPAnimationJob job;
    job.First = 0;
    // Last is inclusive: 10 files give 0 to 9. ReadOptions refuses an empty list, so it is not
    // negative here.
    job.Last = static_cast<int32_t>(assembly.Frames.size()) - 1;
    job.Jobs = FramesAtOnce(assembly);
    job.Encoding.Lossless = encoding.Lossless;
    job.Encoding.Quality = static_cast<float>(encoding.Quality.value_or(DefaultWebPQuality));
    job.FrameMilliseconds = FrameMilliseconds(encoding.Fps.value_or(DefaultFps));
    job.Recipe = animation;
    // Gives either the picture or the error text. It only reads assembly and keeps nothing between
    // calls, so the frames may be asked for in any order.
    const TDrawFrame read = [&](int32_t frame) -> TMadeFrame<TPicture> {
        const std::string& path = assembly.Frames[static_cast<std::size_t>(frame)];
        TPicture picture;
        if (std::optional<std::string> error = ReadPicturePngFile(path, picture)) return *error;
        return picture;
    };
    if (const std::optional<TFrameFailure> failure = WriteWebPAnimation(file, job, read)) {
        // A negative Frame marks a failure of the output rather than of a frame, and only then is
        // OUT named in front of the message.
        const std::string message =
            failure->Frame < 0 ? "cannot write '" + assembly.OutPath + "': " + failure->Message : failure->Message;
        std::fprintf(Err, "velmora: %s\n", ShownText(message).c_str());
        return ExitMessage;
    }
    return ExitFinished;
}
