#pragma once
// The thread the windows draw on. The GUI thread hands it one piece of work at a time (a drawing, or the fit of
// the picture window) and goes on handling events; the work hands what it made back to the GUI thread itself.
// The GUI thread may ask the running work to end: the work's interruption checks (base/interruption.h), made
// after every cell and inside long evaluations, then throw TDrawingCancelled, which the work lets pass to its
// own end. The thread starts with the first piece of work and lives until the object dies.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

// Thrown by the interruption checks of the drawing thread once its work has been asked to end.
struct TDrawingCancelled {};

class TDrawingThread {
public:
    TDrawingThread() = default;
    TDrawingThread(const TDrawingThread&) = delete;
    TDrawingThread& operator=(const TDrawingThread&) = delete;
    // Ends the running work at its next check and waits for the thread.
    ~TDrawingThread();

    // Runs Work on the thread. The previous work must have returned (its hand-back tells the GUI thread so);
    // a request to end it does not reach the new one. Work must catch what it throws, TDrawingCancelled too.
    void Run(std::function<void()> Work);

    // The running work ends at its next check.
    void EndWork();
    // The running work ends at its first check once it has run for Grace; an earlier request stands.
    void EndWorkAfter(std::chrono::milliseconds Grace);

    // Whether the work handed over last has returned, waiting for it up to Limit.
    bool WaitUntilIdle(std::chrono::milliseconds Limit);

private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> work_; // guarded by mutex_: the work waiting to run
    // Guarded by mutex_: the pieces of work handed over and those that have returned. The thread is idle when
    // they are equal: the next piece may be handed over while the last is still between its hand-back and its
    // return, and the last one's return must not count for it.
    int64_t handedOver_ = 0;
    int64_t returned_ = 0;
    bool stopping_ = false;           // guarded by mutex_
    int64_t startedNs_ = 0;           // when the GUI thread handed the running work over; the GUI thread's own
    std::atomic<int64_t> endAtNs_{0}; // the running work ends at its first check from this time on
    std::thread thread_;
};
