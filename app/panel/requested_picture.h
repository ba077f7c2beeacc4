#pragma once
// The picture that a set of option values draws, as velmora --render makes it and the windows' "Save picture at
// size…" makes it off the screen: the same code for both, so both write the same bytes. The panel's texts are
// read and Start pressed the requested number of times, the generator going on from one drawing to the next.
// Free of any window and of the command line's output: the caller shows the progress and writes the file.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/draw/axes_values.h"
#include "app/draw/drawing_options.h"
#include "app/draw/facet_receiver.h"
#include "app/draw/sweep_params.h"

#include "app/draw/draw3d.h"
#include "app/draw/kept_heights.h"
#include "app/draw/sweep_params.h"
#include "app/panel/option_table.h"
#include "app/panel/recipe.h"

// What the caller shows of the progress; either may be empty.
struct TPictureProgress {
    std::function<void(int64_t Rows)> Plan; // the rows all the starts draw, once, before the first row
    std::function<void()> RowDone;          // after every row; it sees neither the picture nor the generator
};

enum class TPictureEnd {
    Finished,
    Message,      // the formula engine or the panel's reading reported one
    Fault,        // a floating-point fault
    RowsNeverEnd, // the rows would never end, and the drawing stopped
};

struct TRequestedPicture {
    TPictureEnd End = TPictureEnd::Finished;
    std::string Message; // how it ended otherwise, for the user
    TRecipe Recipe;      // of the last drawing, with how it ended
    int64_t CellsLeftOut = 0;
};

// How the drawings of one frame of an animation differ from the panel's; left empty for a still.
struct TPictureFrame {
    // Called after the panel's texts are read for each drawing: puts the frame's values in place of theirs (the
    // view's angles into Params, the distance and the light into Draw, the formula's T into Drawing).
    std::function<void(TDraw3D& Draw, TSweepParams& Params, TDrawingOptions& Drawing)> Replace;
    // With axes, the box and ticks every frame keeps (AxesValuesOf); unset, each drawing works out its own.
    std::optional<TAxesValues> KeptAxes;
    // The heights the still's fit measured for exactly its drawing (FitPanelWindow's Known); null for none.
    std::shared_ptr<const TKnownHeights> KnownHeights;
    // Frames drawn side by side keep the CPUs busy already: a second thread for the cells would only compete.
    bool OneThread = false;
    // Without OneThread, the threads that work out the heights of the rows ahead (TSweepOptions::HeightHelpers):
    // the frame's share of the CPUs.
    int HeightHelpers = -1;
    // Without OneThread, the threads that paint the cells in bands of rows where they pay, at most
    // (TSweepOptions::PaintingBands): negative, as many as the CPUs leave.
    int PaintingBands = -1;
};

// Draws the picture of the values' texts, drawing options, generator start and presses of Start into Draw's
// picture, which it sizes for the drawing (SizeDrawnPicture) and leaves the size asked for, anti-aliased, however
// the drawing ended (FinishPicture), unless something thrown passed through. Generator is the noise generator's state
// the drawings go on from (the caller's), left where the last drawing left it. The
// picture window is the texts' own: the caller sets EditY2's text for the size or fits the window first where it wants
// that. The caller's interruption check may end the drawing by throwing, which passes through.
// Frame, when given, makes the drawings those of a frame; Facets, when given, takes the cells and the overlay of a
// vector picture (facet_receiver.h).
TRequestedPicture DrawRequestedPicture(const TOptionValues& Values, TDraw3D& Draw, uint32_t& Generator,
                                       const TPictureProgress& Progress, const TPictureFrame& Frame = {},
                                       const TFacetReceiver* Facets = nullptr);

// The rows a sweep from BoundY1 to BoundY2 in SegmY segments draws: one more than the segments when the
// limits rise, else the one row that every drawing starts. An estimate: the doubles may add up to one less.
int64_t PlannedRows(double BoundY1, double BoundY2, int32_t SegmY);

// The same for a drawing with these options: a data grid's rows of cells, else PlannedRows.
int64_t PlannedRowsOf(const TDrawingOptions& Drawing, const TFunctionLimits& Limits, const TSweepParams& Params);

// Where the cells left out as holes were: "where the formula has no value", or the data's missing heights.
const char* LeftOutWhere(const TDrawingOptions& Drawing);

// The message of a drawing stopped after Rows rows because they would never end.
std::string RowsNeverEnd(const TDraw3D& Draw, const TFunctionLimits& Limits, int32_t Rows);

// How a drawing ended, as its recipe tells it.
std::string EndedText(TPictureEnd End, const std::string& Message);
