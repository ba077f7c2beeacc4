#pragma once
// Long computations (an integer power of two billion factors, a row of millions of cells) look now and then
// whether the program has something else to do first: the windows handle their pending events there, the
// command line notices Ctrl+C. What a look does is the program's choice, and it may end the computation by
// throwing. With nothing installed a look costs one well-predicted branch. Each thread has its own check: a thread
// that works for the drawing looks whether the drawing still wants its work, never at the program's windows.

using TInterruptionCheck = void (*)();

// This thread's check, or null.
extern constinit thread_local TInterruptionCheck InterruptionCheck;

inline void CheckForInterruption()
{
    if (InterruptionCheck) InterruptionCheck();
}
