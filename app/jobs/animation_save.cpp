/*
 * Checks the path, frame count and motion options at once, then returns a closure that does the
 * drawing when it is run. The closure owns its copies of the values and path, and works with the
 * TSaveProgress it is called with: the cancel flag goes in, the frame counts come out. A result or
 * a standard exception from the drawing comes back as a TSaveOutcome.
 */
#include "app/jobs/animation_save.h"

#include <cctype>
#include <new>
#include <utility>

#include "app/image_io/picture_file.h"
#include "app/motion/animation_drawing.h"
#include "app/motion/frame_names.h"
#include "app/panel/picture_recipe.h"

namespace {

TSaveOutcome OutcomeOf(const TAnimationOutcome& drawn)
{
    TSaveOutcome outcome;
    switch (drawn.End) {
    case TAnimationEnd::Written: outcome.Written = true; break;
    case TAnimationEnd::Cancelled: outcome.Cancelled = true; break;
    case TAnimationEnd::Unwritable:
        outcome.Problem = drawn.Message;
        // An empty message has no first character to change, and toupper needs a char's unsigned
        // value, as a negative one is outside its range.
        if (!outcome.Problem.empty())
            outcome.Problem[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(outcome.Problem[0])));
        break;
    default:
        // As the command line names the frame, without the program's name.
        outcome.MeaningOf = drawn.Message;
        // A negative Frame means the message belongs to no single frame. Frame 7 failing with "x"
        // gives "Frame 7: x", while MeaningOf keeps "x".
        outcome.Problem =
            drawn.Frame >= 0 ? "Frame " + std::to_string(drawn.Frame) + ": " + drawn.Message : drawn.Message;
    }
    return outcome;
}

TSaveOutcome DrawAndWrite(const TOptionValues& values, const std::string& path, const TAnimationControl& control)
{
    // bad_alloc is itself a std::exception, so its handler has to come first to give its own
    // wording.
    try {
        return OutcomeOf(DrawAnimation(values, path, control));
    } catch (const std::bad_alloc&) {
        return {false, false, "not enough memory for the animation's frames", {}};
    } catch (const std::exception& error) {
        return {false, false, error.what(), {}};
    }
}

} // namespace

std::optional<std::string> AnimationPathProblem(const std::string& Path)
{
    if (NamesWebP(Path)) return std::nullopt;
    if (!NamesFrameFiles(Path))
        return "Velmora writes an animation as one .webp, or as a file per frame named with %d or %0Nd "
               "(f%04d.png)";
    TFrameNamePattern pattern;
    if (std::optional<std::string> problem = ReadFrameNamePattern(Path, pattern)) return problem;
    if (!PictureFormatFor(Path)) return "Velmora writes frame files as " + PictureSuffixes("and") + " pictures";
    return std::nullopt;
}

TSaveWork AnimationWork(TOptionValues Values, const std::string& Path, std::string& Error)
{
    if (std::optional<std::string> problem = AnimationPathProblem(Path)) {
        Error = std::move(*problem);
        return {};
    }
    if (Values.Motion.Frames < 1) {
        Error = "an animation has at least one frame";
        return {};
    }
    if (std::optional<std::string> problem = CheckMotionOptions(Values.Motion)) {
        Error = std::move(*problem);
        return {};
    }
    return [values = std::move(Values), Path](TSaveProgress& save) {
        TAnimationControl control;
        control.Cancel = &save.Cancelled;
        control.Progress = [&save](int32_t done, int32_t total) {
            save.Planned.store(total, std::memory_order_relaxed);
            save.Done.store(done, std::memory_order_relaxed);
        };
        // The captured values are const inside the closure, so the window is fitted in a copy.
        TOptionValues fitted = values;
        FitGraphWindow(fitted);
        return DrawAndWrite(fitted, Path, control);
    };
}
