/*
 * Draws a picture from option values without a window, running the requested number of starts one
 * after the other on the same TDraw3D and generator. Each start reads the texts afresh, sweeps the
 * surface and notes its generator value in the recipe, so the returned recipe describes the last
 * drawing begun. A message or endless rows end the series early, and a floating-point fault is
 * caught around all of it; in these cases the picture is still finished and the ending recorded.
 * The remaining functions count rows for the progress and word the endings.
 */
#include "app/panel/requested_picture.h"

#include <cstdio>

#include "app/draw/drawn_picture.h"
#include "app/draw/surface_sweep.h"
#include "app/draw/two_thread_drawing.h"
#include "app/panel/read_parameters.h"
#include "base/float_faults.h"

namespace {

void End(TRequestedPicture& picture, TPictureEnd end, std::string message)
{
    picture.End = end;
    picture.Message = std::move(message);
}

// Throws FloatFault, with the picture's recipe and count as they stood.
void DrawStarts(const TOptionValues& values, TDraw3D& draw, uint32_t& generator, const TPictureProgress& progress,
                const TPictureFrame& frame, const TFacetReceiver* facets, TRequestedPicture& picture)
{
    TFunctionLimits limits;
    for (int start = 0; start < values.Starts; ++start) {
        // This must come before the sweep, which gets a pointer to generator and may move it on.
        // After three starts the recipe holds the value the third began with, enough to redraw
        // that one alone.
        picture.Recipe.GeneratorStart = generator;
        TSweepParams params;
        if (const std::optional<TPanelReadError> error = ReadParameters(values.Texts, draw, limits, params))
            return End(picture, TPictureEnd::Message, error->Message);
        // The limits are known only once the texts are read, so the plan cannot be told earlier.
        // With 40 segments, rising limits and 2 starts it is 41 * 2 = 82 rows.
        if (start == 0 && progress.Plan) progress.Plan(PlannedRowsOf(values.Drawing, limits, params) * values.Starts);
        TSweepOptions options;
        options.StopWhenRowsStall = true;
        if (progress.RowDone) options.AfterRow = progress.RowDone;
        options.PictureDue = [] { return false; };
        options.Drawing = values.Drawing;
        // The frame's values go in after the texts are read, or the reading would replace them.
        // They change the sweep's copy of the drawing options, so the recipe keeps the caller's.
        if (frame.Replace) frame.Replace(draw, params, options.Drawing);
        options.KeptAxes = frame.KeptAxes;
        options.KnownHeights = frame.KnownHeights;
        options.Generator = &generator;
        options.Facets = facets;
        options.HeightHelpers = frame.HeightHelpers;
        options.PaintingBands = frame.PaintingBands;
        const TSweepResult result = frame.OneThread ? DrawSurface(draw, limits, params, options)
                                                    : DrawSurfaceInTwoThreads(draw, limits, params, options);
        // Stored before the endings are looked at, so a stopped drawing reports its count too;
        // each start overwrites the one before.
        picture.CellsLeftOut = result.SkippedCells;
        if (result.End == TSweepEnd::Message) return End(picture, TPictureEnd::Message, result.Message);
        if (result.End == TSweepEnd::RowsStalled)
            return End(picture, TPictureEnd::RowsNeverEnd, RowsNeverEnd(draw, limits, result.Rows));
    }
}

} // namespace

TRequestedPicture DrawRequestedPicture(const TOptionValues& Values, TDraw3D& Draw, uint32_t& Generator,
                                       const TPictureProgress& Progress, const TPictureFrame& Frame,
                                       const TFacetReceiver* Facets)
{
    SizeDrawnPicture(Draw, Values.Drawing);
    if (Values.GeneratorStart) Generator = *Values.GeneratorStart;
    TRequestedPicture picture;
    // Filled in before the drawing, so that the recipe is complete even when a fault cuts it
    // short.
    picture.Recipe.Texts = Values.Texts;
    picture.Recipe.Drawing = Values.Drawing;
    picture.Recipe.Motion = Values.Motion;
    picture.Recipe.Mesh = Values.Mesh;
    picture.Recipe.DataFile = Values.DataFile;
    try {
        DrawStarts(Values, Draw, Generator, Progress, Frame, Facets, picture);
    } catch (const FloatFault& fault) {
        End(picture, TPictureEnd::Fault, std::string(fault.what()) + ".");
    }
    // Reached after a fault as well, since that was caught above; any other exception skips it and
    // leaves the picture as it was.
    FinishPicture(Draw, Values.Drawing);
    picture.Recipe.Ended = EndedText(picture.End, picture.Message);
    return picture;
}

int64_t PlannedRows(double BoundY1, double BoundY2, int32_t SegmY)
{
    // Widened before the addition, so the largest SegmY does not overflow. Limits that are equal,
    // falling or not a number give 1.
    return BoundY2 > BoundY1 && SegmY > 0 ? int64_t{SegmY} + 1 : 1;
}

int64_t PlannedRowsOf(const TDrawingOptions& Drawing, const TFunctionLimits& Limits, const TSweepParams& Params)
{
    // A row of cells lies between two rows of heights, so 5 rows of data make 4.
    if (Drawing.Data) return static_cast<int64_t>(Drawing.Data->Rows()) - 1;
    return PlannedRows(Limits.BoundY1, Limits.BoundY2, Params.SegmY);
}

const char* LeftOutWhere(const TDrawingOptions& Drawing)
{
    return Drawing.Data ? "where the data has no height" : "where the formula has no value";
}

std::string RowsNeverEnd(const TDraw3D& Draw, const TFunctionLimits& Limits, int32_t Rows)
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "velmora: the rows never end (y step %.17g from %.17g to %.17g); the drawing stopped after %d rows",
                  Draw.StepY, Limits.BoundY1, Limits.BoundY2, Rows);
    return text;
}

std::string EndedText(TPictureEnd End, const std::string& Message)
{
    switch (End) {
    case TPictureEnd::Finished: return "finished";
    case TPictureEnd::Message: return "message: " + Message;
    case TPictureEnd::Fault: return "fault: " + Message;
    // Covers RowsNeverEnd, whose longer message with the step and limits stays out of the recipe.
    default: return "the rows never end";
    }
}
