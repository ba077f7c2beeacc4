#include "app/cli/render_animation.h"

#include <atomic>
#include <exception>
#include <optional>
#include <string>

#include "app/cli/exit_status.h"
#include "app/cli/render_watch.h"
#include "app/cli/still_drawing.h"
#include "app/draw/drawn_picture.h"
#include "app/image_io/picture_file.h"
#include "app/motion/animation_files.h"
#include "app/panel/picture_recipe.h"
#include "base/float_faults.h"
#include "base/helper_thread.h"
#include "base/interruption.h"
#include "base/shown_text.h"

namespace {

// A frame that ended as a still would with its message: the status and the message.
struct TFrameEnded : std::exception {
    TDrawOutcome Outcome;
    explicit TFrameEnded(TDrawOutcome outcome) : Outcome(std::move(outcome)) {}
    const char* what() const noexcept override { return Outcome.Message.c_str(); }
};

// The recipe every frame shares; a frame's names the frame as well.
TRecipe AnimationRecipe(const TRenderRequest& request, int32_t frame)
{
    TRecipe recipe;
    recipe.Texts = request.Texts;
    recipe.Drawing = request.Drawing;
    recipe.GeneratorStart = request.GeneratorStart.value_or(0);
    recipe.Motion = request.Motion;
    recipe.Motion.Frame = frame;
    return recipe;
}

class TAnimationRun {
public:
    TAnimationRun(const TRenderRequest& request, int32_t jobs, std::optional<TAxesValues> keptAxes)
        : request_(request), jobs_(jobs), keptAxes_(std::move(keptAxes))
    {}

    // Frame k as a still of the request would draw it, each from the same generator value. Throws TFrameEnded,
    // FloatFault and TRenderInterrupted.
    TPicture Draw(int32_t frame)
    {
        // A thread of the run's own looks for signals alone; the calling thread has the watch's look already.
        if (!InterruptionCheck) InterruptionCheck = ThrowIfSignalled;
        TDraw3D draw;
        uint32_t generator = request_.GeneratorStart.value_or(0);
        TStartsSetup setup;
        setup.Generator = &generator;
        setup.Frame = frame;
        setup.KeptAxes = keptAxes_;
        // Frames drawn side by side keep the CPUs busy: a second thread for the cells pays only for one at a time.
        setup.TwoThreads = jobs_ == 1;
        TDrawnFrom drawnFrom;
        const TDrawOutcome outcome = DrawStarts(request_, draw, setup, drawnFrom);
        cellsLeftOut_ += drawnFrom.CellsLeftOut;
        if (outcome.Status != ExitFinished) throw TFrameEnded(outcome);
        return std::move(draw.Picture);
    }

