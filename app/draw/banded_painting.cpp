#include "app/draw/banded_painting.h"

#include <pthread.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "app/draw/sweep_run.h"
#include "base/helper_thread.h"
#include "base/interruption.h"
#include "base/thread_signals.h"
#include "raster/band_fill.h"
#include "raster/random_jump.h"
#include "raster/rasterizer.h"

namespace {

constexpr std::chrono::milliseconds LookEvery{50};

// A chunk is a block of the queue, painted straight from there.
constexpr std::size_t CellsAChunk = TCellQueue::CellsPerBlock;

// Strips of rows dealt to the threads in turn: tall enough that a small triangle mostly lies in one, short enough
// that the cells of a few rows of the grid reach every thread's strips.
constexpr int32_t StripRows = 8;

// After this many meetings over triangles that could paint the marker colour, a drawing full of them is painted in
// order from there: meeting costs more than the threads gain. All threads count the same meetings.
constexpr int MeetingsAtMost = 256;

struct TPlannedTriangle {
    TPaintedTriangle Triangle;
    uint32_t Start; // the generator's steps before it, from the chunk's start
    uint32_t Steps; // the steps its fill takes
    bool MayMark;   // its noise could paint the marker colour
};

struct TChunk {
    const TQueuedCell* Cells = nullptr; // the queue's block, which it holds until the chunk is painted
    std::size_t CellCount = 0;
    bool EndsRow = false;
    // Worked out by the thread that plans the chunk.
    TPlannedTriangle Triangles[2 * CellsAChunk];
    // By triangle, the bands that paint it: those that own one of its rows, or all where it could paint the marker
    // colour (they meet after it). Apart from the triangles, so that a band skips the others' in a few cache lines.
    uint64_t Painters[2 * CellsAChunk];
    std::size_t TriangleCount = 0;
    uint32_t Steps = 0;
    bool HasFaceColor = false;
    TColorRGB FaceColor{};
    std::exception_ptr Fault; // the fault of the cell after the last triangle
    bool Planned = false;     // under the sequencing mutex
    // Set when the chunks before are planned.
    uint32_t Base = 0;
    std::atomic<int> BandsLeft{0};
};

// Everything the threads share. Chunk n lives in slot n % slots; counters count chunks from the drawing's start.
struct TBands {
    TBands(TCellQueue& queue, int bands, uint32_t seed)
        : Queue(queue), Count(bands), Seed(seed), Slots(TCellQueue::Blocks),
          Meeting(bands, [this] { MarkerSeenByAll = MarkerSeen.load(); })
    {
        for (std::unique_ptr<TChunk>& slot : Slots) slot = std::make_unique<TChunk>();
    }
    TChunk& Chunk(uint64_t n) { return *Slots[n % Slots.size()]; }

    TCellQueue& Queue;
    const int Count;
    const uint32_t Seed;
    std::vector<std::unique_ptr<TChunk>> Slots;

    std::atomic<uint64_t> Filled{0};        // chunks the calling thread has put in
    std::atomic<uint64_t> Claimed{0};       // chunks a thread has taken to plan
    std::atomic<uint64_t> Based{0};         // chunks planned, with all before them, and given their base
    std::atomic<uint64_t> Painted{0};       // chunks every thread has painted: their slots are free
    std::atomic<uint64_t> Last{UINT64_MAX}; // the number of chunks, once known
    std::atomic<bool> Stop{false};
    // Told whenever something a waiting thread may wait for has changed.
    TChangeSignal Changes;

    std::mutex Sequencing; // the chunks' Planned and the base of the next
    uint32_t NextBase = 0;
    std::atomic<uint64_t> Faulted{UINT64_MAX}; // the chunk a fault ended the planning in

    // The calling thread waits here for free slots and for painted rows, looking for interruption meanwhile.
    std::mutex Calling;
    std::condition_variable Freed;

