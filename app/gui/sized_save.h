#pragma once
// A picture of the panel's values at a size of the user's, drawn off the screen on a thread of its own while the
// windows go on (the view's drawings on theirs), and written as velmora --render writes it: the same drawing,
// the same file, replaced only once the picture is whole. Free of the toolkit; the windows show its progress.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/panel/option_table.h"
#include "base/helper_thread.h"

struct TSizedSaveOutcome {
    bool Written = false;
    bool Cancelled = false;
    std::string Problem; // why nothing was written, when it was not cancelled
};

class TSizedSave {
public:
    TSizedSave() = default;
    TSizedSave(const TSizedSave&) = delete;
    TSizedSave& operator=(const TSizedSave&) = delete;
    // Ends a running save at its next check and waits for it; nothing is written.
    ~TSizedSave();

    // Checks that Path (with a picture suffix) can be written, by creating its new file beside it, and draws
    // the picture of Values on the save's thread; false, with Error, when the file cannot be written. Ended
    // runs on the save's thread once the file is in place or abandoned. The previous save must have ended.
    bool Begin(TOptionValues Values, const std::string& Path, std::function<void(const TSizedSaveOutcome&)> Ended,
               std::string& Error);

    // The running save ends at its next check and writes nothing.
    void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    // The same, waiting for its thread, whose Ended has then run.
    void End();

    // Rows drawn of the rows planned, for a progress bar; planned is 0 until the drawing knows it.
    int64_t RowsPlanned() const { return planned_.load(std::memory_order_relaxed); }
    int64_t RowsDone() const { return done_.load(std::memory_order_relaxed); }

private:
    std::optional<THelperThread> thread_; // joined when reset
    std::atomic<bool> cancelled_{false};
    std::atomic<int64_t> planned_{0};
    std::atomic<int64_t> done_{0};
};
