#pragma once
// One drawing, or one fit of the picture window, in progress: the sweep over the grid that works out the cells
// (the formula at their corners) and hands them on, row by row. The drawing on one thread hands each cell straight
// to its painter; the drawing on two runs the sweep on the working thread, on a copy of the drawing state, and
// hands the cells to the queue. Within the drawing layer only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/draw/cell_painter.h"
#include "app/draw/cell_queue.h"
#include "app/draw/corner_reuse.h"
#include "app/draw/surface_sweep.h"
#include "app/overlay/overlay_layout.h"
#include "base/float_faults.h"
#include "formula/postfix_program.h"

// The formula's outcomes at the corners a heights pass evaluated, in the order it evaluated them: the value each
// evaluation returned (0 for a fault), and what it gave, a value, a message or a fault of a kind. Nine bytes a
// corner, in two arrays, so a pass over a large grid keeps little.
struct TRecordedCorners {
    enum : uint8_t { Value = 0, Message = 1, FirstFault = 2 }; // a fault of kind K is FirstFault + K
    std::vector<double> Z;
    std::vector<uint8_t> Outcome;
};

inline void RecordCorner(TRecordedCorners& Recorded, double Z, bool Message)
{
    Recorded.Z.push_back(Z);
    Recorded.Outcome.push_back(Message ? TRecordedCorners::Message : TRecordedCorners::Value);
}

inline void RecordFault(TRecordedCorners& Recorded, FloatFaultKind Kind)
{
    Recorded.Z.push_back(0.0);
    Recorded.Outcome.push_back(static_cast<uint8_t>(TRecordedCorners::FirstFault + static_cast<uint8_t>(Kind)));
}

// The most outcomes a heights pass keeps for its drawing (18 MiB); the drawing evaluates the rest again.
inline constexpr std::size_t MaxRecordedCorners = std::size_t{1} << 21;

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

    // Heights from data: the cell being drawn is in column DataColumn of row DataRow of its grid.
    const TDataGrid* Data = nullptr;
    std::size_t DataColumn = 0, DataRow = 0;
    TPostfixProgram Program;
    std::string ErrText;
    TSweepResult Result;
    TCornerReuse Reuse;
    uint64_t Evaluations = 0;
    std::vector<double> CellXs, RowYs; // the planned grid, when it is planned
    // The picture-plane bounds of the corners a fit has seen.
    bool Fitted = false;
    double MinU = 0.0, MaxU = 0.0, MinV = 0.0, MaxV = 0.0;
    // Measuring the heights instead of drawing: the least and greatest z of the corners with a value, once Ranged.
    bool Ranging = false;
    bool Ranged = false;
    double MinZ = 0.0, MaxZ = 0.0;
    // The heights the colour map spans, once the drawing knows them.
    std::optional<THeightSpan> Heights;
    // The formula's outcomes at the corners the heights pass evaluated, in the order it evaluated them, which is
    // the drawing's order: the drawing takes them instead of evaluating again (its first Recorded->size() ones).
    bool Recording = false;
    uint64_t Attempts = 0; // evaluations started, whatever their outcome
    std::shared_ptr<TRecordedCorners> Recorded;
    // The axes planned at the start, with Drawing.Axes: their part in front is drawn at the end.
    std::shared_ptr<const TOverlayLayout> Axes;
};

// Clears the picture and maps the picture window onto it.
void StartPicture(TDraw3D& Draw);

// The start every drawing makes: the picture cleared and mapped, the run prepared, the heights measured where the
// colour map, the axes or Options.Heights need them, the axes planned and their part behind the surface drawn
// (with Drawing.Axes), then Options.BeforeRows. The drawing's ending when it ends before its first row: the
// compiler's message, or the measuring's message or rows that never end. Throws FloatFault.
std::optional<TSweepResult> StartDrawing(TSweepRun& Run, const TSweepOptions& Options);

// The end of a drawing whose rows have returned, however they ended: the axes' part in front of the surface.
TSweepResult EndDrawing(const TSweepRun& Run, TSweepResult Result);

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

// Whether the prepared run's sweep takes the cells far first, rows and cells as planned (else in the grid's order).
bool SweepsFarFirst(const TSweepRun& Run);

// The prepared run drawn on this thread.
TSweepResult PaintHere(TSweepRun& Run, const TSweepOptions& Options);
