#pragma once
// What watches a render while it draws: Ctrl+C (SIGINT) and SIGTERM, and the progress bar. The signal handler
// only notes the signal; the interruption hook, which the sweep calls after every cell and a long integer power
// every 65536 products, then ends the drawing by throwing TRenderInterrupted, so that the render can remove its
// temporary file before the program ends.

#include <cstdio>

#include "app/cli/progress_bar.h"

struct TRenderInterrupted {
    int Signal;
};

class TRenderWatch {
public:
    // Installs the handlers and the hook; the destructor puts the earlier ones back and clears the bar.
    explicit TRenderWatch(std::FILE* Err);
    TRenderWatch(const TRenderWatch&) = delete;
    TRenderWatch& operator=(const TRenderWatch&) = delete;
    ~TRenderWatch();

    TProgressBar& Progress() { return bar; }
    // Throws TRenderInterrupted when a signal came since the last look.
    void ThrowIfInterrupted() const;

private:
    TProgressBar bar;
};

// The check for a thread that draws beside the watching one (a frame of an animation): throws
// TRenderInterrupted when a signal came, and leaves the bar to the watching thread.
void ThrowIfSignalled();

// The exit status for a render that a signal ended, as a shell shows it: 128 + the signal.
int InterruptedExitStatus(int Signal);

// Ends the program by the signal that the exit status stands for, now with its default action, so that a
// shell running a loop of renders sees the Ctrl+C and stops the loop too. Returns when Status is no such status.
void EndLikeTheSignal(int Status);
