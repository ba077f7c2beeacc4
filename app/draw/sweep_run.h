#pragma once
// One drawing, or one fit of the picture window or measuring of the heights, in progress: the run's own copies of
// what it reads, its compiled formula and its planned grid, which the walk over the cells (cell_walk.h) takes.
// The drawing on one thread hands each cell straight to its painter; the drawing on two walks on the working
// thread, on a copy of the drawing state, and hands the cells to the queue. Within the drawing layer only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/draw/cell_painter.h"
#include "app/draw/cell_walk.h"
#include "app/draw/contour_drawing.h"
#include "app/draw/corner_places.h"
#include "app/draw/kept_heights.h"
#include "app/draw/surface_sweep.h"
#include "app/overlay/overlay_layout.h"
#include "formula/postfix_program.h"
#include "geometry/corner_placement.h"

struct TSweepRun {
    // The state the walk writes: view, light, steps, grid position and corners; never the picture.
    TDraw3D* Draw = nullptr;
    // What the run reads, its own copies. Drawing.FarFirst and Drawing.SkipUndefined are the walk's order and
    // whether it allows holes.
    TFunctionLimits Limits;
    TSweepParams Params;
    TDrawingOptions Drawing;
    bool StopWhenRowsStall = false;
    // Where the walk puts the corners in x and y (given: a grid of data's own), and where they stand before they
    // are projected.
    TCornerPlaces Places;
    TCornerPlacement Placement;

    TPostfixProgram Program;
    std::string ErrText;
    std::vector<double> CellXs, RowYs; // the planned grid, when it is planned
    // With Drawing.ExactGrid, every corner's x and y (one more than the cells and rows), which the walk takes in
    // place of the stepped grid position; empty otherwise.
    std::vector<double> CornerXs, CornerYs;
    // The heights the colour map spans, once the drawing knows them; the heights pass's corners, once it has made
    // one, which the walks that follow take instead of asking the formula again.
    std::optional<THeightSpan> Heights;
    std::shared_ptr<const TKeptHeights> Kept;
    // The axes planned at the start, with Drawing.Axes: their part in front is drawn at the end.
    std::shared_ptr<const TOverlayLayout> Axes;
    // The contour lines, planned once the heights are measured; null without them.
    std::shared_ptr<const TContourPlan> Contours;
    // For a vector picture: the painter's receiver of cells, which also takes the overlay.
    const TFacetReceiver* Facets = nullptr;
};

// Clears the picture to the drawing's background and maps the picture window onto it.
void StartPicture(TDraw3D& Draw, const TDrawingOptions& Drawing = {});

// The start every drawing makes: the picture cleared and mapped, the run prepared, the heights measured where the
// colour map, the axes or Options.Heights need them, the axes planned and their part behind the surface drawn
// (with Drawing.Axes), then Options.BeforeRows. The drawing's ending when it ends before its first row: the
// compiler's message, or the measuring's message or rows that never end. Throws FloatFault.
std::optional<TSweepResult> StartDrawing(TSweepRun& Run, const TSweepOptions& Options);

// The end of a drawing whose rows have returned, however they ended: the axes' part in front of the surface.
TSweepResult EndDrawing(const TSweepRun& Run, TSweepResult Result);

TSweepRun SweepRunOf(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                     const TSweepOptions& Options);

// Sets up view, light and steps, compiles the formula and plans the grid; with Drawing.Data, the grid and the
// corners' places are the data's and no formula is compiled. False with the compiler's message in ErrText.
// Throws FloatFault.
bool PrepareSweep(TSweepRun& Run);

// The prepared run's cells walked to Consumer, with the heights of its formula or its data (those kept from its
// heights pass where it made one). Throws FloatFault.
TSweepResult Sweep(TSweepRun& Run, const TCellConsumer& Consumer);

// The same, the heights kept into Kept for the walks that follow.
TSweepResult SweepKeepingHeights(TSweepRun& Run, const TCellConsumer& Consumer, TKeptHeights& Kept);
// Sets Kept up for the corners of Run's grid, none kept yet.
void StartKeepingOf(const TSweepRun& Run, TKeptHeights& Kept);

// The result of a drawing ended by the compiler's message.
TSweepResult CompilerMessage(const TSweepRun& Run);

// The cells the prepared run expects to draw: the grid's size, at least.
int64_t PlannedCells(const TSweepRun& Run);

// How many cells of a row the walk keeps the corners of, for their neighbours: the planned row when it is short
// enough, else none.
std::size_t ReusedColumns(const TSweepRun& Run);

// A walked cell as the painter takes it.
void WorkedCornersOf(const TCellCorners& Cell, TWorkedCorner Corners[4]);

// What the painter of the run's cells needs: the run is prepared and the picture's mapping set.
TCellView PaintersViewOf(const TSweepRun& Run);

// The noise the painter gives the cells: none for a vector picture, which has no pixels to vary.
uint8_t PaintedRoughness(const TSweepRun& Run);
bool PaintedDispersion(const TSweepRun& Run);

// Where a drawing keeps the generator: the options' one, else Own, which starts from 0.
uint32_t& GeneratorHomeOf(const TSweepOptions& Options, uint32_t& Own);

// The painter's generator goes back home when the drawing ends, however it ends.
struct TGeneratorGoesHome {
    const TCellPainter& Painter;
    uint32_t& Home;
    ~TGeneratorGoesHome() { Home = Painter.Generator; }
};

// The row has ended: the generator is stored home, so AfterRow sees the drawing as far as it is painted, after
// PictureDue is asked.
void RowPainted(const TCellPainter& Painter, uint32_t& Home, const TSweepOptions& Options);

// Whether the prepared run's walk takes the cells far first, rows and cells as planned (else in the grid's order).
bool SweepsFarFirst(const TSweepRun& Run);

// Whether the prepared run's walk takes the corners of the exact grid.
bool WalksExactGrid(const TSweepRun& Run);

// The prepared run drawn on this thread.
TSweepResult PaintHere(TSweepRun& Run, const TSweepOptions& Options);
