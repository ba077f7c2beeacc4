#include "app/draw/heights_ahead.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/draw/grid_order.h"
#include "app/draw/sweep_run.h"
#include "base/float_faults.h"
#include "base/helper_thread.h"
#include "base/interruption.h"

namespace {

constexpr std::chrono::milliseconds LookEvery{50};
// Rows of the grid beyond this many are walked without help: the planned row starts are kept for all of them.
constexpr std::size_t MaxRowsAhead = std::size_t{1} << 22;
// The slots of the rows in flight, at most (16 MiB), whatever the row's length.
constexpr std::size_t MaxSlots = std::size_t{1} << 19;
// Helpers pay only where the formula is a good part of the walk's work. At 2000 x 2000 pixels and 1000 x 1000
// cells the painter is the slower of the two threads: the plain formula (150 ns a corner, timed as below) drew
// as fast with 13 helpers as without, at twice the CPU, while one of 650 ns a corner drew 2.4 x faster. The walk
// times its own first rows, at least CornersMeasured corners or TimeMeasured, before it calls the helpers in.
constexpr std::chrono::nanoseconds CornerWorthHelpers{400};
// Where the cells are painted on several threads, the walk's own work is the slower side: the plain formula is
// then worth them.
constexpr std::chrono::nanoseconds CornerWorthHelpersBesidePainters{60};
constexpr int64_t CornersMeasured = 512;
constexpr std::chrono::milliseconds TimeMeasured{1};

enum class TPhase { Measuring, Helped, Alone };

enum class TSlotState : uint8_t { Empty, Known, AskAgain };

// A corner of a cell as predicted: corners 0 to 3 of cell c stand where the walk puts them.
struct TSlot {
    double X = 0.0, Y = 0.0, Z = 0.0;
    TSlotState State = TSlotState::Empty;
};

// A thread's own source of heights (the formula's variables are written at every corner) and room for a row.
struct TEvaluator {
    TFormulaHeights Formula;
    TTakingKeptHeights Taking;
    THeightSource Source;
    std::vector<double> Ys, LowerYs;
    std::string Message;
};

void SetUpEvaluator(TEvaluator& evaluator, const TSweepRun& run, std::size_t cells)
{
    evaluator.Formula = {&run.Program, run.Draw->FormulaVariables()};
    evaluator.Source = FormulaHeightSource(evaluator.Formula);
    if (run.Kept) {
        evaluator.Taking = {run.Kept.get(), evaluator.Source};
        evaluator.Source = TakingKeptHeightSource(evaluator.Taking);
    }
    evaluator.Ys.resize(cells);
    evaluator.LowerYs.resize(cells);
}

struct TAhead {
    // The plan, read by every thread.
    const std::vector<double>* CellXs = nullptr;
    std::vector<double> RowYs;
    double StepX = 0.0, StepY = 0.0;
    std::size_t Cells = 0;
    int64_t Rows = 0;
    int64_t Window = 0;
    std::vector<TSlot> Slots; // Window rows of Cells x 4 slots, row s at s % Window

    std::mutex Lock;
    std::condition_variable Work, Done;
    // Rows are counted in the walk's steps: the grid's own order, or the far-first one.
    std::vector<int64_t> RowDone; // by ring place: the step whose row it holds worked out, or -1
    int64_t NextRow = 0;          // the first step nobody has taken
    int64_t WalkRow = -1;         // the step the walk is on
    int64_t WalkGridRow = -1;     // and its row in the grid's order
    bool FarFirst = false;
    std::size_t RowSplit = 0;
    std::atomic<bool> Stop{false};
    bool WalkWaits = false;

    TPhase Phase = TPhase::Measuring;
    int64_t MeasuredCorners = 0;
    std::chrono::nanoseconds MeasuredTime{0};
    std::chrono::nanoseconds CornerWorth = CornerWorthHelpers; // what a corner takes for the helpers to pay
    std::function<void()> CallHelpersIn;

