#include "app/gui/events_during_drawing.h"

#include <time.h>

#include <cstdint>
#include <limits>

namespace {

constexpr int64_t HandOverPeriodNs = 50'000'000;

// The check runs after every cell, so it reads the coarse clock: a few nanoseconds, no system call, and a tick
// of a few milliseconds, fine enough for a period of 50 ms.
int64_t CoarseNowNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The interruption check is a plain function, so what it needs lives here.
TEventsDuringDrawing* installed = nullptr;
int64_t dueNs = std::numeric_limits<int64_t>::max();

} // namespace

TEventsDuringDrawing::TEventsDuringDrawing(std::function<void()> handleEvents)
    : handleEvents_(std::move(handleEvents)), previous_(InterruptionCheck)
{
    installed = this;
    dueNs = CoarseNowNs() + HandOverPeriodNs;
    InterruptionCheck = &TEventsDuringDrawing::Look;
}

TEventsDuringDrawing::~TEventsDuringDrawing()
{
    InterruptionCheck = previous_;
    installed = nullptr;
    dueNs = std::numeric_limits<int64_t>::max();
}

void TEventsDuringDrawing::HandleNow()
{
    // A computation that the event handlers themselves start looks in vain: nothing is due while they run.
    dueNs = std::numeric_limits<int64_t>::max();
    handleEvents_();
    dueNs = CoarseNowNs() + HandOverPeriodNs;
}

void TEventsDuringDrawing::Look()
{
    if (CoarseNowNs() >= dueNs) installed->HandleNow();
}
