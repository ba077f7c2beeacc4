#pragma once
// An animation of the panel's values, drawn off the screen on a thread of its own (its frames on as many as the
// CPUs allow) while the windows go on, and written as velmora --render OUT --frames N writes it: the same frames,
// the same file, in place only once every frame is. Free of the toolkit; the windows show its progress.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/panel/option_table.h"
#include "base/helper_thread.h"

struct TAnimationSaveOutcome {
    bool Written = false;
    bool Cancelled = false;
    std::string Problem;   // why nothing was written, when it was not cancelled, naming the frame when one failed
    std::string MeaningOf; // the message of the formula engine or the panel in Problem, for its English meaning
};

class TAnimationSave {
public:
    TAnimationSave() = default;
    TAnimationSave(const TAnimationSave&) = delete;
    TAnimationSave& operator=(const TAnimationSave&) = delete;
    // Ends a running save at its next check and waits for it; nothing is written.
    ~TAnimationSave();

    // Draws the animation of Values (its motion options among them) into Path, a .webp or a frame-file pattern
    // (f%04d.png), on the save's thread; false, with Error, when Path names no animation or the motion options
    // are wrong. Ended runs on the save's thread once the files are in place or abandoned. The previous save
    // must have ended.
    bool Begin(TOptionValues Values, const std::string& Path, std::function<void(const TAnimationSaveOutcome&)> Ended,
               std::string& Error);

    // The running save ends at its next check and writes nothing.
    void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    // The same, waiting for its thread, whose Ended has then run.
    void End();

    // Frames written of the frames drawn, for a progress bar; the total is 0 until the drawing starts.
    int32_t FramesPlanned() const { return planned_.load(std::memory_order_relaxed); }
    int32_t FramesDone() const { return done_.load(std::memory_order_relaxed); }

private:
    std::optional<THelperThread> thread_; // joined when reset
    std::atomic<bool> cancelled_{false};
    std::atomic<int32_t> planned_{0};
    std::atomic<int32_t> done_{0};
};

// What is wrong with Path as the name of an animation's file or files; empty when it names one.
std::optional<std::string> AnimationPathProblem(const std::string& Path);
