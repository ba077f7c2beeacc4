#include "app/motion/animation_drawing.h"

#include <algorithm>
#include <exception>
#include <new>
#include <utility>
#include <vector>

#include "app/draw/drawing_axes.h"
#include "app/draw/drawn_picture.h"
#include "app/draw/height_range.h"
#include "app/image_io/picture_file.h"
#include "app/image_io/picture_png.h"
#include "app/motion/animation_files.h"
#include "app/motion/frame_values.h"
#include "app/motion/frames_in_flight.h"
#include "app/panel/picture_recipe.h"
#include "app/panel/read_parameters.h"
#include "app/panel/transparent_picture.h"
#include "base/float_faults.h"
#include "base/helper_thread.h"
#include "base/usable_memory.h"

namespace {

// A frame that ended as a still would with its message.
struct TFrameEnded : std::exception {
    TPictureEnd End;
    std::string Message;
    TFrameState State;
    TFrameEnded(TPictureEnd end, std::string message, const TFrameState& state)
        : End(end), Message(std::move(message)), State(state)
    {}
    const char* what() const noexcept override { return Message.c_str(); }
};

// While a thread draws a frame: its own check (or the run's for its threads), then the run's flag.
thread_local TInterruptionCheck ownCheck = nullptr;
thread_local const std::atomic<bool>* cancelFlag = nullptr;

// Takes no arguments, so what it needs lies in the two thread-local variables that TFrameLook
// fills.
void LookDuringFrame()
{
    // The thread's own check goes first, so what it throws wins over a cancelled run. Relaxed
    // order is enough for the flag, which only says stop and guards no other data.
    if (ownCheck) ownCheck();
    if (cancelFlag && cancelFlag->load(std::memory_order_relaxed)) throw TAnimationCancelled{};
}

// The run's look on this thread for as long as it lives; the thread's earlier check comes back after it.
class TFrameLook {
public:
    // Two looks must not live on one thread at once: the inner one would find LookDuringFrame as
    // the earlier check, make it ownCheck, and the check would call itself without end.
    explicit TFrameLook(const TAnimationControl& control)
        : earlier_(InterruptionCheck), earlierOwn_(ownCheck), earlierFlag_(cancelFlag)
    {
        // A thread that already has a check keeps it, as the calling thread may; FrameThreadCheck
        // is only for threads without one.
        ownCheck = earlier_ ? earlier_ : control.FrameThreadCheck;
        cancelFlag = control.Cancel;
        InterruptionCheck = LookDuringFrame;
    }
    TFrameLook(const TFrameLook&) = delete;
    TFrameLook& operator=(const TFrameLook&) = delete;
    ~TFrameLook()
    {
        InterruptionCheck = earlier_;
        ownCheck = earlierOwn_;
        cancelFlag = earlierFlag_;
    }

private:
    TInterruptionCheck earlier_;
    TInterruptionCheck earlierOwn_;
    const std::atomic<bool>* earlierFlag_;
};

// The recipe every frame shares; a frame's names the frame as well.
TRecipe AnimationRecipe(const TOptionValues& values, int32_t frame)
{
    // The generator's start falls back to 0 just as Draw does, so the recipe tells the value the
    // frame was drawn from. A frame of -1 stands for the animation as a whole.
    TRecipe recipe;
    recipe.Texts = values.Texts;
    recipe.Drawing = values.Drawing;
    recipe.GeneratorStart = values.GeneratorStart.value_or(0);
    recipe.Motion = values.Motion;
    recipe.Motion.Frame = frame;
    return recipe;
}

class TFrameDrawer {
public:
    TFrameDrawer(const TOptionValues& values, const TAnimationControl& control, int32_t jobs,
                 std::optional<TAxesValues> keptAxes)
        : values_(values), control_(control), jobs_(jobs), cpusAFrame_(UsableCpus() / std::max(jobs, 1)),
          keptAxes_(std::move(keptAxes))
    {}

