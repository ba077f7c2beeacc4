// The thread the windows draw on, without the windows: its work ends at the first interruption check after an
// end is asked for, and only then.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

#include "app/jobs/drawing_thread.h"
#include "base/interruption.h"

namespace {

enum class WorkEnd { Returned, Cancelled };

// Work that makes Checks interruption checks (0: checks until it is ended) and tells how it ended. Started
// is set once it runs.
struct CheckingWork {
    explicit CheckingWork(long checks) : Checks(checks) {}

    std::function<void()> Work()
    {
        return [this] {
            started.set_value();
            try {
                for (long done = 0; Checks == 0 || done < Checks; ++done) CheckForInterruption();
                ended.set_value(WorkEnd::Returned);
            } catch (const TDrawingCancelled&) {
                ended.set_value(WorkEnd::Cancelled);
            }
        };
    }

    long Checks;
    std::promise<void> started;
    std::promise<WorkEnd> ended;
};

TEST(DrawingThread, WorkEndsAtItsNextCheckOnlyWhenAskedTo)
{
    struct Case {
        const char* what;
        long checks;
        bool endBefore; // asked before the work was handed over: the request was for the work before
        bool endNow;
        bool endAfterAnHour;
        WorkEnd expected;
    };
    const Case cases[] = {
        {"left alone", 100000, false, false, false, WorkEnd::Returned},
        {"an end asked for the work before", 100000, true, false, false, WorkEnd::Returned},
        {"a gesture's grace not yet over", 100000, false, false, true, WorkEnd::Returned},
        {"ended while it runs", 0, false, true, false, WorkEnd::Cancelled},
        {"a grace, then an end at once", 0, false, true, true, WorkEnd::Cancelled},
    };
    TDrawingThread thread;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckingWork work(c.checks);
        if (c.endBefore) thread.EndWork();
        thread.Run(work.Work());
        work.started.get_future().wait();
        if (c.endAfterAnHour) thread.EndWorkAfter(std::chrono::hours(1));
        if (c.endNow) thread.EndWork();
        EXPECT_EQ(work.ended.get_future().get(), c.expected);
        EXPECT_TRUE(thread.WaitUntilIdle(std::chrono::hours(1)));
    }
}

TEST(DrawingThread, AGraceThatHasPassedEndsTheWork)
{
    TDrawingThread thread;
    CheckingWork work(0);
    thread.Run(work.Work());
    work.started.get_future().wait();
    thread.EndWorkAfter(std::chrono::milliseconds(0));
    EXPECT_EQ(work.ended.get_future().get(), WorkEnd::Cancelled);
}

TEST(DrawingThread, ItsEndEndsTheRunningWork)
{
    CheckingWork work(0);
    std::future<WorkEnd> ended = work.ended.get_future();
    {
        TDrawingThread thread;
        thread.Run(work.Work());
        work.started.get_future().wait();
    }
    EXPECT_EQ(ended.get(), WorkEnd::Cancelled);
}

TEST(DrawingThread, ChecksOfOtherThreadsAreLeftAlone)
{
    TDrawingThread thread;
    CheckingWork work(0);
    thread.Run(work.Work());
    work.started.get_future().wait();
    thread.EndWork();
    EXPECT_EQ(work.ended.get_future().get(), WorkEnd::Cancelled);
    EXPECT_NO_THROW(CheckForInterruption()); // on the calling thread, nothing was asked
}

} // namespace

namespace {

// Work handed over while the previous work is between its hand-back and its return (as the panel hands the next
// drawing over as soon as the last one's outcome arrives) counts as running until it has itself returned.
TEST(DrawingThread, WorkHandedOverDuringTheLastOnesHandBackKeepsTheThreadBusy)
{
    TDrawingThread thread;
    std::promise<void> handedBack, nextHandedOver, nextStarted, nextMayReturn;
    std::shared_future<void> over = nextHandedOver.get_future().share();
    std::shared_future<void> mayReturn = nextMayReturn.get_future().share();
    thread.Run([&] {
        handedBack.set_value(); // the outcome is on its way to the GUI thread
        over.wait();            // which hands the next drawing over before this one has returned
    });
    handedBack.get_future().wait();
    thread.Run([&] {
        nextStarted.set_value();
        mayReturn.wait();
    });
    nextHandedOver.set_value();
    nextStarted.get_future().wait();
    EXPECT_FALSE(thread.WaitUntilIdle(std::chrono::milliseconds(0)));
    nextMayReturn.set_value();
    EXPECT_TRUE(thread.WaitUntilIdle(std::chrono::seconds(60)));
}

} // namespace