    TEvaluator Walker;
    THeightSource WalkersOwn;
    int64_t WalksOwn = 0;
};

// The row of the grid the walk takes at Step.
int64_t RowOfStep(const TAhead& ahead, int64_t step)
{
    if (!ahead.FarFirst) return step;
    return static_cast<int64_t>(
        FarFirstPosition(static_cast<std::size_t>(step), static_cast<std::size_t>(ahead.Rows), ahead.RowSplit));
}

TSlot* RowSlots(TAhead& ahead, int64_t row)
{
    return ahead.Slots.data() + static_cast<std::size_t>(row % ahead.Window) * ahead.Cells * 4;
}

void Evaluate(TEvaluator& evaluator, TSlot& slot, int64_t i, int64_t j)
{
    evaluator.Message.clear();
    try {
        double z = 0.0;
        const bool known =
            evaluator.Source.Height(evaluator.Source.Context, i, j, slot.X, slot.Y, z, evaluator.Message);
        slot.Z = z;
        slot.State = known ? TSlotState::Known : TSlotState::AskAgain;
    } catch (...) {
        slot.State = TSlotState::AskAgain; // the walk meets it itself, if it gets there
    }
}

bool SameCorner(const TSlot& a, const TSlot& b) { return SameDouble(a.X, b.X) && SameDouble(a.Y, b.Y); }

// The corners of one row where the walk will ask for them: each distinct place once, none the walk takes from
// its neighbour on the left or from the row below.
int64_t WorkOutRow(TAhead& ahead, TEvaluator& evaluator, int64_t step)
{
    int64_t evaluations = 0;
    TSlot* slots = RowSlots(ahead, step);
    const int64_t row = RowOfStep(ahead, step);
    // Far first, the row walked before may lie above or below: every corner is worked out.
    const bool belowWalkedBefore = !ahead.FarFirst && row > 0;
    const std::vector<double>& xs = *ahead.CellXs;
    CellYsOfRow(ahead.RowYs[static_cast<std::size_t>(row)], ahead.StepY, evaluator.Ys);
    if (belowWalkedBefore) CellYsOfRow(ahead.RowYs[static_cast<std::size_t>(row - 1)], ahead.StepY, evaluator.LowerYs);
    for (std::size_t c = 0; c < ahead.Cells; ++c) {
        CheckForInterruption(); // the walk's own rows, as it checks at every cell; a helper's, once the walk ends
        TSlot* cell = slots + 4 * c;
        const double x0 = xs[c], y0 = evaluator.Ys[c];
        const double x1 = GridAdd(x0, ahead.StepX), y2 = GridAdd(y0, ahead.StepY);
        const double x3 = GridSubtract(x1, ahead.StepX);
        const double places[4][2] = {{x0, y0}, {x1, y0}, {x1, y2}, {x3, y2}};
        const int64_t i = static_cast<int64_t>(c);
        const int64_t is[4] = {i, i + 1, i + 1, i};
        const int64_t js[4] = {row, row, row + 1, row + 1};
        for (int k = 0; k < 4; ++k) {
            TSlot& slot = cell[k];
            slot = {places[k][0], places[k][1], 0.0, TSlotState::Empty};
            // The walk takes corner 0 (3) from the cell on the left's corner 1 (2) at the same doubles.
            if ((k == 0 || k == 3) && c > 0) {
                const TSlot& left = cell[k == 0 ? -3 : -2];
                if (SameCorner(left, slot)) {
                    slot = left;
                    continue;
                }
            }
            // And corners 0 and 1 from the row below's 3 and 2, which stay where they are while this row is walked.
            if (k < 2 && belowWalkedBefore) {
                const double lowerY = GridAdd(evaluator.LowerYs[c], ahead.StepY);
                const double lowerX = k == 0 ? x3 : x1;
                if (SameDouble(lowerY, slot.Y) && SameDouble(lowerX, slot.X)) continue;
            }
            if (ahead.Stop.load(std::memory_order_relaxed)) return evaluations; // a slow formula: no corner more
            Evaluate(evaluator, slot, is[k], js[k]);
            ++evaluations;
        }
    }
    return evaluations;
}

// A row nobody has taken, within the window ahead of the walk; -1 when the helpers are to stop.
int64_t TakeRow(TAhead& ahead, std::unique_lock<std::mutex>& lock)
{
    for (;;) {
        if (ahead.Stop) return -1;
        ahead.NextRow = std::max(ahead.NextRow, ahead.WalkRow);
        if (ahead.NextRow < ahead.Rows && ahead.NextRow <= ahead.WalkRow + ahead.Window - 2) return ahead.NextRow++;
        if (ahead.NextRow >= ahead.Rows) return -1;
        ahead.Work.wait(lock);
    }
}

void RowWorkedOut(TAhead& ahead, int64_t row)
{
    bool walkWaits = false;
    {
        const std::lock_guard<std::mutex> guard(ahead.Lock);
        ahead.RowDone[static_cast<std::size_t>(row % ahead.Window)] = row;
        walkWaits = ahead.WalkWaits;
    }
    if (walkWaits) ahead.Done.notify_one();
}

// A helper's own interruption check: once the walk has ended, a long evaluation (a power of a billion factors)
// ends at its next check instead of running on for seconds.
thread_local const std::atomic<bool>* helperStop = nullptr;

struct THelperStopped {};

void LookWhetherHelpersStop()
{
    if (helperStop && helperStop->load(std::memory_order_relaxed)) throw THelperStopped{};
}

void Help(TAhead& ahead, TEvaluator& evaluator)
{
    helperStop = &ahead.Stop;
    InterruptionCheck = LookWhetherHelpersStop;
    std::unique_lock<std::mutex> lock(ahead.Lock);
    for (;;) {
        const int64_t row = TakeRow(ahead, lock);
        if (row < 0) return;
        lock.unlock();
        try {
            WorkOutRow(ahead, evaluator, row);
        } catch (const THelperStopped&) {
            return; // the walk has ended: nobody waits for the row
        }
        RowWorkedOut(ahead, row);
        lock.lock();
    }
}

// The walk begins a row: the helpers may go further, and the row is worked out before its first corner is asked
// for, by the walk's thread itself when no helper has taken it.
// The walk's own first rows, timed: the helpers are called in when the formula is worth them.
void MeasureRow(TAhead& ahead, int64_t row)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    ahead.MeasuredCorners += WorkOutRow(ahead, ahead.Walker, row);
    ahead.MeasuredTime += Clock::now() - start;
    ahead.RowDone[static_cast<std::size_t>(row % ahead.Window)] = row;
    ahead.NextRow = row + 1;
    if (ahead.MeasuredCorners < CornersMeasured && ahead.MeasuredTime < TimeMeasured) return;
    if (ahead.MeasuredTime < ahead.CornerWorth * ahead.MeasuredCorners) {
        ahead.Phase = TPhase::Alone;
        return;
    }
    ahead.Phase = TPhase::Helped;
    ahead.CallHelpersIn();
}