    // The threads meet after each triangle that could paint the marker colour, and decide whether one did.
    TMeeting Meeting;
    std::atomic<bool> MarkerSeen{false};
    bool MarkerSeenByAll = false; // decided at the last meeting
    // Once the painting goes on in order, the first thread alone paints, with this generator. Both are written by
    // that thread and read by the calling thread once the chunks it painted so are counted painted.
    bool InOrder = false;
    uint32_t InOrderGenerator = 0;
};

// A change every waiting thread may take up.
void Bump(TBands& bands) { bands.Changes.Changed(); }

// One thread's part: its rows, its own painter for the chunks it plans (which keeps pixels of corners by serial,
// and any thread projects a corner to the same pixel), and room for an outline as tall as the picture.
struct TBandWork {
    TBands& Bands;
    TBandRows Rows;
    TCellPainter Planner;
    std::vector<int32_t> First, Last;
    bool InOrder = false;
    int Meetings = 0;
    uint32_t LeapedSteps = 0; // where LeapedState stands in the drawing's sequence
    uint32_t LeapedState = 0;

    TOutlineRows Outline() { return {First.data(), Last.data()}; }
};

void PlanCell(TBandWork& work, TChunk& chunk, const TQueuedCell& cell)
{
    const TColorRGB colour = ShadeCell(work.Planner, cell.Corners);
    chunk.HasFaceColor = true;
    chunk.FaceColor = colour;
    const TPicture& picture = work.Planner.Canvas->Picture;
    for (int triangle = 0; triangle < 2; ++triangle) {
        TPixelPoint pixels[3];
        ProjectTriangle(work.Planner, cell.Corners, triangle, pixels);
        const TPaintedTriangle painted{pixels[0], pixels[1], pixels[2], colour};
        if (!TriangleInPicture(picture, painted)) continue;
        const uint32_t steps = TriangleSteps(painted, work.Planner.Disp, work.Outline());
        const bool mayMark = MayPaintMarker(colour, work.Planner.Rough);
        chunk.Painters[chunk.TriangleCount] =
            mayMark ? ~uint64_t{0}
                    : BandsOfRows(StripRows, work.Rows.Bands, std::min({pixels[0].Y, pixels[1].Y, pixels[2].Y}),
                                  std::max({pixels[0].Y, pixels[1].Y, pixels[2].Y}));
        chunk.Triangles[chunk.TriangleCount++] = {painted, chunk.Steps, steps, mayMark};
        chunk.Steps += steps;
    }
}

// The chunk's triangles and steps, up to a cell whose colour or pixels fault.
void Plan(TBandWork& work, TChunk& chunk)
{
    chunk.TriangleCount = 0;
    chunk.Steps = 0;
    chunk.HasFaceColor = false;
    chunk.Fault = nullptr;
    try {
        for (std::size_t i = 0; i < chunk.CellCount; ++i) PlanCell(work, chunk, chunk.Cells[i]);
    } catch (...) {
        chunk.Fault = std::current_exception();
    }
}

// The chunk is planned: it and the planned chunks after it get their bases, up to one that is not yet planned;
// none after a chunk that faulted.
void Sequence(TBands& bands, uint64_t n)
{
    const std::lock_guard lock(bands.Sequencing);
    bands.Chunk(n).Planned = true;
    uint64_t based = bands.Based.load(std::memory_order_relaxed);
    while (based < bands.Filled.load(std::memory_order_acquire) && bands.Faulted.load() == UINT64_MAX) {
        TChunk& chunk = bands.Chunk(based);
        if (!chunk.Planned) break;
        chunk.Planned = false;
        chunk.Base = bands.NextBase;
        bands.NextBase += chunk.Steps;
        chunk.BandsLeft.store(bands.Count, std::memory_order_relaxed);
        if (chunk.Fault) {
            bands.Faulted.store(based);
            bands.Last.store(based + 1);
        }
        ++based;
    }
    bands.Based.store(based, std::memory_order_release);
}

uint32_t StateAt(TBandWork& work, uint32_t steps)
{
    work.LeapedState = LeapRandomState(work.LeapedState, steps - work.LeapedSteps);
    work.LeapedSteps = steps;
    return work.LeapedState;
}

void PaintInOrder(TBandWork& work, const TPlannedTriangle& planned)
{
    const TPaintedTriangle& t = planned.Triangle;
    FillTriangle(work.Planner.Canvas->Picture, work.Bands.InOrderGenerator, t.A, t.B, t.C, t.Color.Red, t.Color.Green,
                 t.Color.Blue, work.Planner.Rough, work.Planner.Disp);
}

void GoOnInOrder(TBandWork& work, uint32_t steps)
{
    work.InOrder = true;
    if (work.Rows.Band != 0) return;
    work.Bands.InOrder = true;
    work.Bands.InOrderGenerator = LeapRandomState(work.Bands.Seed, steps);
}

// All threads have painted up to a triangle that could paint the marker colour. Where one did, or after too many
// such meetings, the first thread goes on in order from the steps after it.
void Meet(TBandWork& work, uint32_t stepsAfter)
{
    ++work.Meetings;
    work.Bands.Meeting.ArriveAndWait();
    if (work.Bands.MarkerSeenByAll || work.Meetings >= MeetingsAtMost) GoOnInOrder(work, stepsAfter);
}

void PaintChunk(TBandWork& work, const TChunk& chunk)
{
    TPicture& picture = work.Planner.Canvas->Picture;
    for (std::size_t i = 0; i < chunk.TriangleCount; ++i) {
        if (work.InOrder) {
            if (work.Rows.Band == 0) PaintInOrder(work, chunk.Triangles[i]);
            continue;
        }
        if ((chunk.Painters[i] >> work.Rows.Band & 1) == 0) continue;
        const TPlannedTriangle& planned = chunk.Triangles[i];
        const uint32_t start = StateAt(work, chunk.Base + planned.Start);
        const bool marked = FillTriangleInBand(picture, start, planned.Triangle, work.Planner.Rough, work.Planner.Disp,
                                               work.Rows, work.Outline(), planned.MayMark);
        if (marked) work.Bands.MarkerSeen.store(true);
        if (planned.MayMark) Meet(work, chunk.Base + planned.Start + planned.Steps);
    }
}

// The last thread to paint a chunk gives its block back to the queue's worker at once: nothing reads a block's cells
// once it is painted, and the queue only counts the blocks given back.
void ChunkPainted(TBands& bands, uint64_t n)
{
    if (bands.Chunk(n).BandsLeft.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    bands.Queue.Release();
    {
        const std::lock_guard lock(bands.Calling);
        bands.Painted.store(n + 1, std::memory_order_release);
    }
    bands.Freed.notify_one();
}

// Claims the next chunk put in and not yet claimed; false when there is none.
bool ClaimChunk(TBands& bands, uint64_t& n)
{
    n = bands.Claimed.load();
    while (n < bands.Filled.load(std::memory_order_acquire) && n < bands.Last.load())
        if (bands.Claimed.compare_exchange_weak(n, n + 1)) return true;
    return false;
}

void Work(TBandWork& work)
{
    TBands& bands = work.Bands;
    // A marker pixel drawn before the cells (the axes behind them, say) leaves the painting to go in order.
    if (BandHasMarker(work.Planner.Canvas->Picture, work.Rows)) bands.MarkerSeen.store(true);
    bands.Meeting.ArriveAndWait();
    if (bands.MarkerSeenByAll) GoOnInOrder(work, 0);
    for (uint64_t next = 0;;) {
        const uint32_t epoch = bands.Changes.Seen();
        if (bands.Stop.load() || next >= bands.Last.load()) break;
        if (next < bands.Based.load(std::memory_order_acquire)) {
            PaintChunk(work, bands.Chunk(next));
            ChunkPainted(bands, next++);
            continue;
        }
        uint64_t claimed = 0;
        if (ClaimChunk(bands, claimed)) {
            Plan(work, bands.Chunk(claimed));
            Sequence(bands, claimed);
            Bump(bands);
            continue;
        }
        bands.Changes.WaitForChange(epoch);
    }
    bands.Meeting.ArriveAndLeave();
}

void StartBandWork(TBandWork& work, const TCellPainter& painter, int band)
{
    work.Rows = {StripRows, work.Bands.Count, band};
    StartPainting(work.Planner, *painter.Canvas, painter.View, painter.Rough, painter.Disp, 0);
    const std::size_t height = static_cast<std::size_t>(painter.Canvas->Picture.Height);
    work.First.assign(height, 0);
    work.Last.assign(height, 0);
    work.LeapedState = work.Bands.Seed;
}

// The calling thread's side: it puts the queue's cells in and waits, looking for interruption.
class TCalling {
public:
    TCalling(TBands& bands, TCellPainter& painter, uint32_t& home, const TSweepOptions& options)
        : bands_(bands), painter_(painter), home_(home), afterRow_(options.AfterRow), pictureDue_(options.PictureDue)
    {}

    // Puts the queue's block in as a chunk. Returns false when a fault has ended the planning: nothing after it is
    // painted.
    bool PutIn(const TCellBlockView& block)
    {
        if (bands_.Faulted.load() != UINT64_MAX) return false;
        const uint64_t n = bands_.Filled.load(std::memory_order_relaxed);
        if (n >= bands_.Slots.size()) {
            // The slot's last chunk must be painted, and counted, before it takes this one; the worker could not
            // have written the block otherwise.
            WaitUntilPainted(n - bands_.Slots.size() + 1);
            Account(n - bands_.Slots.size() + 1);
        }
        TChunk& chunk = bands_.Chunk(n);
        chunk.Cells = block.Cells;
        chunk.CellCount = block.Count;
        chunk.EndsRow = block.Count > 0 && block.Cells[block.Count - 1].RowEnd; // a row ends only there
        if (chunk.EndsRow) --chunk.CellCount;
        bands_.Filled.store(n + 1, std::memory_order_release);
        // One thread works the chunk out; it wakes the others to paint it.
        bands_.Changes.Changed(TChangeSignal::TWake::One);
        if (chunk.EndsRow && afterRow_) RowEnded(n);
        ReportPaintedRows();
        return true;
    }

    // Every chunk put in is painted, or up to the one that faulted; the painter is left as painting in order leaves
    // it.
    void Finish()
    {
        bands_.Last.store(std::min(bands_.Last.load(), bands_.Filled.load()));
        Bump(bands_);
        WaitUntilPainted(bands_.Last.load());
        ReportPaintedRows();
        LeaveAsAfter(bands_.Last.load());
    }

    std::exception_ptr Fault()
    {
        const uint64_t faulted = bands_.Faulted.load();
        return faulted == UINT64_MAX ? nullptr : bands_.Chunk(faulted).Fault;
    }

private:
    void WaitUntilPainted(uint64_t chunks)
    {
        std::unique_lock lock(bands_.Calling);
        while (bands_.Painted.load(std::memory_order_acquire) < std::min(chunks, bands_.Last.load())) {
            bands_.Freed.wait_for(lock, LookEvery);
            lock.unlock();
            CheckForInterruption();
            lock.lock();
        }
    }

    // The steps and the last colour of the painted chunks before Chunks, while their slots still hold them.
    void Account(uint64_t chunks)
    {
        for (; accounted_ < chunks; ++accounted_) {
            const TChunk& chunk = bands_.Chunk(accounted_);
            if (chunk.HasFaceColor) {
                faceColor_ = chunk.FaceColor;
                hasFaceColor_ = true;
            }
            steps_ += chunk.Steps;
        }
    }

    // The generator and FaceColor as painting in order leaves them after the first Chunks chunks.
    void LeaveAsAfter(uint64_t chunks)
    {
        Account(chunks);
        if (hasFaceColor_) painter_.Canvas->FaceColor = faceColor_;
        painter_.Generator = bands_.InOrder ? bands_.InOrderGenerator : LeapRandomState(bands_.Seed, steps_);
    }

    // A row is put in: where AfterRow will look at the picture, it waits until the row is painted; elsewhere the
    // row is told once it is.
    void RowEnded(uint64_t n)
    {
        rowEnds_[endedRows_++ % rowEnds_.size()] = n;
        if (pictureDue_ && !pictureDue_()) return;
        WaitUntilPainted(n + 1);
        if (bands_.Faulted.load() <= n) return; // a fault ended the painting before the row's end
        ReportPaintedRows(n);
    }

    // The rows painted since the last look, each told in order, but those from a fault on; the last that ends at
    // chunk Seen is told with the generator and FaceColor as painting in order leaves them there.
    void ReportPaintedRows(uint64_t seen = UINT64_MAX)
    {
        const uint64_t painted = bands_.Painted.load(std::memory_order_acquire);
        const uint64_t faulted = bands_.Faulted.load();
        for (; reportedRows_ < endedRows_ && rowEnds_[reportedRows_ % rowEnds_.size()] < painted; ++reportedRows_) {
            const uint64_t n = rowEnds_[reportedRows_ % rowEnds_.size()];
            if (n >= faulted) continue;
            if (n != seen) {
                afterRow_();
                continue;
            }
            LeaveAsAfter(n + 1);
            home_ = painter_.Generator;
            afterRow_();
        }
    }

    TBands& bands_;
    TCellPainter& painter_;
    uint32_t& home_;
    const std::function<void()>& afterRow_;
    const std::function<bool()>& pictureDue_;
    // The chunks that end a row, round a ring, with how many rows ended and how many are told. A row is told once
    // its chunk is painted, at the latest when its slot takes a chunk again: no more rows wait than the chunks in
    // flight and the one just put in.
    std::array<uint64_t, TCellQueue::Blocks + 1> rowEnds_{};
    uint64_t endedRows_ = 0;
    uint64_t reportedRows_ = 0;
    uint64_t accounted_ = 0;
    uint32_t steps_ = 0;
    bool hasFaceColor_ = false;
    TColorRGB faceColor_{};
};

// However the painting ends, the threads stop and are waited for.
struct TStopOnExit {
    TBands& Bands;
    std::vector<std::unique_ptr<THelperThread>>& Threads;
    ~TStopOnExit()
    {
        Bands.Stop.store(true);
        Bump(Bands);
        for (std::unique_ptr<THelperThread>& thread : Threads) thread->Join();
        JudgeCpusAfresh();
    }
};

} // namespace

int BandsThatMayPay(int64_t Pixels, int64_t Cells)
{
    if (Pixels < PixelsWorthBands && Cells < CellsWorthBands) return 0;
    // Every thread looks at every chunk: a thread more pays for another share of cells or pixels.
    const int64_t worth = std::max({Cells / CellsWorthBands, Pixels / PixelsWorthBands, int64_t{2}});
    const int bands = std::min(
        {HelpersThatMayPay(UsableCpus() - 1), MostBands, static_cast<int>(std::min<int64_t>(worth, MostBands))});
    return bands >= 2 ? bands : 0;
}

TBandedEnd PaintCellsInBands(TCellPainter& Painter, TCellQueue& Queue, uint32_t& Home, const TSweepOptions& Options,
                             int Bands)
{
    TBands bands(Queue, Bands, Painter.Generator);
    std::vector<std::unique_ptr<TBandWork>> works;
    for (int band = 0; band < Bands; ++band) {
        works.push_back(std::make_unique<TBandWork>(TBandWork{bands, {}, {}, {}, {}}));
        StartBandWork(*works.back(), Painter, band);
    }
    std::vector<std::unique_ptr<THelperThread>> threads;
    for (int band = 0; band < Bands; ++band) {
        TBandWork* work = works[static_cast<std::size_t>(band)].get();
        threads.push_back(std::make_unique<THelperThread>([work] {
            pthread_setname_np(pthread_self(), "velmora paint");
            Work(*work);
        }));
        if (!threads.back()->Started()) {
            // The threads that did start wait at their first meeting for one that never comes: they are let go
            // without painting, and the queue is painted in order.
            bands.Stop.store(true);
            for (int missing = band; missing < Bands; ++missing) bands.Meeting.ArriveAndLeave();
            threads.pop_back();
            for (std::unique_ptr<THelperThread>& thread : threads) thread->Join();
            return {false, nullptr};
        }
    }
    TBandedEnd end{true, nullptr};
    {
        const TStopOnExit stop{bands, threads};
        TCalling calling(bands, Painter, Home, Options);
        for (;;) {
            const TCellBlockView block = Queue.Take(LookEvery);
            if (block.Finished) {
                end.End = Queue.End();
                break;
            }
            if (!block.Cells) {
                CheckForInterruption(); // a slow formula: nothing to paint yet
                continue;
            }
            if (!calling.PutIn(block)) break;
            CheckForInterruption();
        }
        calling.Finish();
        if (std::exception_ptr fault = calling.Fault()) std::rethrow_exception(fault);
    }
    return end;
}