    // Frame k as a still of the values would draw it, each from the same generator value. Throws TFrameEnded,
    // FloatFault, TAnimationCancelled and what the threads' own checks throw.
    TPicture Draw(int32_t frame, std::vector<uint8_t>* alpha = nullptr)
    {
        const TFrameLook look(control_);
        CheckForInterruption(); // a cancelled run starts no frame
        TDraw3D draw;
        uint32_t generator = values_.GeneratorStart.value_or(0);
        TPictureFrame pictureFrame = AnimationFrame(values_.Motion, frame, keptAxes_);
        TFrameState state;
        pictureFrame.Replace = [&state, replace = std::move(pictureFrame.Replace)](TDraw3D& drawn, TSweepParams& params,
                                                                                   TDrawingOptions& drawing) {
            replace(drawn, params, drawing);
            state.Alfa = params.Alfa;
            state.Beta = params.Beta;
            state.FreeView = drawing.FreeView;
        };
        // Frames drawn side by side keep the CPUs busy: a second thread for the cells pays only for one at a time,
        // or where fewer frames are in flight than the CPUs hold, with the frame's share of them working out the
        // heights ahead and painting in bands (painter and walk take two), so that the frames' threads never
        // outnumber the CPUs: the helpers and the bands take turns, as the formula or the painting is the slower.
        pictureFrame.OneThread = jobs_ != 1 && cpusAFrame_ < 3;
        if (jobs_ != 1) {
            pictureFrame.HeightHelpers = std::max(cpusAFrame_ - 2, 0);
            pictureFrame.PaintingBands = cpusAFrame_ >= 4 ? cpusAFrame_ - 2 : 0;
        }
        const TRequestedPicture picture =
            alpha ? DrawTransparentPicture(values_, draw, generator, {}, *alpha, pictureFrame)
                  : DrawRequestedPicture(values_, draw, generator, {}, pictureFrame);
        cellsLeftOut_ += picture.CellsLeftOut;
        if (picture.End != TPictureEnd::Finished) {
            state.Variables = {draw.VarK, draw.VarN, draw.VarR, draw.VarS, draw.VarT, draw.VarX, draw.VarY, draw.VarZ};
            throw TFrameEnded(picture.End, picture.Message, state);
        }
        return std::move(draw.Picture);
    }

    int64_t CellsLeftOut() const { return cellsLeftOut_; }

