#pragma once
// A save that draws off the screen on a thread of its own while the windows go on: a picture at a size of the
// user's, an animation, a mesh. The work is the command line's, so the file is the one the command line writes;
// it reports how far it is for a progress bar, ends at its next check once cancelled, and replaces its file only
// once the file is whole. Free of the toolkit; the windows show the progress and the outcome.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/helper_thread.h"

struct TSaveOutcome {
    bool Written = false;
    bool Cancelled = false;
    std::string Problem;   // why nothing was written, when it was not cancelled
    std::string MeaningOf; // the message of the formula engine or the panel in Problem, for its English meaning
};

// What a running save's work and the windows share.
struct TSaveProgress {
    std::atomic<bool> Cancelled{false};
    std::atomic<int64_t> Planned{0}; // rows or frames planned; 0 until the work knows
    std::atomic<int64_t> Done{0};
};

// The work of one save, run on the save's thread. It must catch what it throws.
using TSaveWork = std::function<TSaveOutcome(TSaveProgress&)>;

class TBackgroundSave {
public:
    TBackgroundSave() = default;
    TBackgroundSave(const TBackgroundSave&) = delete;
    TBackgroundSave& operator=(const TBackgroundSave&) = delete;
    // Ends a running save at its next check and waits for it; nothing is written.
    ~TBackgroundSave();

    // Runs Work on the save's thread; Ended runs there with its outcome once the files are in place or
    // abandoned. False, with Error, when there is no thread to draw on. The previous save must have ended.
    bool Begin(TSaveWork Work, std::function<void(const TSaveOutcome&)> Ended, std::string& Error);

    // The running save ends at its next check and writes nothing.
    void Cancel() { progress_.Cancelled.store(true, std::memory_order_relaxed); }
    // The same, waiting for its thread, whose Ended has then run.
    void End();

    int64_t Planned() const { return progress_.Planned.load(std::memory_order_relaxed); }
    int64_t Done() const { return progress_.Done.load(std::memory_order_relaxed); }

private:
    std::optional<THelperThread> thread_; // joined when reset
    TSaveProgress progress_;
};

// While it lives, the calling thread's interruption checks throw TDrawingCancelled once Progress is cancelled: the
// drawing and the mesh of a save look at their own save, never at the view's drawing.
class TSaveCancelLook {
public:
    explicit TSaveCancelLook(const TSaveProgress& Progress);
    TSaveCancelLook(const TSaveCancelLook&) = delete;
    TSaveCancelLook& operator=(const TSaveCancelLook&) = delete;
    ~TSaveCancelLook();

private:
    void (*earlier_)();
    const std::atomic<bool>* earlierFlag_;
};
