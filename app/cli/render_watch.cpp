/*
 * Lets a signal end a drawing by an exception thrown from ordinary code rather than from the
 * handler. NoteSignal stores the number in pendingSignal, and LookDuringRender, installed as
 * InterruptionCheck, throws when it finds one and otherwise lets the bar look. The saved handlers,
 * hook and bar pointer are file-wide, so the lifetimes of two TRenderWatch objects must not
 * overlap.
 */
#include "app/cli/render_watch.h"

#include <signal.h>

#include <atomic>
#include <csignal>
#include <iterator>

#include "base/interruption.h"

namespace {

constexpr int WatchedSignals[] = {SIGINT, SIGTERM};

// Set by the handler, read by every thread that draws: an atomic, which a lock-free one makes safe in a handler.
std::atomic<int> pendingSignal = 0;
static_assert(std::atomic<int>::is_always_lock_free);
TProgressBar* activeBar = nullptr;
TInterruptionCheck earlierCheck = nullptr;
struct sigaction earlierActions[std::size(WatchedSignals)];
bool handled[std::size(WatchedSignals)];

void NoteSignal(int signal) { pendingSignal.store(signal, std::memory_order_relaxed); }

void LookDuringRender()
{
    // The number is not cleared, so later looks throw again until a new TRenderWatch resets it.
    if (const int signal = pendingSignal.load(std::memory_order_relaxed)) throw TRenderInterrupted{signal};
    if (activeBar) activeBar->Look();
}

} // namespace

TRenderWatch::TRenderWatch(std::FILE* Err) : bar(Err)
{
    pendingSignal.store(0, std::memory_order_relaxed);
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    // Makes system calls such as a blocking write resume after the handler instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(WatchedSignals); ++i) {
        // A signal ignored from the start (a job started in the background by a script) stays ignored.
        sigaction(WatchedSignals[i], nullptr, &earlierActions[i]);
        handled[i] = earlierActions[i].sa_handler != SIG_IGN;
        if (handled[i]) sigaction(WatchedSignals[i], &action, nullptr);
    }
    earlierCheck = InterruptionCheck;
    InterruptionCheck = LookDuringRender;
    activeBar = &bar;
}

TRenderWatch::~TRenderWatch()
{
    activeBar = nullptr;
    InterruptionCheck = earlierCheck;
    for (std::size_t i = 0; i < std::size(WatchedSignals); ++i)
        if (handled[i]) sigaction(WatchedSignals[i], &earlierActions[i], nullptr);
    bar.Clear();
}

void TRenderWatch::ThrowIfInterrupted() const { ThrowIfSignalled(); }

void ThrowIfSignalled()
{
    if (const int signal = pendingSignal.load(std::memory_order_relaxed)) throw TRenderInterrupted{signal};
}

int InterruptedExitStatus(int Signal) { return 128 + Signal; }

void EndLikeTheSignal(int Status)
{
    for (const int signal : WatchedSignals) {
        if (Status != InterruptedExitStatus(signal)) continue;
        // The default action must be back before raise, or an installed handler would run instead
        // of the program ending. Status 130 selects SIGINT, whose number is 2: 128 + 2.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
}
