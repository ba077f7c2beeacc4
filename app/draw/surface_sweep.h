#pragma once
// The drawing of the surface: the grid of cells over the function limits, swept row by row.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/draw/axes_values.h"
#include "app/draw/cell_color.h"
#include "app/draw/corner_reuse.h"
#include "app/draw/draw3d.h"
#include "app/draw/drawing_options.h"
#include "app/draw/facet_receiver.h"
#include "app/draw/sweep_params.h"

struct TKnownHeights;

enum class TSweepEnd {
    Finished,    // the rows passed the upper limit of y
    Message,     // the formula engine reported an error; Message holds it
    RowsStalled, // a row did not move VarY up and the rows would go on for ever (only when asked to stop)
};

struct TSweepResult {
    TSweepEnd End = TSweepEnd::Finished;
    std::string Message;
    int32_t Rows = 0;         // rows this run started
    int64_t Cells = 0;        // cells whose two triangles this run drew
    int64_t SkippedCells = 0; // cells left out as holes (only with SkipUndefined)
};

struct TSweepOptions {
    // Called after every row, on the thread that called the drawing: a window shows the rows drawn so far here,
    // and may end the drawing by throwing.
    std::function<void()> AfterRow;
    // Asked at the end of each row, before that row's AfterRow: whether AfterRow will look at the picture (or the
    // generator) then. The painting on several threads waits for the row only where it will; elsewhere AfterRow
    // comes once the row is painted, in order, while later rows may be painting. Null: AfterRow always looks.
    std::function<bool()> PictureDue;
    // Called once the picture is cleared and the view, light, steps and formula are ready, before the first row, on
    // the calling thread: what lies behind the surface (a box, a grid) is drawn here.
    std::function<void(TDraw3D&)> BeforeRows;
    // Without an Exit button to press, a drawing whose rows never end has to stop by itself.
    bool StopWhenRowsStall = false;
    TDrawingOptions Drawing;
    // With Drawing.Axes, the box and ticks to draw (AxesValuesOf), as the frames of an animation keep them; unset,
    // each drawing works out its own.
    std::optional<TAxesValues> KeptAxes;
    // The noise generator's state, which the drawing goes on from and leaves advanced (also before each
    // AfterRow); its owner is the caller. Null for a drawing that nothing goes on from: its noise starts from 0.
    uint32_t* Generator = nullptr;
    // Where the drawing leaves the heights it spans, before BeforeRows: the options' HeightSpan when given, else
    // the least and greatest z of the corners (height_range.h), measured for this even without a colour map; unset
    // when no corner has a value. Null: measured only for a colour map without a HeightSpan.
    std::optional<THeightSpan>* Heights = nullptr;
    // With Drawing.Box, the heights of exactly this drawing measured before it (by its fit), taken in place of its
    // own heights pass; null: it measures them itself.
    std::shared_ptr<const TKnownHeights> KnownHeights;
    // Whether DrawSurfaceInTwoThreads works out the cells on a second thread only where that pays (two usable
    // CPUs and a grid large enough), or whenever the system gives it a thread, as its tests do on any machine;
    // Always also calls in the helpers of the heights ahead from the first row, whatever the formula costs.
    enum class TSecondThread { WherePays, Always } SecondThread = TSecondThread::WherePays;
    // The threads beside those two that work out the heights of the rows ahead (heights_ahead.h); negative: as
    // many as the usable CPUs leave. The picture is the same whatever the number.
    int HeightHelpers = -1;
    // The threads that paint the cells' pixels in bands of rows beside the calling thread, which then only hands
    // them the cells (banded_painting.h), where they pay: at most this many, or as many as the CPUs leave when
    // negative; 0, the calling thread paints. With SecondThread Always, this many wherever they can paint. The
    // picture is the same whatever the number.
    int PaintingBands = -1;
    // For a vector picture: where the cells and the overlay go instead of the picture (facet_receiver.h).
    const TFacetReceiver* Facets = nullptr;
};

// Clears the picture, sets up mapping, view, light and steps, compiles the formula once and draws every cell on
// the calling thread. The limits and parameters are read once at the start. Throws FloatFault, which ends the
// drawing where it is; the picture keeps what was drawn. The picture is drawn as it is sized (drawn_picture.h
// sizes it for the options). With a colour map and no HeightSpan the heights are measured before the first row
// (height_range.h); a message, fault or rows that never end there end the drawing with nothing drawn.
TSweepResult DrawSurface(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                         const TSweepOptions& Options);

// Where a sweep without a picture hands its cells: every cell of the grid, row by row from BoundY1 and cell by cell
// from BoundX1 (the grid's own order, whatever FarFirst says), with the corners the drawing evaluates. A cell
// left out as a hole is handed over too, so the columns line up: its corners from the first without a value on
// are not Known. RowEnd is called after the last cell of every row.
struct TCellSink {
    std::function<void(const TCellCorners&)> Cell;
    std::function<void()> RowEnd;
};

// Starts as DrawSurface does (the picture cleared and mapped, view, light, steps and formula; BeforeRows and the
// heights for Options.Heights) and hands every cell that DrawSurface would draw, and every hole, to Sink, without
// drawing. The options that only colour or frame the picture (anti-aliasing, palette, heights span, ambient light,
// axes) are ignored. The result and the message are DrawSurface's; Options.AfterRow is called after each RowEnd.
// Throws FloatFault, where DrawSurface's evaluation of the corners would.
TSweepResult SweepCells(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                        const TSweepOptions& Options, const TCellSink& Sink);

// The part of the picture plane that the drawing's corners project into, as the smallest square that holds
// every corner where the formula has a value, grown by 5 % of its side on each side.
struct TPictureWindow {
    double X1 = 0.0, X2 = 0.0, Y1 = 0.0, Y2 = 0.0;
};

// Sets up the view and the steps as DrawSurface does and projects every corner the drawing would use, without
// drawing. Empty with Message set when the formula does not compile or no corner has a value (both messages
// end with the window unchanged). Throws FloatFault outside the evaluation and projection of corners.
std::optional<TPictureWindow> FitPictureWindow(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                                               const TDrawingOptions& Drawing, std::string& Message);

// The same for a picture Width wide and Height high: the smallest window of the picture's shape (square pixels)
// that holds every corner, grown by 5 % of its width and height on each side; for a square picture the one above.
std::optional<TPictureWindow> FitPictureWindow(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                                               const TDrawingOptions& Drawing, int32_t Width, int32_t Height,
                                               std::string& Message);

// The message when no corner of the grid has a value to fit the picture window to.
inline constexpr const char* NothingToFitText = "The formula has no value at any corner of the grid.";
// The same for data with a height at none of its corners.
inline constexpr const char* NoDataToFitText = "The data has no height at any corner of its grid.";