    int64_t CellsLeftOut() const { return cellsLeftOut_; }

private:
    const TRenderRequest& request_;
    int32_t jobs_;
    std::optional<TAxesValues> keptAxes_;
    std::atomic<int64_t> cellsLeftOut_ = 0;
};

// The message without the program's name in front, for after "velmora: frame K: ".
std::string WithoutProgramName(std::string message)
{
    const std::string name = "velmora: ";
    if (message.compare(0, name.size(), name) == 0) message.erase(0, name.size());
    return message;
}

// How the run ends after a failure: the status, and what standard error says. TRenderInterrupted goes on.
TDrawOutcome FailureOutcome(const TFrameFailure& failure)
{
    const std::string frame = "velmora: frame " + std::to_string(failure.Frame) + ": ";
    if (!failure.Thrown) {
        // A file that cannot be written: its message names it, and the frame when there is one.
        return {ExitMessage, "velmora: " + failure.Message};
    }
    try {
        std::rethrow_exception(failure.Thrown);
    } catch (const TFrameEnded& ended) {
        return {ended.Outcome.Status, frame + WithoutProgramName(ended.Outcome.Message)};
    } catch (const FloatFault& fault) {
        return {ExitFault, frame + fault.what() + "."};
    } catch (const TRenderInterrupted&) {
        throw;
    } catch (...) {
        return {ExitMessage, "velmora: " + failure.Message};
    }
}

std::optional<TFrameFailure> WriteFrames(const TRenderRequest& request, TAnimationRun& run, int32_t jobs,
                                         TProgressBar& progress, std::FILE* err, bool& opened)
{
    const TMotionOptions& motion = request.Motion;
    const int32_t first = motion.Range ? motion.Range->First : 0;
    const int32_t last = motion.Range ? motion.Range->Last : motion.Frames - 1;
    progress.PlanFrames(last - first + 1);
    const TFrameDone done = [&progress](int32_t) { progress.FrameDone(); };
    opened = true;
    if (NamesWebP(request.OutPath)) {
        TAtomicFile file;
        std::string reason;
        if (!file.Open(request.OutPath, reason)) {
            std::fprintf(err, "velmora: %s\n", ShownText("cannot write '" + request.OutPath + "': " + reason).c_str());
            opened = false;
            return std::nullopt;
        }
        TWebPAnimationJob job;
        job.First = first;
        job.Last = last;
        job.Jobs = jobs;
        job.Encoding.Lossless = motion.Lossless;
        job.Encoding.Quality = static_cast<float>(motion.Quality.value_or(DefaultWebPQuality));
        job.FrameMilliseconds = FrameMilliseconds(motion.Fps.value_or(DefaultFps));
        job.Recipe = RecipeText(AnimationRecipe(request, -1));
        job.KeepPartial = request.KeepPartial;
        const TDrawFrame draw = [&run](int32_t frame) -> TMadeFrame<TPicture> { return run.Draw(frame); };
        std::optional<TFrameFailure> failure = WriteWebPAnimation(file, job, draw, done);
        if (failure && failure->Frame < 0) failure->Message = "cannot write '" + request.OutPath + "': " + failure->Message;
        return failure;
    }
    TFrameNamePattern pattern;
    ReadFrameNamePattern(request.OutPath, pattern); // checked with the options
    const TPictureFormat format = *PictureFormatFor(request.OutPath);
    const TMakeFrameBytes make = [&](int32_t frame) -> TMadeFrame<std::vector<uint8_t>> {
        std::vector<uint8_t> bytes = EncodePicture(run.Draw(frame), format, RecipeChunks(AnimationRecipe(request, frame)));
        if (bytes.empty()) return std::string("cannot encode the picture");
        return bytes;
    };
    return WriteFrameFiles(pattern, first, last, jobs, request.KeepPartial, make, done);
}

} // namespace

bool NamesAnAnimation(std::string_view Out) { return NamesFrameFiles(Out) || NamesWebP(Out); }

int RunAnimation(TRenderRequest& Request, std::FILE* Out, std::FILE* Err)
{
    // A signal is only noted until the files are in place or abandoned.
    TRenderWatch watch(Err);
    TDrawOutcome outcome;
    int64_t cellsLeftOut = 0;
    try {
        // The window's upper edge, the fit and the axes, once for every frame, as the panel's texts would have
        // them.
        TDraw3D draw;
        SizeDrawnPicture(draw, Request.Drawing);
        std::optional<TAxesValues> keptAxes;
        try {
            outcome = PrepareTexts(Request, draw, Out);
            if (outcome.Status == ExitFinished) keptAxes = FramesAxes(Request, draw);
        } catch (const FloatFault& fault) {
            outcome = {ExitFault, std::string(fault.what()) + "."};
        }
        if (outcome.Status != ExitFinished) {
            std::fprintf(Err, "%s\n", ShownText(outcome.Message).c_str());
            return outcome.Status;
        }
        const int32_t jobs = Request.Motion.Jobs > 0 ? Request.Motion.Jobs : UsableCpus();
        TAnimationRun run(Request, jobs, std::move(keptAxes));
        bool opened = true;
        const std::optional<TFrameFailure> failure = WriteFrames(Request, run, jobs, watch.Progress(), Err, opened);
        if (!opened) return ExitMessage;
        cellsLeftOut = run.CellsLeftOut();
        if (failure) outcome = FailureOutcome(*failure);
        watch.ThrowIfInterrupted();
    } catch (const TRenderInterrupted& interrupted) {
        watch.Progress().Clear();
        std::fputs(Request.KeepPartial ? "velmora: interrupted\n" : "velmora: interrupted; nothing written\n", Err);
        return InterruptedExitStatus(interrupted.Signal);
    }
    watch.Progress().Clear();
    if (!outcome.Message.empty()) std::fprintf(Err, "%s\n", ShownText(outcome.Message).c_str());
    if (cellsLeftOut > 0)
        std::fprintf(Err, "velmora: left out %lld cells where the formula has no value\n",
                     static_cast<long long>(cellsLeftOut));
    return outcome.Status;
}
