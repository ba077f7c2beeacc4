#pragma once
// The one walk over the grid's cells, which every drawing, fit, measuring of the heights and mesh takes: the
// panel's order (rows from BoundY1 up, cells from BoundX1 right, the grid position stepping as the panel's sweep
// steps it) or, with Drawing.FarFirst and a planned grid, far cells first, split at the eye. Corners shared by
// neighbouring cells at the same doubles are worked out once. What varies is where a corner is put in x and y
// (corner_places.h), where its height comes from (corner_heights.h) and who receives the cells (a TCellConsumer); where
// a corner stands before it is projected is the consumers' (corner_placement.h). Within the drawing layer only.

#include "app/draw/corner_heights.h"
#include "app/draw/corner_reuse.h"
#include "app/draw/surface_sweep.h"

struct TSweepRun;

// Who receives the walked cells, through two plain functions on its own data: a call per cell, never per pixel.
struct TCellConsumer {
    // A cell worked out: Drawn when every corner has a height. A cell left out as a hole (Drawn false) comes only
    // with TakesHoles; its corners from the first without a height on are not Known.
    void (*Cell)(void* Context, const TCellCorners& Corners, bool Drawn) = nullptr;
    // After the last cell of every row; may be null.
    void (*RowEnd)(void* Context) = nullptr;
    void* Context = nullptr;
    bool TakesHoles = false;
};

// The consumer of an object whose Cell(const TCellCorners&, bool) and RowEnd() are its members.
template <typename T>
TCellConsumer ConsumerOf(T& Receiver, bool TakesHoles)
{
    TCellConsumer consumer;
    consumer.Cell = [](void* context, const TCellCorners& corners, bool drawn) {
        static_cast<T*>(context)->Cell(corners, drawn);
    };
    consumer.RowEnd = [](void* context) { static_cast<T*>(context)->RowEnd(); };
    consumer.Context = &Receiver;
    consumer.TakesHoles = TakesHoles;
    return consumer;
}

// Walks the prepared run's cells from their start, the corners where Run.Places puts them (corner_places.h), the
// heights from Heights, every cell to Consumer. Holes are allowed with Drawing.SkipUndefined or a source whose
// missing heights are holes; else the first corner without a height ends the walk with its message.
// Leaves the grid position (VarX, VarY) and the corners (Corner[0..3]) of Run.Draw as the panel's sweep leaves them,
// also where a fault ends it. The result counts the rows begun and the cells drawn and left out. Throws FloatFault,
// and whatever Heights and Consumer throw.
TSweepResult WalkCells(TSweepRun& Run, const THeightSource& Heights, const TCellConsumer& Consumer);
