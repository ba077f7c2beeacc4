#include "app/cli/render_animation.h"

#include <new>
#include <optional>
#include <string>

#include "app/cli/exit_status.h"
#include "app/cli/message_line.h"
#include "app/cli/render_watch.h"
#include "app/cli/still_drawing.h"
#include "app/draw/drawn_picture.h"
#include "app/motion/animation_drawing.h"
#include "app/motion/frame_names.h"
#include "app/motion/ordered_frames.h"
#include "app/panel/picture_recipe.h"
#include "base/float_faults.h"
#include "base/shown_text.h"

namespace {

int StatusOf(TAnimationEnd end)
{
    switch (end) {
    case TAnimationEnd::Written: return ExitFinished;
    case TAnimationEnd::Fault: return ExitFault;
    case TAnimationEnd::RowsNeverEnd: return ExitRowsNeverEnd;
    default: return ExitMessage;
    }
}

// What standard error says of how the run ended: the frame named after the program's, a file's problem after
// the program's name alone; empty when it was written.
std::string ShownEnd(const TAnimationOutcome& outcome, const TRenderRequest& request)
{
    if (outcome.End == TAnimationEnd::Written) return {};
    if (outcome.End == TAnimationEnd::Unwritable) return "velmora: " + ShownText(outcome.Message);
    if (outcome.Frame < 0) return ShownText(outcome.Message);
    const std::string program = "velmora: ";
    std::string line;
    if (const std::optional<TFrameState>& state = outcome.FrameState; state && outcome.End == TAnimationEnd::Message)
        line = MessageLine(outcome.Message, request.Texts[PanelField::Rov], state->Variables);
    else if (state && outcome.End == TAnimationEnd::Fault)
        line = FaultLine(outcome.Message, ViewNeedsFreeView(state->Alfa, state->Beta, state->FreeView));
    else line = program + ShownText(outcome.Message);
    // The frame's number after the program's name, the rest as a still says it.
    if (line.compare(0, program.size(), program) == 0) line.erase(0, program.size());
    return program + "frame " + std::to_string(outcome.Frame) + ": " + line;
}

} // namespace

bool NamesAnAnimation(std::string_view Out) { return NamesFrameFiles(Out) || NamesWebP(Out); }

int RunAnimation(TRenderRequest& Request, std::FILE* Out, std::FILE* Err)
{
    // A signal is only noted until the files are in place or abandoned.
    TRenderWatch watch(Err);
    TDrawOutcome prepared;
    TAnimationOutcome outcome;
    try {
        // The window's upper edge and the fit, once for every frame, as the panel's texts would have them; the
        // picture they are worked out on is gone before the first frame.
        try {
            TDraw3D draw;
            SizeDrawnPicture(draw, Request.Drawing);
            prepared = PrepareTexts(Request, draw, Out);
        } catch (const FloatFault& fault) {
            prepared = {ExitFault, std::string(fault.what()) + "."};
        } catch (const std::bad_alloc&) {
            prepared = {ExitMessage, std::string("velmora: ") + OutOfMemoryText};
        }
        if (prepared.Status != ExitFinished) {
            std::fprintf(Err, "%s\n", ShownText(prepared.Message).c_str());
            return prepared.Status;
        }
        TProgressBar& progress = watch.Progress();
        TAnimationControl control;
        control.FrameThreadCheck = ThrowIfSignalled;
        control.Progress = [&progress](int32_t done, int32_t total) {
            if (done == 0) progress.PlanFrames(total);
            else progress.FrameDone();
        };
        outcome = DrawAnimation(Request, Request.OutPath, control);
        if (outcome.End == TAnimationEnd::Written) {
            // A signal after the last look came when the files had their names already.
            try {
                watch.ThrowIfInterrupted();
            } catch (const TRenderInterrupted& late) {
                watch.Progress().Clear();
                std::fputs("velmora: interrupted after the animation was written\n", Err);
                return InterruptedExitStatus(late.Signal);
            }
        }
        watch.ThrowIfInterrupted();
    } catch (const TRenderInterrupted& interrupted) {
        watch.Progress().Clear();
        std::fputs(Request.KeepPartial ? "velmora: interrupted\n" : "velmora: interrupted; nothing written\n", Err);
        return InterruptedExitStatus(interrupted.Signal);
    }
    watch.Progress().Clear();
    if (const std::string shown = ShownEnd(outcome, Request); !shown.empty()) std::fprintf(Err, "%s\n", shown.c_str());
    if (outcome.CellsLeftOut > 0)
        std::fprintf(Err, "velmora: left out %lld cells %s\n", static_cast<long long>(outcome.CellsLeftOut),
                     LeftOutWhere(Request.Drawing));
    return StatusOf(outcome.End);
}
