#pragma once
// The painting of a drawing's cells on several threads, to the bytes one painter gives in order. The cells come
// from the queue in chunks; any thread works a chunk out (each cell's colour and the pixels of its triangles, and the
// generator's steps each triangle takes), and every thread paints the triangles of every chunk, in order, into the
// rows of the picture it owns (band_fill.h). Where a triangle's noise could paint the marker colour that the fill
// stops at, all threads meet after it; if it did paint one, the rest is painted in order by one thread, so the bytes
// never depend on the threads.

#include <cstdint>
#include <exception>
#include <functional>

#include "app/draw/cell_painter.h"
#include "app/draw/cell_queue.h"
#include "app/draw/surface_sweep.h"
#include "raster/band_fill.h"

// A picture of fewer pixels, with fewer cells, is painted in order: the threads would cost more than they share.
inline constexpr int64_t PixelsWorthBands = 1000000;
inline constexpr int64_t CellsWorthBands = 16384;

// How many painting threads a picture of Pixels pixels with Cells cells may use now: one for each CellsWorthBands
// cells or PixelsWorthBands pixels, at most the usable CPUs less the calling thread's, the one for the cell queue's
// worker that starts next, and those of helpers at work; 0 where bands do not pay.
int BandsThatMayPay(int64_t Pixels, int64_t Cells);

// Paints the queue's cells, as the painter in order does, on Bands threads of their own beside the calling thread,
// which takes the queue's blocks, looks for interruption at least every 50 ms and calls Options.AfterRow for each
// row once it is painted (waiting for it where Options.PictureDue says the picture is due, and then with the
// picture, the generator home and FaceColor as painting in order leaves them there). Painter is the calling
// thread's painter, set up for the drawing: its view, noise, generator (the drawing's start) and canvas; it is left
// as painting in order would leave it, its generator and its canvas's FaceColor included, however the painting
// ends. Returns the exception the queue's worker finished with; throws the first fault of painting a cell once
// every cell before it is painted. Returns Started false, painting nothing, when the system gives no thread.
struct TBandedEnd {
    bool Started = false;
    std::exception_ptr End;
};
TBandedEnd PaintCellsInBands(TCellPainter& Painter, TCellQueue& Queue, uint32_t& Home, const TSweepOptions& Options,
                             int Bands);
