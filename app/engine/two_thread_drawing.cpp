#include "app/engine/two_thread_drawing.h"

#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <exception>
#include <system_error>
#include <thread>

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
    workersQueue = &queue;
    InterruptionCheck = LookWhetherThePainterLeft;
    try {
        result = SweepSurface(draw, limits, params, options);
        queue.Finish(nullptr);
    } catch (...) {
        queue.Finish(std::current_exception());
    }
}

// Started with every signal blocked, so that Ctrl+C reaches the calling thread, which watches for it. Not
// joinable when the system has no thread to give.
template <class TWork>
std::thread StartWorkingThread(TWork work)
{
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    std::thread thread;
    try {
        thread = std::thread(std::move(work));
    } catch (const std::system_error&) {}
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return thread;
}

// However the painting ends, the working thread is told and waited for.
struct TJoinOnExit {
    TCellQueue& Queue;
    std::thread& Thread;
    ~TJoinOnExit()
    {
        Queue.Close();
        Thread.join();
    }
};

void PaintCell(TDraw3D& draw, const TQueuedCell& cell, const TCellQueue& queue, const TSweepParams& params)
{
    draw.FaceColor = CellColor(cell.Corners[0], cell.Corners[1], cell.Corners[2], queue.Eye(), queue.Light());
    const TColorRGB c = draw.FaceColor;
    for (int t = 0; t < cell.Triangles; ++t)
        draw.FillTriangle(cell.Pixels[t][0], cell.Pixels[t][1], cell.Pixels[t][2], c.Red, c.Green, c.Blue, params.Rough,
                          params.Disp);
}

// Paints every cell as it comes, until the working thread finishes; returns the exception it finished with.
std::exception_ptr PaintCells(TDraw3D& draw, TCellQueue& queue, const TSweepParams& params,
                              const TSweepOptions& options)
{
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
            PaintCell(draw, cell, queue, params);
            CheckForInterruption();
        }
        queue.Release();
    }
}

} // namespace

TSweepResult DrawSurfaceInTwoThreads(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                                     const TSweepOptions& Options)
{
    StartPicture(Draw);
    TCellQueue queue;
    TSweepOptions working = Options;
    working.AfterRow = nullptr;
    working.Queue = &queue;
    TSweepResult result;
    std::thread worker = StartWorkingThread([&] { WorkOutCells(Draw, Limits, Params, working, queue, result); });
    if (!worker.joinable()) return SweepSurface(Draw, Limits, Params, Options);
    std::exception_ptr end;
    {
        const TJoinOnExit join{queue, worker};
        end = PaintCells(Draw, queue, Params, Options);
    }
    if (end) std::rethrow_exception(end);
    return result;
}
