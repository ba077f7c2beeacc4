/*
 * Runs one save at a time on its own thread, and provides a scoped interruption check that throws
 * once a save is cancelled.
 */
#include "app/jobs/background_save.h"

#include <utility>

#include "app/jobs/drawing_thread.h"
#include "base/interruption.h"

namespace {

thread_local const std::atomic<bool>* saveCancelled = nullptr;

void LookWhetherToEnd()
{
    if (saveCancelled && saveCancelled->load(std::memory_order_relaxed)) throw TDrawingCancelled{};
}

} // namespace

TSaveCancelLook::TSaveCancelLook(const TSaveProgress& Progress)
    : earlier_(InterruptionCheck), earlierFlag_(saveCancelled)
{
    saveCancelled = &Progress.Cancelled;
    InterruptionCheck = LookWhetherToEnd;
}

// Both saved values go back together, so nested looks must end in the reverse order of their
// creation.
TSaveCancelLook::~TSaveCancelLook()
{
    InterruptionCheck = earlier_;
    saveCancelled = earlierFlag_;
}

TBackgroundSave::~TBackgroundSave() { End(); }

void TBackgroundSave::End()
{
    // Cancelling before the join lets the work stop at its next check rather than run to its end.
    Cancel();
    thread_.reset();
}

bool TBackgroundSave::Begin(TSaveWork Work, std::function<void(const TSaveOutcome&)> Ended, std::string& Error)
{
    thread_.reset(); // the previous save has ended: its outcome is in
    // Cleared only after the join, since the old thread shared progress_; a leftover Cancelled
    // would end the new save early.
    progress_.Cancelled.store(false, std::memory_order_relaxed);
    progress_.Planned.store(0, std::memory_order_relaxed);
    progress_.Done.store(0, std::memory_order_relaxed);
    thread_.emplace([this, work = std::move(Work), ended = std::move(Ended)] { ended(work(progress_)); });
    if (thread_->Started()) return true;
    thread_.reset();
    Error = "no thread to draw on";
    return false;
}