    // The run's look on the calling thread or a frame's, between the steps that are not drawing (encoding,
    // writing): throws as a check during a frame would.
    void Look() const
    {
        const TFrameLook look(control_);
        CheckForInterruption();
    }

private:
    const TOptionValues& values_;
    const TAnimationControl& control_;
    int32_t jobs_;
    int cpusAFrame_;
    std::optional<TAxesValues> keptAxes_;
    std::atomic<int64_t> cellsLeftOut_ = 0;
};

// The message without the program's name in front, for after the frame's number.
std::string WithoutProgramName(std::string message)
{
    // "velmora: Floating point overflow." becomes "Floating point overflow."; a message without
    // the prefix, or shorter than it, stays as it is.
    const std::string name = "velmora: ";
    if (message.compare(0, name.size(), name) == 0) message.erase(0, name.size());
    return message;
}

// Draw throws TFrameEnded only for ends other than Finished, so Finished does not reach this
// switch.
TAnimationEnd EndOf(TPictureEnd end)
{
    switch (end) {
    case TPictureEnd::Message: return TAnimationEnd::Message;
    case TPictureEnd::Fault: return TAnimationEnd::Fault;
    case TPictureEnd::RowsNeverEnd: return TAnimationEnd::RowsNeverEnd;
    default: return TAnimationEnd::Written;
    }
}

// How the run ends after a failure. What the caller's own checks threw passes on.
TAnimationOutcome FailureOutcome(const TFrameFailure& failure)
{
    TAnimationOutcome outcome;
    outcome.Frame = failure.Frame;
    if (!failure.Thrown) {
        // A file that cannot be written: its message names it, and the frame when there is one.
        outcome.End = TAnimationEnd::Unwritable;
        outcome.Message = failure.Message;
        return outcome;
    }
    try {
        std::rethrow_exception(failure.Thrown);
    } catch (const TFrameEnded& ended) {
        outcome.End = EndOf(ended.End);
        outcome.Message = WithoutProgramName(ended.Message);
        outcome.FrameState = ended.State;
    } catch (const FloatFault& fault) {
        outcome.End = TAnimationEnd::Fault;
        outcome.Message = std::string(fault.what()) + ".";
    } catch (const TAnimationCancelled&) {
        outcome.End = TAnimationEnd::Cancelled;
    } catch (const std::bad_alloc&) {
        outcome.End = TAnimationEnd::Message;
        outcome.Message = OutOfMemoryText;
    } catch (const std::exception& error) {
        outcome.End = TAnimationEnd::Message;
        outcome.Message = error.what();
    }
    return outcome;
}

TAnimationOutcome Unwritable(std::string message)
{
    TAnimationOutcome outcome;
    outcome.End = TAnimationEnd::Unwritable;
    outcome.Message = std::move(message);
    return outcome;
}

std::optional<TFrameFailure> WriteWebP(const TOptionValues& values, const std::string& outPath, TFrameDrawer& drawer,
                                       int32_t first, int32_t last, int32_t jobs, const TFrameDone& done,
                                       std::optional<std::string>& notOpened)
{
    TAtomicFile file;
    std::string reason;
    if (auto problem = WebPSizeProblem(values.Drawing.Width, values.Drawing.Height)) {
        notOpened = "cannot write '" + outPath + "': " + *problem;
        return std::nullopt;
    }
    if (!file.Open(outPath, reason)) {
        notOpened = "cannot write '" + outPath + "': " + reason;
        return std::nullopt;
    }
    const TMotionOptions& motion = values.Motion;
    TWebPAnimationJob job;
    job.First = first;
    job.Last = last;
    job.Jobs = jobs;
    job.Encoding.Lossless = motion.Lossless;
    job.Encoding.Quality = static_cast<float>(motion.Quality.value_or(DefaultWebPQuality));
    job.FrameMilliseconds = FrameMilliseconds(motion.Fps.value_or(DefaultFps));
    job.Recipe = RecipeText(AnimationRecipe(values, -1));
    job.KeepPartial = values.KeepPartial;
    const TWritingLook look = [&drawer] { drawer.Look(); };
    const TDrawFrame draw = [&drawer](int32_t frame) -> TMadeFrame<TPicture> { return drawer.Draw(frame); };
    std::optional<TFrameFailure> failure = WriteWebPAnimation(file, job, draw, done, look);
    if (failure && failure->Frame < 0) failure->Message = "cannot write '" + outPath + "': " + failure->Message;
    return failure;
}

std::optional<TFrameFailure> WriteFiles(const TOptionValues& values, const std::string& outPath, TFrameDrawer& drawer,
                                        int32_t first, int32_t last, int32_t jobs, const TFrameDone& done,
                                        std::optional<std::string>& notOpened)
{
    TFrameNamePattern pattern;
    if (std::optional<std::string> problem = ReadFrameNamePattern(outPath, pattern)) {
        notOpened = std::move(problem);
        return std::nullopt;
    }
    const std::optional<TPictureFormat> format = PictureFormatFor(outPath);
    if (!format) {
        notOpened = "frame files are " + PictureSuffixes("or") + " pictures, not '" + outPath + "'";
        return std::nullopt;
    }
    // Frame files without a background carry their opacity, as a still's PNG does.
    const bool transparent = values.Drawing.Transparent && *format == TPictureFormat::Png;
    const TMakeFrameBytes make = [&](int32_t frame) -> TMadeFrame<std::vector<uint8_t>> {
        std::vector<uint8_t> alpha;
        const TPicture picture = drawer.Draw(frame, transparent ? &alpha : nullptr);
        const std::vector<TPngText> texts = RecipeChunks(AnimationRecipe(values, frame));
        std::vector<uint8_t> bytes = transparent
                                         ? EncodePicturePngWithAlpha(picture, alpha.data(), texts, values.Drawing.Dpi)
                                         : EncodePicture(picture, *format, texts, values.Drawing.Dpi);
        if (bytes.empty()) return std::string("cannot encode the picture");
        drawer.Look(); // an encoding takes a while for a large frame
        return bytes;
    };
    const TWritingLook look = [&drawer] { drawer.Look(); };
    return WriteFrameFiles(pattern, first, last, jobs, values.KeepPartial, make, done, look);
}

} // namespace

