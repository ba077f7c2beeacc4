#include "app/cli/assemble_command.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/cli/exit_status.h"
#include "app/cli/usage_error.h"
#include "app/image_io/read_picture_png.h"
#include "app/motion/animation_files.h"
#include "app/panel/picture_recipe.h"
#include "base/helper_thread.h"
#include "base/shown_text.h"

namespace {

struct TAssembly {
    std::string OutPath;
    std::vector<std::string> Frames;
    TMotionOptions Encoding; // --fps, --quality, --lossless and --jobs, as a single run takes them
};

std::optional<std::string> ReadOptions(int argc, char** argv, TAssembly& assembly)
{
    if (argc < 3 || std::string_view(argv[2]).substr(0, 2) == "--") return std::string("--assemble needs OUT.webp");
    assembly.OutPath = argv[2];
    if (!NamesWebP(assembly.OutPath)) return "OUT '" + assembly.OutPath + "' of --assemble must end in .webp";
    TMotionOptions& motion = assembly.Encoding;
    for (int i = 3; i < argc; ++i) {
        if (std::string_view(argv[i]).substr(0, 2) != "--") {
            assembly.Frames.emplace_back(argv[i]);
            continue;
        }
        const TGivenOption given = SplitOption(argv[i]);
        const std::string_view name = given.Name;
        if (name == "--lossless") {
            if (given.Attached) return "--lossless takes no value, not '" + std::string(*given.Attached) + "'";
            motion.Lossless = true;
            continue;
        }
        if (name != "--fps" && name != "--quality" && name != "--jobs")
            return UnknownOption(name, {"--fps", "--quality", "--lossless", "--jobs"});
        if (!given.Attached && i + 1 >= argc) return std::string(name) + " needs a value";
        const std::string_view value = given.Attached ? *given.Attached : std::string_view(argv[++i]);
        double number = 0.0;
        if (name == "--jobs") {
            if (auto problem = ReadJobsValue(value, motion.Jobs)) return problem;
        } else if (name == "--fps") {
            if (auto problem = ReadFpsValue(value, number)) return problem;
            motion.Fps = number;
        } else {
            if (auto problem = ReadQualityValue(value, number)) return problem;
            motion.Quality = number;
        }
    }
    if (motion.Quality && motion.Lossless)
        return std::string("--quality sets lossy frames and cannot go with --lossless");
    if (assembly.Frames.empty()) return std::string("--assemble needs the frame files after OUT");
    return std::nullopt;
}

// The recipe of the animation a frame file belongs to, with the encoding of this assembly: what its WebP carries.
TRecipe AnimationOf(TRecipe recipe, const TMotionOptions& encoding)
{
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
        if (recipe->Motion.Frame < 0 || recipe->Motion.Frames == 0) return path + " is not a frame of an animation";
        if (recipe->Ended != "finished") return path + " holds a frame that did not finish (" + recipe->Ended + ")";
        const std::string text = RecipeText(AnimationOf(*recipe, assembly.Encoding));
        if (k == 0) animation = text;
        else if (text != animation) return path + " is a frame of another animation than " + assembly.Frames[0];
        if (recipe->Motion.Frame != k)
            return path + " is frame " + std::to_string(recipe->Motion.Frame) + ", given where frame " +
                   std::to_string(k) + " belongs";
        if (recipe->Motion.Frames != given)
            return "the animation has " + std::to_string(recipe->Motion.Frames) + " frames, and " +
                   std::to_string(given) + " are given";
    }
    return std::nullopt;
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
    if (!file.Open(assembly.OutPath, reason)) {
        std::fprintf(Err, "velmora: %s\n", ShownText("cannot write '" + assembly.OutPath + "': " + reason).c_str());
        return ExitMessage;
    }
    const TMotionOptions& encoding = assembly.Encoding;
    TWebPAnimationJob job;
    job.First = 0;
    job.Last = static_cast<int32_t>(assembly.Frames.size()) - 1;
    job.Jobs = encoding.Jobs > 0 ? encoding.Jobs : UsableCpus();
    job.Encoding.Lossless = encoding.Lossless;
    job.Encoding.Quality = static_cast<float>(encoding.Quality.value_or(DefaultWebPQuality));
    job.FrameMilliseconds = FrameMilliseconds(encoding.Fps.value_or(DefaultFps));
    job.Recipe = animation;
    const TDrawFrame read = [&](int32_t frame) -> TMadeFrame<TPicture> {
        const std::string& path = assembly.Frames[static_cast<std::size_t>(frame)];
        TPicture picture;
        if (std::optional<std::string> error = ReadPicturePngFile(path, picture)) return *error;
        return picture;
    };
    if (const std::optional<TFrameFailure> failure = WriteWebPAnimation(file, job, read)) {
        const std::string message =
            failure->Frame < 0 ? "cannot write '" + assembly.OutPath + "': " + failure->Message : failure->Message;
        std::fprintf(Err, "velmora: %s\n", ShownText(message).c_str());
        return ExitMessage;
    }
    return ExitFinished;
}
