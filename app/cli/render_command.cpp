#include "app/cli/render_command.h"

#include <unistd.h>

#include <string>
#include <vector>

#include "app/cli/data_request.h"
#include "app/cli/drawing_outcome.h"
#include "app/cli/exit_status.h"
#include "app/cli/message_line.h"
#include "app/cli/recipe_source.h"
#include "app/cli/render_animation.h"
#include "app/cli/render_output.h"
#include "app/cli/render_request.h"
#include "app/cli/render_watch.h"
#include "app/cli/standard_output.h"
#include "app/cli/still_drawing.h"
#include "app/cli/usage_error.h"
#include "app/draw/drawn_picture.h"
#include "app/motion/animation_drawing.h"
#include "app/panel/picture_option_values.h"
#include "app/panel/picture_recipe.h"
#include "app/vector/figure_drawing.h"
#include "base/float_faults.h"
#include "base/shown_text.h"

namespace {

// The row is dereferenced without a test, so the flag must be spelled as the option table has it.
bool Given(const TRenderRequest& request, const char* flag) { return request.Given[RowIndex(*FindOptionRow(flag))]; }

// What is wrong with the options together, once a recipe has given its part.
std::optional<std::string> CheckRequest(const TRenderRequest& request)
{
    if (auto problem = CheckMotionOptions(request.Motion)) return problem;
    if (!request.Drawing.Axes)
        for (const char* flag : {"--title", "--xlabel", "--ylabel", "--zlabel", "--cblabel"})
            if (Given(request, flag)) return std::string(flag) + " needs --axes, which draws the texts";
    const bool animation = NamesAnAnimation(request.OutPath);
    const TMotionOptions& motion = request.Motion;
    if (motion.Frames == 0) {
        if (animation) return "OUT '" + request.OutPath + "' names an animation, which needs --frames";
        for (const TOptionRow& row : OptionRows)
            if (request.Given[RowIndex(row)] && !BelongsTo(row, ForStill))
                return std::string(row.Flag) + " needs --frames";
        return std::nullopt;
    }
    if (motion.Frame >= 0) {
        if (animation)
            return "--frame draws one frame into a still, and OUT '" + request.OutPath + "' names an animation";
        return std::nullopt;
    }
    if (!animation)
        return "--frames needs OUT with a %d or %0Nd for a file per frame (frames/f%04d.png), or ending in .webp; "
               "--frame K draws frame K alone";
    if (motion.Range && NamesWebP(request.OutPath))
        return "--frame-range draws frame files, and OUT '" + request.OutPath + "' is one WebP";
    // By its value, not by the table: "--starts 1" presses Start once, as every frame does.
    if (request.Starts > 1)
        return "--starts cannot go with --frames: every frame starts from the same generator value";
    return std::nullopt;
}

// A recipe whose own frame lies beyond its own animation was damaged (by hand, say): the options are not to blame.
std::optional<std::string> RecipeFrameProblem(const TRenderRequest& request)
{
    const TMotionOptions& motion = request.Motion;
    if (request.RecipePath.empty() || Given(request, "--frame") || Given(request, "--frames")) return std::nullopt;
    if (motion.Frame < 0 || motion.Frame < motion.Frames) return std::nullopt;
    const std::string name = request.RecipePath == "-" ? "standard input" : request.RecipePath;
    if (motion.Frames == 0) return "the recipe in " + name + " is damaged: \"frame\" without \"frames\"";
    return "the recipe in " + name + " is damaged: \"frame\" " + std::to_string(motion.Frame) +
           " goes beyond the last frame, " + std::to_string(motion.Frames - 1);
}

TDrawOutcome DrawUntilAFault(TRenderRequest& request, TDraw3D& draw, TProgressBar& progress, std::FILE* fitShown,
                             TDrawnFrom& drawnFrom, const TFacetReceiver* facets, std::vector<uint8_t>* alpha)
{
    try {
        TDrawOutcome outcome = PrepareTexts(request, draw, fitShown);
        if (outcome.Status != ExitFinished) return outcome;
        TStartsSetup setup;
        setup.Frame = request.Motion.Frame;
        setup.Progress = &progress;
        setup.Facets = facets;
        setup.Alpha = alpha;
        // A frame starts from the animation's generator value and keeps its axes, as in its file.
        uint32_t generator = request.GeneratorStart.value_or(0);
        if (setup.Frame >= 0) {
            setup.Generator = &generator;
            setup.KeptAxes = FramesAxes(request, draw);
        }
        return DrawStarts(request, draw, setup, drawnFrom);
    } catch (const FloatFault& fault) {
        return {ExitFault, std::string(fault.what()) + "."};
    }
}

} // namespace