namespace {

// The least and greatest heights over every frame whose formula's T differs from the panel's; unset when no frame
// changes T, or a frame has no height at all (its drawing then says why).
std::optional<THeightSpan> HeightsOfAllFrames(const TOptionValues& values, TDraw3D& draw, const TFunctionLimits& limits,
                                              const TSweepParams& params)
{
    std::optional<THeightSpan> all;
    bool varies = false;
    for (int32_t frame = 0; frame < values.Motion.Frames; ++frame) {
        const TFrameValues frameValues = FrameValues(values.Motion, params.Alfa, frame);
        TSweepOptions options;
        options.StopWhenRowsStall = true;
        options.Drawing = values.Drawing;
        options.Drawing.HeightSpan.reset();
        if (frameValues.T) {
            options.Drawing.T = *frameValues.T;
            varies = true;
        }
        TDraw3D measuring = draw;
        const THeightsMeasured measured = MeasureHeights(measuring, limits, params, options);
        if (!measured.Span) return std::nullopt;
        if (!all) all = measured.Span;
        all->Low = std::min(all->Low, measured.Span->Low);
        all->High = std::max(all->High, measured.Span->High);
        if (!varies) return std::nullopt; // the heights are the panel's in every frame
    }
    return varies ? all : std::nullopt;
}

} // namespace

std::optional<TAxesValues> FramesAxes(const TOptionValues& Values, TDraw3D& Draw)
{
    if (!Values.Drawing.Axes && !Values.Drawing.Box) return std::nullopt;
    SizeDrawnPicture(Draw, Values.Drawing);
    TFunctionLimits limits;
    TSweepParams params;
    if (ReadParameters(Values.Texts, Draw, limits, params)) return std::nullopt;
    std::string message;
    TDrawingOptions drawing = Values.Drawing;
    // A box stands still over the frames: it spans the heights of them all unless the range is given.
    if (drawing.Box && !drawing.HeightSpan) drawing.HeightSpan = HeightsOfAllFrames(Values, Draw, limits, params);
    return AxesValuesOf(Draw, limits, params, drawing, message);
}

TFitFrames FramesToFit(const TMotionOptions& Motion)
{
    TFitFrames frames;
    if (Motion.Frames <= 1) return frames;
    frames.Count = Motion.Frames;
    frames.Replace = [Motion](int32_t frame, TDraw3D& draw, TSweepParams& params, TDrawingOptions& drawing) {
        AnimationFrame(Motion, frame, std::nullopt).Replace(draw, params, drawing);
    };
    return frames;
}

void FitGraphWindow(TOptionValues& Values)
{
    if (!Values.Drawing.Graph) return;
    try {
        TPanelTexts texts = Values.Texts;
        if (!FitPanelWindow(texts, Values.Drawing, Values.Drawing.Width, Values.Drawing.Height,
                            FramesToFit(Values.Motion)))
            Values.Texts = texts;
    } catch (const FloatFault&) {}
}

