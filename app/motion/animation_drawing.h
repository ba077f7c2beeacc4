#pragma once
// An animation drawn and written whole: frame k drawn as the still of the values with frame k's values in place
// of the panel's, several frames at once, into one animated WebP or a file per frame. velmora --render OUT
// --frames N and the windows' "Save animation…" both draw it here, so both write the same bytes. Free of any
// window and of the command line's output: the caller prepares the texts (the window's upper edge for the
// size, the fit), shows the progress and tells how it ended.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/draw/axes_values.h"
#include "app/draw/draw3d.h"
#include "app/panel/fit_panel.h"
#include "app/panel/motion_options.h"
#include "app/panel/option_table.h"
#include "app/panel/requested_picture.h"
#include "base/interruption.h"
#include "formula/eval_postfix.h"

// Thrown by the checks of a run whose Cancel flag is set; the run takes it as its end.
struct TAnimationCancelled {};

// How the caller follows and ends a run.
struct TAnimationControl {
    // Once set (from any thread), each thread that draws a frame ends at its next check, after a cell or before
    // a frame, a frame drawn ahead is not taken, and the run ends as cancelled, with nothing written (with
    // KeepPartial, perhaps the frames before the one a check ended).
    const std::atomic<bool>* Cancel = nullptr;
    // The interruption check of every thread that draws frames without a check of its own (the threads the run
    // starts; the calling thread keeps its own when it has one). What a check throws, unless derived from
    // std::exception, leaves the files as a failing frame does and then passes out of DrawAnimation.
    TInterruptionCheck FrameThreadCheck = nullptr;
    // On the calling thread: (0, total) before the first frame, then (k, total) once k frames are in the file.
    std::function<void(int32_t Done, int32_t Total)> Progress;
};

enum class TAnimationEnd {
    Written,
    Message,      // a frame ended with a message of the formula engine or the panel's reading
    Fault,        // a floating-point fault
    RowsNeverEnd, // a frame's rows would never end
    Unwritable,   // a file could not be written, or the WebP not be joined
    Cancelled,
};

// The formula's variables and the view (angles in degrees) as a frame drew them.
struct TFrameState {
    TFormulaVariables Variables{};
    double Alfa = 0.0, Beta = 0.0;
    bool FreeView = false;
};

struct TAnimationOutcome {
    TAnimationEnd End = TAnimationEnd::Written;
    // The frame that ended the run; -1 when none did (the axes before the first frame, the WebP's file).
    int32_t Frame = -1;
    // Why it ended: for a frame, what the still would say, without the program's name ("Floating point overflow.");
    // for Unwritable the whole text, naming the file ("cannot write 'f3.png': …", "frame 3: …").
    std::string Message;
    int64_t CellsLeftOut = 0; // by every frame drawn with holes where the formula has no value
    // For a frame that ended with a message or a fault: the formula's variables and the view as that frame had
    // them, so that the message can say where in the formula, and what the view needs, as a still's does.
    std::optional<TFrameState> FrameState;
};

// With axes, the box and ticks of a drawing of the texts, which every frame of an animation keeps so that the box
// stands still while the surface moves; unset without axes or when the panel cannot be read (the frame's drawing
// then says why). Sizes Draw's picture for the drawing. Throws FloatFault.
std::optional<TAxesValues> FramesAxes(const TOptionValues& Values, TDraw3D& Draw);

// The frames of Motion's animation as a fit of one window for all of them takes them (none for a still).
TFitFrames FramesToFit(const TMotionOptions& Motion);

// In the graph style, the picture window of Values fitted for its size (and every frame of its animation), as the
// command line fits it; Values as they were otherwise, or when the fit cannot be made (the drawing then tells
// why). Throws nothing but what the interruption check throws.
void FitGraphWindow(TOptionValues& Values);

// How the drawings of frame Frame of Motion's animation differ from the panel's.
TPictureFrame AnimationFrame(const TMotionOptions& Motion, int32_t Frame, std::optional<TAxesValues> KeptAxes);

// Draws the frames of Values.Motion (all of them, or its range) and writes them to OutPath: a .webp, or a name
// with a %d or %0Nd for a file per frame (checked by the caller, with the motion options), Values.Motion.Jobs
// frames at once (the usable CPUs when 0). Every frame starts the generator from Values' start (0 unless set). The
// first frame that fails ends the run; nothing is written then unless Values.KeepPartial, which writes the frames
// before it.
TAnimationOutcome DrawAnimation(const TOptionValues& Values, const std::string& OutPath,
                                const TAnimationControl& Control);
