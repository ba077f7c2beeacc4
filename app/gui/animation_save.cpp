/*
 * Runs an animation save on a helper thread and hands its outcome to a callback. Begin checks the
 * path and the motion options on the calling thread, so their errors return at once, and then
 * gives the thread its own copy of the values. While it runs, cancelled_ carries the request to
 * stop to the thread, and planned_ and done_ carry the progress back.
 */
#include "app/gui/animation_save.h"

#include <cctype>
#include <new>
#include <utility>

#include "app/image_io/picture_file.h"
#include "app/motion/animation_drawing.h"
#include "app/motion/frame_names.h"
#include "app/panel/picture_recipe.h"

namespace {

TAnimationSaveOutcome OutcomeOf(const TAnimationOutcome& drawn)
{
    TAnimationSaveOutcome outcome;
    switch (drawn.End) {
    case TAnimationEnd::Written: outcome.Written = true; break;
    case TAnimationEnd::Cancelled: outcome.Cancelled = true; break;
    case TAnimationEnd::Unwritable:
        outcome.Problem = drawn.Message;
        // An empty message has no first character to raise. The cast keeps toupper defined for
        // bytes above 127, which a signed char holds as negative numbers.
        if (!outcome.Problem.empty())
            outcome.Problem[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(outcome.Problem[0])));
        break;
    default:
        // As the command line names the frame, without the program's name.
        outcome.MeaningOf = drawn.Message;
        outcome.Problem =
            drawn.Frame >= 0 ? "Frame " + std::to_string(drawn.Frame) + ": " + drawn.Message : drawn.Message;
    }
    return outcome;
}

TAnimationSaveOutcome DrawAndWrite(const TOptionValues& values, const std::string& path,
                                   const TAnimationControl& control)
{
    // Exceptions become outcomes here, on the save's thread, so that the callback still hears of a
    // failed drawing.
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

// The thread's work uses this object's atomics, so it must be joined before they are destroyed.
// They are declared after thread_ and would otherwise go first.
TAnimationSave::~TAnimationSave() { End(); }

void TAnimationSave::End()
{
    // Cancelling comes first, because the reset waits for the thread and would otherwise sit
    // through the whole drawing.
    Cancel();
    thread_.reset();
}

bool TAnimationSave::Begin(TOptionValues Values, const std::string& Path,
                           std::function<void(const TAnimationSaveOutcome&)> Ended, std::string& Error)
{
    thread_.reset(); // the previous save has ended: its outcome is in
    if (std::optional<std::string> problem = AnimationPathProblem(Path)) {
        Error = std::move(*problem);
        return false;
    }
    if (Values.Motion.Frames < 1) {
        Error = "an animation has at least one frame";
        return false;
    }
    if (std::optional<std::string> problem = CheckMotionOptions(Values.Motion)) {
        Error = std::move(*problem);
        return false;
    }
    // Cleared only after the old thread is joined, so a late write from it cannot reach the new
    // save's counters, and an earlier Cancel does not stop this one.
    cancelled_.store(false, std::memory_order_relaxed);
    planned_.store(0, std::memory_order_relaxed);
    done_.store(0, std::memory_order_relaxed);
    const auto work = [this, values = std::move(Values), Path, ended = std::move(Ended)] {
        TAnimationControl control;
        control.Cancel = &cancelled_;
        control.Progress = [this](int32_t done, int32_t total) {
            planned_.store(total, std::memory_order_relaxed);
            done_.store(done, std::memory_order_relaxed);
        };
        ended(DrawAndWrite(values, Path, control));
    };
    thread_.emplace(work);
    if (thread_->Started()) return true;
    thread_.reset();
    Error = "no thread to draw on";
    return false;
}
