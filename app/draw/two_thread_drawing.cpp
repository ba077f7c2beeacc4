#include "app/draw/two_thread_drawing.h"

#include <pthread.h>

#include <array>
#include <bit>
#include <chrono>
#include <exception>
#include <vector>

#include "base/helper_thread.h"
#include "base/interruption.h"

namespace {

constexpr std::chrono::milliseconds LookEvery{50};

// The queue the working thread fills; the thread's look ends its work once the painter has left.
thread_local const TCellQueue* workersQueue = nullptr;

void LookWhetherThePainterLeft()
{
    if (workersQueue->Closed()) throw TCellQueueClosed{};
}

void WorkOutCells(TDraw3D& draw, const TFunctionLimits& limits, const TSweepParams& params,
                  const TSweepOptions& options, TCellQueue& queue, TSweepResult& result)
{
    pthread_setname_np(pthread_self(), "velmora cells"); // as top -H and debuggers show it
    workersQueue = &queue;
    InterruptionCheck = LookWhetherThePainterLeft;
    try {
        result = SweepSurface(draw, limits, params, options);
        queue.Finish(nullptr);
    } catch (...) {
        queue.Finish(std::current_exception());
    }
}

// However the painting ends, the working thread is told and waited for.
struct TJoinOnExit {
    TCellQueue& Queue;
    THelperThread& Thread;
    ~TJoinOnExit()
    {
        Queue.Close();
        Thread.Join();
    }
};

// The pixels of the corners painted lately, by serial; a corner whose pixel has gone is projected again, to
// the same pixel.
struct TCachedPixel {
    uint64_t Serial = 0;
    TPixelPoint Pixel;
};

struct TPixelCache {
    std::vector<TCachedPixel> Slots;
    uint64_t Mask = 0;
};

void SizePixelCache(TPixelCache& cache, uint64_t serialsKept)
{
    const uint64_t size = std::bit_ceil(serialsKept);
    cache.Slots.assign(size, TCachedPixel{});
    cache.Mask = size - 1;
}

TPoint3D PointOf(const TQueuedCorner& corner) { return {corner.X, corner.Y, corner.Z}; }

// The cell as the one-thread drawing paints it: the colour, then each triangle's new corners and its fill.
void PaintCell(TDraw3D& draw, const TQueuedCell& cell, const TCellView& view, TPixelCache& cache,
               const TSweepParams& params)
{
    const TQueuedCorner* corners = cell.Corners;
    draw.FaceColor =
        CellColor(PointOf(corners[0]), PointOf(corners[1]), PointOf(corners[2]), view.Eye, view.Light, view.LightNorm);
    const TColorRGB c = draw.FaceColor;
    for (const std::array<int, 3>& order : TriangleCorners) {
        TPoint3D points[3];
        bool known[3];
        TPixelPoint pixels[3];
        for (int i = 0; i < 3; ++i) {
            const TQueuedCorner& corner = corners[order[i]];
            const TCachedPixel& cached = cache.Slots[corner.Serial & cache.Mask];
            points[i] = PointOf(corner);
            known[i] = cached.Serial == corner.Serial;
            pixels[i] = cached.Pixel;
        }
        ProjectNewCorners(view.Projection, points, known, pixels);
        for (int i = 0; i < 3; ++i) {
            const uint64_t serial = corners[order[i]].Serial;
            if (!known[i]) cache.Slots[serial & cache.Mask] = {serial, pixels[i]};
        }
        draw.FillTriangle(pixels[0], pixels[1], pixels[2], c.Red, c.Green, c.Blue, params.Rough, params.Disp);
    }
}

// Paints every cell as it comes, until the working thread finishes; returns the exception it finished with.
std::exception_ptr PaintCells(TDraw3D& draw, TCellQueue& queue, const TSweepParams& params,
                              const TSweepOptions& options)
{
    TPixelCache cache;
    for (;;) {
        const TCellBlockView block = queue.Take(LookEvery);
        if (block.Finished) return queue.End();
        if (!block.Cells) {
            CheckForInterruption(); // a slow formula: nothing to paint yet
            continue;
        }
        for (std::size_t i = 0; i < block.Count; ++i) {
            const TQueuedCell& cell = block.Cells[i];
            if (cell.RowEnd) {
                if (options.AfterRow) options.AfterRow();
                continue;
            }
            if (cache.Slots.empty()) SizePixelCache(cache, queue.View().SerialsKept);
            PaintCell(draw, cell, queue.View(), cache, params);
            CheckForInterruption();
        }
        queue.Release();
    }
}

} // namespace

TSweepResult DrawSurfaceInTwoThreads(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                                     const TSweepOptions& Options)
{
    if (!MayRunOnSeveralCpus()) return DrawSurface(Draw, Limits, Params, Options);
    StartPicture(Draw);
    TCellQueue queue;
    TSweepOptions working = Options;
    working.AfterRow = nullptr;
    working.Queue = &queue;
    TSweepResult result;
    THelperThread worker([&] { WorkOutCells(Draw, Limits, Params, working, queue, result); });
    if (!worker.Started()) return SweepSurface(Draw, Limits, Params, Options);
    std::exception_ptr end;
    {
        const TJoinOnExit join{queue, worker};
        end = PaintCells(Draw, queue, Params, Options);
    }
    if (end) std::rethrow_exception(end);
    return result;
}