// The walk begins a row: the helpers may go further, and the row is worked out before its first corner is asked
// for, by the walk's thread itself when no helper has taken it.
void StartAheadRow(void* context, int64_t gridRow)
{
    TAhead& ahead = *static_cast<TAhead*>(context);
    if (ahead.Phase == TPhase::Alone) return;
    ahead.WalkGridRow = gridRow;
    const int64_t row = ahead.WalkRow + 1; // the walk's next step
    if (ahead.Phase == TPhase::Measuring) {
        ahead.WalkRow = row; // no helper yet
        if (row < ahead.Rows) MeasureRow(ahead, row);
        return;
    }
    std::unique_lock<std::mutex> lock(ahead.Lock);
    ahead.WalkRow = row;
    ahead.Work.notify_one(); // one row more may be taken
    if (row >= ahead.Rows) return;
    while (ahead.RowDone[static_cast<std::size_t>(row % ahead.Window)] != row) {
        if (ahead.NextRow <= row) {
            ahead.NextRow = row + 1;
            lock.unlock();
            WorkOutRow(ahead, ahead.Walker, row);
            lock.lock();
            ahead.RowDone[static_cast<std::size_t>(row % ahead.Window)] = row;
            return;
        }
        ahead.WalkWaits = true;
        const bool timedOut = ahead.Done.wait_for(lock, LookEvery) == std::cv_status::timeout;
        ahead.WalkWaits = false;
        if (timedOut) {
            lock.unlock();
            CheckForInterruption(); // a slow formula
            lock.lock();
        }
    }
}

const TSlot* MatchingSlot(const TSlot* cell, int k, double x, double y)
{
    const TSlot& slot = cell[k];
    if (slot.State == TSlotState::Known && SameDouble(slot.X, x) && SameDouble(slot.Y, y)) return &slot;
    return nullptr;
}

