#include "app/mesh/surface_mesh.h"

#include <pthread.h>

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "base/helper_thread.h"

namespace {

// Ends the sweep once a row could not be written: the rest would go nowhere.
struct TWriteFailed {};

// Ends the sweep once the building thread stopped, by a failed write or by what it threw.
struct TBuilderStopped {};

// Ends the sweep at a row longer than a mesh's row may be.
struct TRowTooLong {};

// A row is held whole until the next one is built on it, a few times over: its cells waiting to be built, the
// row being built and the one before. A row beyond this many cells would take memory without bound (a grid of
// 1e9 x 1e9 cells, say), and no file could take a mesh of such rows anyway.
// A row has a cell more than its segments where the last step ends short of the limit, and one more where the
// steps drift.
constexpr std::size_t RowCellsHeld = MaxMeshRowCells + 2;

std::string RowTooLongText()
{
    return "a row of the grid has more cells than a mesh's row holds (some " + std::to_string(MaxMeshRowCells) +
           " segments, --segm-x)";
}

// Smaller grids are built between the rows: handing their rows over would cost more than it saves.
constexpr int64_t CellsWorthASecondThread = 4096;

// How many rows the sweep may be ahead of the builder, the row it fills included. Each buffer is reused row after
// row, so memory stays a few rows whatever the grid.
constexpr int64_t RowBuffers = 4;

TMeshCell MeshCellOf(const TCellCorners& corners)
{
    TMeshCell cell;
    for (std::size_t i = 0; i < cell.size(); ++i)
        cell[i] = {corners[i].X, corners[i].Y, corners[i].Z, corners[i].Known};
    return cell;
}

TSurfaceMeshResult SweepOnOneThread(TMeshBuilder& Builder, TDraw3D& Draw, const TFunctionLimits& Limits,
                                    const TSweepParams& Params, const TSweepOptions& Options)
{
    TCellSink sink;
    std::size_t cellsInRow = 0;
    sink.Cell = [&Builder, &cellsInRow](const TCellCorners& corners) {
        if (++cellsInRow > RowCellsHeld) throw TRowTooLong{};
        AddMeshCell(Builder, MeshCellOf(corners));
    };
    sink.RowEnd = [&Builder, &cellsInRow] {
        cellsInRow = 0;
        if (!EndMeshRow(Builder)) throw TWriteFailed{};
    };
    TSurfaceMeshResult result;
    try {
        result.Sweep = SweepCells(Draw, Limits, Params, Options, sink);
    } catch (const TWriteFailed&) {
        result.WriteFailed = true;
    } catch (const TRowTooLong&) {
        Builder.Writer.Error = RowTooLongText();
        result.WriteFailed = true;
    }
    return result;
}

// The rows between the sweeping thread and the building one. Row k lives in Rows[k % RowBuffers]: the sweep fills
// row Handed while Handed - Built < RowBuffers, and the builder takes the rows from Built up to Handed.
struct TRowRing {
    std::mutex Lock;
    std::condition_variable Changed;
    std::vector<TMeshCell> Rows[RowBuffers];
    int64_t Handed = 0, Built = 0;
    bool SweepEnded = false;  // no row comes after Handed
    bool LastRowOpen = false; // the sweep ended within row Handed - 1: its cells are built, the row is not ended
    bool BuilderStopped = false;
    bool WriteFailed = false;
    std::exception_ptr Thrown;                  // what building threw
    std::vector<TMeshCell>* Filling = &Rows[0]; // the sweeping thread's alone
};

// The row is swept: the builder may take it, and the sweep goes on once a buffer is free.
void HandRow(TRowRing& ring)
{
    std::unique_lock lock(ring.Lock);
    ++ring.Handed;
    ring.Changed.notify_all();
    ring.Changed.wait(lock, [&] { return ring.BuilderStopped || ring.Handed - ring.Built < RowBuffers; });
    if (ring.BuilderStopped) throw TBuilderStopped{};
    ring.Filling = &ring.Rows[ring.Handed % RowBuffers];
}

// However the sweep ended: the part of a row it leaves goes to the builder as on one thread, unended.
void EndSweep(TRowRing& ring)
{
    const std::lock_guard lock(ring.Lock);
    if (!ring.BuilderStopped && !ring.Filling->empty()) {
        ++ring.Handed;
        ring.LastRowOpen = true;
    }
    ring.SweepEnded = true;
    ring.Changed.notify_all();
}

// The building thread: every handed row in order, until the sweep ended and every row is built, or a row fails.
void BuildRows(TRowRing& ring, TMeshBuilder& builder) noexcept
{
    pthread_setname_np(pthread_self(), "velmora mesh"); // as top -H and debuggers show it
    try {
        std::unique_lock lock(ring.Lock);
        for (;;) {
            ring.Changed.wait(lock, [&] { return ring.Built < ring.Handed || ring.SweepEnded; });
            if (ring.Built == ring.Handed) return;
            const bool open = ring.SweepEnded && ring.LastRowOpen && ring.Built + 1 == ring.Handed;
            std::vector<TMeshCell>& row = ring.Rows[ring.Built % RowBuffers];
            lock.unlock();
            for (const TMeshCell& cell : row) AddMeshCell(builder, cell);
            const bool written = open || EndMeshRow(builder);
            row.clear();
            lock.lock();
            ++ring.Built;
            ring.WriteFailed = !written;
            ring.BuilderStopped = !written;
            ring.Changed.notify_all();
            if (!written) return;
        }
    } catch (...) {
        const std::lock_guard lock(ring.Lock);
        ring.Thrown = std::current_exception();
        ring.BuilderStopped = true;
        ring.Changed.notify_all();
    }
}

TSurfaceMeshResult SweepOnTwoThreads(TMeshBuilder& Builder, TDraw3D& Draw, const TFunctionLimits& Limits,
                                     const TSweepParams& Params, const TSweepOptions& Options)
{
    TRowRing ring;
    // Room for a row of the planned grid up front; a row that needs more (steps that drift) grows its buffer once.
    if (Params.SegmX > 0 && static_cast<std::size_t>(Params.SegmX) < RowCellsHeld)
        for (std::vector<TMeshCell>& row : ring.Rows) row.reserve(static_cast<std::size_t>(Params.SegmX) + 2);
    THelperThread thread([&ring, &Builder] { BuildRows(ring, Builder); });
    if (!thread.Started()) return SweepOnOneThread(Builder, Draw, Limits, Params, Options);

    TCellSink sink;
    sink.Cell = [&ring](const TCellCorners& corners) {
        if (ring.Filling->size() >= RowCellsHeld) throw TRowTooLong{};
        ring.Filling->push_back(MeshCellOf(corners));
    };
    sink.RowEnd = [&ring] { HandRow(ring); };
    TSurfaceMeshResult result;
    std::exception_ptr sweepThrew;
    bool rowTooLong = false;
    try {
        result.Sweep = SweepCells(Draw, Limits, Params, Options, sink);
    } catch (const TBuilderStopped&) {
    } catch (const TRowTooLong&) {
        rowTooLong = true;
    } catch (...) {
        sweepThrew = std::current_exception();
    }
    EndSweep(ring);
    thread.Join();
    if (rowTooLong && !ring.Thrown && !ring.WriteFailed) {
        Builder.Writer.Error = RowTooLongText();
        return {TSweepResult{}, true};
    }
    // The builder only ever stops at a row the sweep reached, so its failure comes first in the grid's order.
    if (ring.Thrown) std::rethrow_exception(ring.Thrown);
    if (ring.WriteFailed) return {TSweepResult{}, true};
    if (sweepThrew) std::rethrow_exception(sweepThrew);
    return result;
}

bool WorthASecondThread(const TSweepParams& params, const TSweepOptions& options, TMeshThreads threads)
{
    if (threads != TMeshThreads::WherePays) return threads == TMeshThreads::TwoThreads;
    if (options.SecondThread == TSweepOptions::TSecondThread::Always) return true;
    return int64_t{params.SegmX} * params.SegmY >= CellsWorthASecondThread && MayRunOnSeveralCpus();
}

} // namespace

TSurfaceMeshResult SweepIntoMesh(TMeshBuilder& Builder, TDraw3D& Draw, const TFunctionLimits& Limits,
                                 const TSweepParams& Params, const TSweepOptions& Options, TMeshThreads Threads)
{
    if (WorthASecondThread(Params, Options, Threads)) return SweepOnTwoThreads(Builder, Draw, Limits, Params, Options);
    return SweepOnOneThread(Builder, Draw, Limits, Params, Options);
}
