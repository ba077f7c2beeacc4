#include "app/jobs/drawing_thread.h"

#include <pthread.h>
#include <time.h>

#include <limits>
#include <system_error>

#include "base/interruption.h"

namespace {

constexpr int64_t Never = std::numeric_limits<int64_t>::max();

// The check runs after every cell, so it reads the coarse clock, and only while an end is due later: a tick of a
// few milliseconds is fine enough for the grace of a gesture's drawing.
int64_t CoarseNowNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The interruption check is a plain function: the end it looks at is the drawing thread's own.
thread_local const std::atomic<int64_t>* endOfWork = nullptr;

void LookWhetherToEnd()
{
    const int64_t at = endOfWork->load(std::memory_order_relaxed);
    if (at == Never) return;
    if (at <= 0 || CoarseNowNs() >= at) throw TDrawingCancelled{};
}

} // namespace

TDrawingThread::~TDrawingThread()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    EndWork();
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void TDrawingThread::Run(std::function<void()> Work)
{
    endAtNs_.store(Never, std::memory_order_relaxed);
    startedNs_ = CoarseNowNs();
    {
        const std::lock_guard lock(mutex_);
        if (work_) ++returned_; // replaced before it ran: it never will
        work_ = std::move(Work);
        ++handedOver_;
    }
    changed_.notify_all();
    if (thread_.joinable()) return;
    try {
        thread_ = std::thread([this] { Loop(); });
    } catch (const std::system_error&) {
        // No thread to be had: the work runs here, and the windows wait for it.
        std::function<void()> work;
        {
            const std::lock_guard lock(mutex_);
            work = std::move(work_);
            work_ = nullptr;
        }
        work();
        const std::lock_guard lock(mutex_);
        ++returned_;
    }
}

void TDrawingThread::EndWork() { endAtNs_.store(0, std::memory_order_relaxed); }

void TDrawingThread::EndWorkAfter(std::chrono::milliseconds Grace)
{
    const int64_t at = startedNs_ + std::chrono::nanoseconds(Grace).count();
    int64_t before = endAtNs_.load(std::memory_order_relaxed);
    while (at < before && !endAtNs_.compare_exchange_weak(before, at, std::memory_order_relaxed)) {}
}

bool TDrawingThread::WaitUntilIdle(std::chrono::milliseconds Limit)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, Limit, [this] { return returned_ == handedOver_; });
}

void TDrawingThread::Loop()
{
    pthread_setname_np(pthread_self(), "velmora drawing"); // as top -H and debuggers show it
    endOfWork = &endAtNs_;
    InterruptionCheck = LookWhetherToEnd;
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return work_ || stopping_; });
        if (stopping_) return;
        std::function<void()> work = std::move(work_);
        work_ = nullptr;
        lock.unlock();
        work();
        work = nullptr; // what the work holds goes before it counts as done
        lock.lock();
        ++returned_;
        changed_.notify_all();
    }
}