// Corner (i, j) of the walk's row r (j is r or r + 1), among its row's slots and the row below's top ones.
const TSlot* FindAhead(TAhead& ahead, int64_t i, int64_t j, double x, double y)
{
    const int64_t step = ahead.WalkRow, row = ahead.WalkGridRow;
    if (step < 0 || step >= ahead.Rows || i < 0 || i > static_cast<int64_t>(ahead.Cells)) return nullptr;
    const std::size_t c = static_cast<std::size_t>(i);
    const bool hasRight = c<ahead.Cells, hasLeft = c> 0;
    auto look = [&](int64_t slotsRow, int rightK, int leftK) -> const TSlot* {
        const TSlot* slots = RowSlots(ahead, slotsRow);
        const TSlot* found = hasRight ? MatchingSlot(slots + 4 * c, rightK, x, y) : nullptr;
        if (!found && hasLeft) found = MatchingSlot(slots + 4 * (c - 1), leftK, x, y);
        return found;
    };
    if (j == row + 1) return look(step, 3, 2);
    if (j != row) return nullptr;
    const TSlot* found = look(step, 0, 1);
    if (!found && !ahead.FarFirst && step > 0) found = look(step - 1, 3, 2);
    return found;
}

bool AheadHeight(void* context, int64_t i, int64_t j, double x, double y, double& z, std::string& message)
{
    TAhead& ahead = *static_cast<TAhead*>(context);
    if (ahead.Phase == TPhase::Alone) {
        ++ahead.WalksOwn;
        return ahead.WalkersOwn.Height(ahead.WalkersOwn.Context, i, j, x, y, z, message);
    }
    // A message pending may change what the formula says next, so the walk's own source is asked then.
    if (message.empty()) {
        if (const TSlot* slot = FindAhead(ahead, i, j, x, y)) {
            z = slot->Z;
            return true;
        }
    }
    ++ahead.WalksOwn;
    return ahead.WalkersOwn.Height(ahead.WalkersOwn.Context, i, j, x, y, z, message);
}

// A walk's own corners counted: every one it asks its own source for.
struct TCountingHeights {
    THeightSource Behind;
    int64_t Count = 0;
};

bool CountedHeight(void* context, int64_t i, int64_t j, double x, double y, double& z, std::string& message)
{
    TCountingHeights& counting = *static_cast<TCountingHeights*>(context);
    ++counting.Count;
    return counting.Behind.Height(counting.Behind.Context, i, j, x, y, z, message);
}

// The walk of Sweep, its corners counted into WalksOwn.
TSweepResult CountedSweep(TSweepRun& run, const TCellConsumer& consumer, int64_t& walksOwn)
{
    TFormulaHeights formula{&run.Program, run.Draw->FormulaVariables()};
    TTakingKeptHeights taking{run.Kept.get(), FormulaHeightSource(formula)};
    TCountingHeights counting{run.Kept ? TakingKeptHeightSource(taking) : FormulaHeightSource(formula)};
    struct TAddOnExit {
        int64_t& To;
        const int64_t& Count;
        ~TAddOnExit() { To += Count; }
    } add{walksOwn, counting.Count};
    return WalkCells(run, {CountedHeight, &counting}, consumer);
}

TSweepResult PlainSweep(TSweepRun& run, const TCellConsumer& consumer, int64_t* walksOwn)
{
    return walksOwn ? CountedSweep(run, consumer, *walksOwn) : Sweep(run, consumer);
}

// However the walk ends, the helpers are told and waited for.
struct TStopHelpers {
    TAhead& Ahead;
    std::vector<std::unique_ptr<THelperThread>>& Threads;
    ~TStopHelpers()
    {
        {
            const std::lock_guard<std::mutex> guard(Ahead.Lock);
            Ahead.Stop.store(true, std::memory_order_relaxed);
        }
        Ahead.Work.notify_all();
        for (auto& thread : Threads) thread->Join();
    }
};

