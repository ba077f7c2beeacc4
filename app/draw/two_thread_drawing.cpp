#include "app/draw/two_thread_drawing.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include "app/draw/banded_painting.h"
#include "app/draw/cell_queue.h"
#include "app/draw/heights_ahead.h"
#include "app/draw/sweep_run.h"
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

// The working thread's cells into the queue, for the painter on the calling thread.
struct TQueueing {
    TCellQueue& Queue;
    void Cell(const TCellCorners& cell, bool)
    {
        TQueuedCell& queued = Queue.NewCell();
        WorkedCornersOf(cell, queued.Corners);
        queued.RowEnd = false;
        Queue.CommitCell();
    }
    void RowEnd() { Queue.EndRow(); }
};

// What the working thread owns: its copy of the drawing state (without the picture) and its sweep. It lives on the
// calling thread's stack beside the painter, and the working thread writes its grid position and corners at every
// corner: cache lines of its own keep the painter's lines from bouncing between the two CPUs.
struct alignas(64) TWorker {
    TDraw3D Draw;
    TSweepRun Run;
    TSweepResult Result;
};

// Draw's state without its picture, which stays where it is.
TDraw3D StateWithoutPicture(TDraw3D& draw)
{
    TPicture picture = std::move(draw.Picture);
    TDraw3D state = draw;
    draw.Picture = std::move(picture);
    return state;
}

// The working thread's state becomes Draw's, but for what the painter wrote.
void TakeStateBack(TDraw3D& draw, TDraw3D& worked) noexcept
{
    worked.Picture = std::move(draw.Picture);
    worked.FaceColor = draw.FaceColor;
    draw = std::move(worked);
}

void WorkOutCells(TWorker& worker, TCellQueue& queue, int helpers, THelpersWhen when)
{
    pthread_setname_np(pthread_self(), "velmora cells"); // as top -H and debuggers show it
    workersQueue = &queue;
    InterruptionCheck = LookWhetherThePainterLeft;
    try {
        TQueueing queueing{queue};
        worker.Result = SweepWithHeightsAhead(worker.Run, ConsumerOf(queueing, false), helpers, when);
        queue.Finish(nullptr);
    } catch (...) {
        queue.Finish(std::current_exception());
    }
}

// However the painting ends, the working thread is told and waited for, and its state comes back.
struct TJoinOnExit {
    TCellQueue& Queue;
    THelperThread& Thread;
    TDraw3D& Draw;
    TWorker& Worker;
    ~TJoinOnExit()
    {
        Queue.Close();
        Thread.Join();
        TakeStateBack(Draw, Worker.Draw);
        JudgeCpusAfresh(); // the waits of the drawing were for its own threads
    }
};

// Paints every cell as it comes, until the working thread finishes; returns the exception it finished with.
std::exception_ptr PaintCells(TCellPainter& painter, TCellQueue& queue, uint32_t& home, const TSweepOptions& options)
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
                RowPainted(painter, home, options);
                continue;
            }
            PaintCell(painter, cell.Corners);
            CheckForInterruption();
        }
        queue.Release();
    }
}

// Bands paint pixels: a vector picture's cells and the lines drawn on the surface go in order. The working thread
// is not yet at work, and its CPU is left to it.
int PaintingBandsOf(const TSweepRun& run, const TSweepOptions& options)
{
    if (run.Facets || (run.Contours && run.Contours->OnSurface)) return 0;
    const bool exactly = options.SecondThread == TSweepOptions::TSecondThread::Always;
    if (options.PaintingBands >= 0 && (exactly || options.PaintingBands == 0))
        return std::min(options.PaintingBands, MostBands);
    const TPicture& picture = run.Draw->Picture;
    const int bands = BandsThatMayPay(static_cast<int64_t>(picture.Width) * picture.Height, PlannedCells(run));
    return options.PaintingBands >= 0 ? std::min(bands, options.PaintingBands) : bands;
}

THelpersWhen HelpersWhen(const TSweepOptions& options, int bands)
{
    if (options.SecondThread == TSweepOptions::TSecondThread::Always) return THelpersWhen::Always;
    return bands > 0 ? THelpersWhen::FormulaOutweighsWalk : THelpersWhen::FormulaOutweighsPainting;
}

bool WorthASecondThread(const TSweepRun& run, const TSweepOptions& options)
{
    if (options.SecondThread == TSweepOptions::TSecondThread::Always) return true;
    return PlannedCells(run) >= CellsWorthASecondThread && SecondThreadMayPay();
}

} // namespace

TSweepResult DrawSurfaceInTwoThreads(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                                     const TSweepOptions& Options)
{
    TSweepRun run = SweepRunOf(Draw, Limits, Params, Options);
    if (std::optional<TSweepResult> ended = StartDrawing(run, Options)) return *ended;
    if (!WorthASecondThread(run, Options)) return EndDrawing(run, PaintHere(run, Options));

    TCellQueue queue;
    TWorker worker{StateWithoutPicture(Draw), run, {}};
    worker.Run.Draw = &worker.Draw;
    const int helpers = Options.HeightHelpers >= 0 ? Options.HeightHelpers : HelpersForHeightsAhead();
    const int bands = PaintingBandsOf(run, Options);
    const THelpersWhen when = HelpersWhen(Options, bands);
    THelperThread thread([&worker, &queue, helpers, when] { WorkOutCells(worker, queue, helpers, when); });
    if (!thread.Started()) return EndDrawing(run, PaintHere(run, Options));

    uint32_t own = 0;
    uint32_t& home = GeneratorHomeOf(Options, own);
    TCellPainter painter;
    std::exception_ptr end;
    {
        const TJoinOnExit join{queue, thread, Draw, worker};
        StartPainting(painter, Draw, PaintersViewOf(run), PaintedRoughness(run), PaintedDispersion(run), home);
        painter.Facets = run.Facets;
        const TGeneratorGoesHome goHome{painter, home};
        const TBandedEnd banded = bands > 0 ? PaintCellsInBands(painter, queue, home, Options, bands) : TBandedEnd{};
        end = banded.Started ? banded.End : PaintCells(painter, queue, home, Options);
    }
    if (end) std::rethrow_exception(end);
    return EndDrawing(run, worker.Result);
}