TPictureFrame AnimationFrame(const TMotionOptions& Motion, int32_t Frame, std::optional<TAxesValues> KeptAxes)
{
    TPictureFrame frame;
    // Motion and Frame are captured as copies because the function is called after AnimationFrame
    // has returned. The values are worked out from the Alfa that arrives in params, before
    // ApplyFrameValues changes anything, and T stays the panel's unless the frame has one.
    frame.Replace = [Motion, Frame](TDraw3D& draw, TSweepParams& params, TDrawingOptions& drawing) {
        const TFrameValues values = FrameValues(Motion, params.Alfa, Frame);
        ApplyFrameValues(values, draw, params);
        if (values.T) drawing.T = *values.T;
    };
    frame.KeptAxes = std::move(KeptAxes);
    return frame;
}

TAnimationOutcome DrawAnimation(const TOptionValues& Values, const std::string& OutPath,
                                const TAnimationControl& Control)
{
    // The box and ticks once for every frame, as the panel's texts have them.
    std::optional<TAxesValues> keptAxes;
    try {
        const TFrameLook look(Control);
        TDraw3D draw;
        SizeDrawnPicture(draw, Values.Drawing);
        keptAxes = FramesAxes(Values, draw);
    } catch (const FloatFault& fault) {
        TAnimationOutcome outcome;
        outcome.End = TAnimationEnd::Fault;
        outcome.Message = std::string(fault.what()) + ".";
        return outcome;
    } catch (const TAnimationCancelled&) {
        TAnimationOutcome outcome;
        outcome.End = TAnimationEnd::Cancelled;
        return outcome;
    } catch (const std::bad_alloc&) {
        TAnimationOutcome outcome;
        outcome.End = TAnimationEnd::Message;
        outcome.Message = std::string("velmora: ") + OutOfMemoryText;
        return outcome;
    }
    const TMotionOptions& motion = Values.Motion;
    const int32_t first = motion.Range ? motion.Range->First : 0;
    const int32_t last = motion.Range ? motion.Range->Last : motion.Frames - 1;
    const int32_t total = last - first + 1;
    if (Control.Progress) Control.Progress(0, total);
    // A frame taken after Cancel ends the run there, however many frames the threads had drawn ahead.
    const TFrameDone done = [&Control, first, total](int32_t frame) {
        if (Control.Cancel && Control.Cancel->load(std::memory_order_relaxed)) throw TAnimationCancelled{};
        if (Control.Progress) Control.Progress(frame - first + 1, total);
    };
    // As many frames at once as asked for (the usable CPUs by default), as far as the memory left holds them.
    const int32_t jobs =
        FramesInFlight(motion.Jobs > 0 ? motion.Jobs : UsableCpus(), FrameBytes(Values.Drawing), UsableMemory());
    TFrameDrawer drawer(Values, Control, jobs, std::move(keptAxes));
    std::optional<std::string> notOpened;
    std::optional<TFrameFailure> failure;
    try {
        failure = NamesWebP(OutPath) ? WriteWebP(Values, OutPath, drawer, first, last, jobs, done, notOpened)
                                     : WriteFiles(Values, OutPath, drawer, first, last, jobs, done, notOpened);
    } catch (const TAnimationCancelled&) {
        TAnimationOutcome outcome;
        outcome.End = TAnimationEnd::Cancelled;
        outcome.CellsLeftOut = drawer.CellsLeftOut();
        return outcome;
    } catch (const std::bad_alloc&) {
        // Taking a frame (joining it to the others, say) found no memory.
        TAnimationOutcome outcome = Unwritable("cannot write '" + OutPath + "': out of memory");
        outcome.CellsLeftOut = drawer.CellsLeftOut();
        return outcome;
    }
    if (notOpened) return Unwritable(std::move(*notOpened));
    TAnimationOutcome outcome = failure ? FailureOutcome(*failure) : TAnimationOutcome{};
    outcome.CellsLeftOut = drawer.CellsLeftOut();
    return outcome;
}