bool PlanAhead(TAhead& ahead, const TSweepRun& run, int helpers)
{
    // The helpers foresee the stepped grid's places and the formula's heights: a data grid's or the exact grid's
    // corners are the walk's alone.
    if (run.CellXs.empty() || ReusedColumns(run) == 0 || PlacesGiven(run.Places) || WalksExactGrid(run)) return false;
    const TDraw3D& draw = *run.Draw;
    ahead.FarFirst = SweepsFarFirst(run);
    if (ahead.FarFirst) {
        ahead.RowYs = run.RowYs; // the walk's own
        ahead.RowSplit = FarFirstSplit(run.RowYs, draw.ProjCenter.y);
    } else {
        try {
            ahead.RowYs =
                RowStarts(run.Limits.BoundY1, run.Limits.BoundY2, draw.StepY, run.CellXs.size(), MaxRowsAhead);
        } catch (const FloatFault&) {
            return false;
        }
    }
    if (ahead.RowYs.empty()) return false;
    ahead.CellXs = &run.CellXs;
    ahead.StepX = draw.StepX;
    ahead.StepY = draw.StepY;
    ahead.Cells = run.CellXs.size();
    ahead.Rows = static_cast<int64_t>(ahead.RowYs.size());
    const int64_t fitting = static_cast<int64_t>(MaxSlots / (4 * ahead.Cells));
    ahead.Window = std::max<int64_t>(3, std::min<int64_t>(2 * int64_t{helpers} + 3, fitting));
    ahead.Slots.resize(static_cast<std::size_t>(ahead.Window) * ahead.Cells * 4);
    ahead.RowDone.assign(static_cast<std::size_t>(ahead.Window), -1);
    return true;
}

} // namespace

int HelpersForHeightsAhead() { return std::max(UsableCpus() - 2, 0); }

// The walk with helpers; with Keep, every corner's height the walk takes, from a helper or its own, is kept there.
static TSweepResult WalkAhead(TSweepRun& Run, const TCellConsumer& Consumer, int Helpers, THelpersWhen When,
                              int64_t* WalksOwn, TKeptHeights* Keep)
{
    const auto plain = [&] {
        return Keep ? SweepKeepingHeights(Run, Consumer, *Keep) : PlainSweep(Run, Consumer, WalksOwn);
    };
    if (Helpers <= 0) return plain();
    TAhead ahead;
    if (!PlanAhead(ahead, Run, Helpers)) return plain();

    std::vector<TEvaluator> evaluators(static_cast<std::size_t>(Helpers));
    for (TEvaluator& evaluator : evaluators) SetUpEvaluator(evaluator, Run, ahead.Cells);
    SetUpEvaluator(ahead.Walker, Run, ahead.Cells);
    TFormulaHeights walkersFormula{&Run.Program, Run.Draw->FormulaVariables()};
    TTakingKeptHeights walkersTaking{Run.Kept.get(), FormulaHeightSource(walkersFormula)};
    ahead.WalkersOwn = Run.Kept ? TakingKeptHeightSource(walkersTaking) : FormulaHeightSource(walkersFormula);

    std::vector<std::unique_ptr<THelperThread>> threads;
    const TStopHelpers stop{ahead, threads};
    ahead.CallHelpersIn = [&ahead, &evaluators, &threads] {
        for (TEvaluator& evaluator : evaluators) {
            auto thread = std::make_unique<THelperThread>([&ahead, &evaluator] { Help(ahead, evaluator); });
            if (!thread->Started()) break;
            threads.push_back(std::move(thread));
        }
    };
    if (When == THelpersWhen::Always) {
        ahead.Phase = TPhase::Helped;
        ahead.CallHelpersIn();
    }
    if (When == THelpersWhen::FormulaOutweighsWalk) ahead.CornerWorth = CornerWorthHelpersBesidePainters;
    struct TAddOnExit {
        int64_t* To;
        const int64_t& Count;
        ~TAddOnExit()
        {
            if (To) *To += Count;
        }
    } add{WalksOwn, ahead.WalksOwn};
    THeightSource source{AheadHeight, &ahead};
    source.StartRow = StartAheadRow;
    if (!Keep) return WalkCells(Run, source, Consumer);
    StartKeepingOf(Run, *Keep);
    TKeepingHeights keeping{Keep, source};
    return WalkCells(Run, KeepingHeightSource(keeping), Consumer);
}

TSweepResult SweepWithHeightsAhead(TSweepRun& Run, const TCellConsumer& Consumer, int Helpers, THelpersWhen When,
                                   int64_t* WalksOwn)
{
    return WalkAhead(Run, Consumer, Helpers, When, WalksOwn, nullptr);
}

TSweepResult SweepKeepingHeightsAhead(TSweepRun& Run, const TCellConsumer& Consumer, TKeptHeights& Kept, int Helpers)
{
    // Threads to start cost more than a small grid's corners: the pass over those walks alone.
    constexpr int64_t CornersWorthHelpers = 16384;
    if (PlannedCells(Run) < CornersWorthHelpers) Helpers = 0;
    return WalkAhead(Run, Consumer, Helpers, THelpersWhen::Always, nullptr, &Kept);
}