int RunRenderCommand(int argc, char** argv, std::FILE* Out, std::FILE* Err)
{
    TRenderRequest request;
    if (const std::optional<std::string> problem = ParseRenderRequest(argc, argv, request))
        return ReportUsageError(Err, *problem);

    std::string error;
    if (!request.RecipePath.empty() && !TakeRecipe(request, error)) {
        std::fprintf(Err, "velmora: %s\n", ShownText(error).c_str());
        return ExitMessage;
    }
    if (const std::optional<std::string> problem = RecipeFrameProblem(request)) {
        std::fprintf(Err, "velmora: %s\n", ShownText(*problem).c_str());
        return ExitMessage;
    }
    // The size and the anti-aliasing given with a recipe's other one.
    if (const std::optional<std::string> problem =
            CheckDrawnSize(PictureSizeOf(request.Drawing), request.Drawing.AntiAliasing))
        return ReportUsageError(Err, *problem);
    if (const std::optional<std::string> problem = CheckRequest(request)) return ReportUsageError(Err, *problem);
    if (const std::optional<std::string> problem = CheckDataOut(request)) return ReportUsageError(Err, *problem);
    // A still's recipe is written once the picture is drawn: the data's bytes are packed for it meanwhile.
    if (const std::optional<std::string> problem =
            LoadRequestData(request, request.Mesh.ZScale, !NamesAnAnimation(request.OutPath))) {
        std::fprintf(Err, "velmora: %s\n", ShownText(*problem).c_str());
        return ExitMessage;
    }
    if (NamesAnAnimation(request.OutPath)) return RunAnimation(request, Out, Err);

    // From before the temporary file exists until the picture is in place: a signal is only noted, and a
    // signal that comes while the picture is being written lets the writing end.
    TRenderWatch watch(Err);
    TRenderOutput output;
    if (!output.Open(request.OutPath, Out, error)) {
        std::fprintf(Err, "velmora: %s\n", ShownText(error).c_str());
        return ExitMessage;
    }
    if (const std::string cut = RoughnessCutLine(request.Texts); !cut.empty()) std::fprintf(Err, "%s\n", cut.c_str());
    std::optional<TFigureRun> figure;
    if (FigureFormatFor(request.OutPath)) {
        const std::string note = PrepareFigure(request, request.OutPath, figure.emplace());
        if (!note.empty()) std::fprintf(Err, "velmora: %s\n", ShownText(note).c_str());
    }
    // A PNG without a background carries its opacity; a PPM has no place for one, and a figure simply leaves the
    // background out.
    const bool transparent = request.Drawing.Transparent && !figure &&
                             (request.OutPath == "-" || PictureFormatFor(request.OutPath) == TPictureFormat::Png);
    std::vector<uint8_t> alpha;
    TDraw3D draw;
    SizeDrawnPicture(draw, request.Drawing);
    TDrawOutcome outcome;
    TDrawnFrom drawnFrom;
    try {
        // With the picture on standard output, the fitted window goes to standard error.
        std::FILE* fitShown = request.OutPath == "-" ? Err : Out;
        outcome = DrawUntilAFault(request, draw, watch.Progress(), fitShown, drawnFrom,
                                  figure ? &figure->Receiver : nullptr, transparent ? &alpha : nullptr);
        watch.ThrowIfInterrupted();
    } catch (const TRenderInterrupted& interrupted) {
        watch.Progress().Clear();
        output.Abandon();
        std::fputs("velmora: interrupted; nothing written\n", Err);
        return InterruptedExitStatus(interrupted.Signal);
    }
    watch.Progress().Clear();
    FinishPicture(draw, request.Drawing);
    if (!outcome.Message.empty()) std::fprintf(Err, "%s\n", ShownOutcome(outcome, request, draw).c_str());
    if (drawnFrom.CellsLeftOut > 0)
        std::fprintf(Err, "velmora: left out %lld cells %s\n", static_cast<long long>(drawnFrom.CellsLeftOut),
                     LeftOutWhere(request.Drawing));
    if (outcome.Status != ExitFinished && !request.KeepPartial) return outcome.Status;
    drawnFrom.Recipe.Ended = EndedAs(outcome);
    FinishRequestDataPack(request, drawnFrom.Recipe.DataFile);
    const bool written = figure
                             ? output.WriteBytes(FigureBytes(*figure, draw.Picture, drawnFrom.Recipe), error)
                             : output.Write(draw.Picture, RecipeChunks(drawnFrom.Recipe), drawnFrom.Recipe.Drawing.Dpi,
                                            error, alpha.empty() ? nullptr : alpha.data());
    if (!written) {
        std::fprintf(Err, "velmora: %s\n", ShownText(error).c_str());
        return outcome.Status == ExitFinished ? ExitMessage : outcome.Status;
    }
    if (outcome.Status == ExitFinished) {
        if (const std::optional<std::string> problem = WriteRequestDataOut(request, draw)) {
            std::fprintf(Err, "velmora: %s\n", ShownText(*problem).c_str());
            return ExitMessage;
        }
    }
    return outcome.Status;
}
