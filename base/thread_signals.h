#pragma once
// Two ways for a few threads that share a job to wait for each other, on a mutex and a condition variable each,
// which the system's threads library has long got right.
//
// TChangeSignal: a count of changes. A thread that finds nothing to do waits until the count moves on from what it
// saw before it looked; it looks again for a while first, because waking a sleeper costs a system call and a
// switch, and a change is often microseconds away.
//
// TMeeting: every thread of a group comes to the same meetings in the same order; at each, once the last has come,
// Decide runs once, and every thread reads what it decided before any can come to the next meeting. A thread that
// leaves the group comes to no meeting after.

#include <immintrin.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>

class TChangeSignal {
public:
    uint32_t Seen() const { return changes_.load(std::memory_order_acquire); }

    // A change for one thread to take up, or for all of them. Waking every sleeper costs the waker a system call
    // that grows with their number.
    enum class TWake { One, All };

    void Changed(TWake Wake = TWake::All)
    {
        changes_.fetch_add(1);
        // A sleeper is counted before its last look at the count, and the count is moved on before the sleepers
        // are looked at: one of the two always sees the other.
        if (sleepers_.load() == 0) return;
        {
            const std::lock_guard lock(mutex_);
        }
        if (Wake == TWake::One) woken_.notify_one();
        else woken_.notify_all();
    }

    // Returns once the count is no longer Seen.
    void WaitForChange(uint32_t Seen)
    {
        const auto until = std::chrono::steady_clock::now() + LookingBeforeSleeping;
        for (unsigned look = 1;; ++look) {
            if (changes_.load(std::memory_order_acquire) != Seen) return;
            _mm_pause();
            if (look % 32 == 0 && std::chrono::steady_clock::now() >= until) break;
        }
        std::unique_lock lock(mutex_);
        sleepers_.fetch_add(1);
        woken_.wait(lock, [&] { return changes_.load(std::memory_order_acquire) != Seen; });
        sleepers_.fetch_sub(1);
    }

private:
    // About as long as the cell queue's worker and painter look for each other: longer only burns the CPUs.
    static constexpr std::chrono::microseconds LookingBeforeSleeping{5};
    std::atomic<uint32_t> changes_{0};
    std::atomic<int> sleepers_{0};
    std::mutex mutex_;
    std::condition_variable woken_;
};

class TMeeting {
public:
    TMeeting(int Threads, std::function<void()> Decide) : expected_(Threads), decide_(std::move(Decide)) {}

    void ArriveAndWait()
    {
        std::unique_lock lock(mutex_);
        const uint64_t meeting = meeting_;
        if (++arrived_ == expected_) return EndMeeting();
        all_.wait(lock, [&] { return meeting_ != meeting; });
    }

    // The calling thread comes to this meeting and to none after.
    void ArriveAndLeave()
    {
        const std::lock_guard lock(mutex_);
        --expected_;
        if (arrived_ == expected_ && arrived_ > 0) EndMeeting();
    }

private:
    // Under the mutex.
    void EndMeeting()
    {
        decide_();
        arrived_ = 0;
        ++meeting_;
        all_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable all_;
    int expected_;
    int arrived_ = 0;
    uint64_t meeting_ = 0;
    std::function<void()> decide_;
};
