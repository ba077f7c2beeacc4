#pragma once
// One drawing, or one fit of the picture window, in progress: the sweep over the grid that works out the cells
// (the formula at their corners) and hands them on, row by row. The drawing on one thread hands each cell straight
// to its painter; the drawing on two runs the sweep on the working thread, on a copy of the drawing state, and
// hands the cells to the queue. Within the drawing layer only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/draw/cell_painter.h"
#include "app/draw/cell_queue.h"
#include "app/draw/corner_reuse.h"
#include "app/draw/surface_sweep.h"
#include "formula/postfix_program.h"

struct TSweepRun {
    // The state the sweep writes: view, light, steps, grid position and corners; never the picture.
    TDraw3D* Draw = nullptr;
    // What the run reads, its own copies.
    TFunctionLimits Limits;
    TSweepParams Params;
    TDrawingOptions Drawing;
    bool StopWhenRowsStall = false;
    // Where the cells go: to a painter on this thread, with AfterRow after each row; to a queue; or, fitting,
    // nowhere.
    TCellPainter* Painter = nullptr;
    uint32_t* GeneratorHome = nullptr;
    const std::function<void()>* AfterRow = nullptr;
    TCellQueue* Queue = nullptr;
    bool Fitting = false;
    const TCellSink* Sink = nullptr; // every cell, holes included, in the grid's order, and no picture

    TPostfixProgram Program;
    std::string ErrText;
    TSweepResult Result;
    TCornerReuse Reuse;
    uint64_t Evaluations = 0;
    std::vector<double> CellXs, RowYs; // the planned grid, when it is planned
    // The picture-plane bounds of the corners a fit has seen.
    bool Fitted = false;
    double MinU = 0.0, MaxU = 0.0, MinV = 0.0, MaxV = 0.0;
};

// Clears the picture and maps the picture window onto it.
void StartPicture(TDraw3D& Draw);

// The start every drawing makes: the picture cleared and mapped, the run prepared, then Options.BeforeRows.
// False when the formula does not compile (CompilerMessage tells it).
bool StartDrawing(TSweepRun& Run, const TSweepOptions& Options);

TSweepRun SweepRunOf(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                     const TSweepOptions& Options);

// Sets up view, light and steps, compiles the formula and plans the grid. False with the compiler's message in
// ErrText. Throws FloatFault.
bool PrepareSweep(TSweepRun& Run);

// Every cell, and the end of every row, handed on; the fitted bounds when fitting. Throws FloatFault.
TSweepResult Sweep(TSweepRun& Run);

// The result of a drawing ended by the compiler's message.
TSweepResult CompilerMessage(const TSweepRun& Run);

// The cells the prepared run expects to draw: the grid's size, at least.
int64_t PlannedCells(const TSweepRun& Run);

// What the painter of the run's cells needs: the run is prepared and the picture's mapping set.
TCellView PaintersViewOf(const TSweepRun& Run);

// Where a drawing keeps the generator: the options' own, or the program's one.
uint32_t& GeneratorHomeOf(const TSweepOptions& Options);

// The painter's generator goes back home when the drawing ends, however it ends.
struct TGeneratorGoesHome {
    const TCellPainter& Painter;
    uint32_t& Home;
    ~TGeneratorGoesHome() { Home = Painter.Generator; }
};

// The row has ended: the generator is stored home, so AfterRow sees the drawing as far as it is painted.
void RowPainted(const TCellPainter& Painter, uint32_t& Home, const std::function<void()>& AfterRow);

// The prepared run drawn on this thread.
TSweepResult PaintHere(TSweepRun& Run, const TSweepOptions& Options);
