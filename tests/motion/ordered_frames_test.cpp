// Frames made on several threads and taken in order: every frame taken once and in order whatever the number of
// threads, never more than J made frames at once, and the first failure ends the run with the frames before it
// taken and none after.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "app/motion/ordered_frames.h"
#include "base/float_faults.h"

namespace {

// A made frame that counts how many exist at once.
struct TCountedFrame {
    // The counters are atomic because frames may be made on several threads at once. They are
    // shared by all runs in the program, so each run has to start with Reset.
    static inline std::atomic<int> Live{0};
    static inline std::atomic<int> MostLive{0};
    int32_t Frame = -1;
    // Tells which object carries the count of this frame. A move hands it on, so a frame that is
    // moved several times is still counted once and uncounted once.
    bool Counted = false;

    explicit TCountedFrame(int32_t frame) : Frame(frame), Counted(true) { Count(); }
    // Live stays as it is here: the source gives up its count, and its destructor then takes
    // nothing off.
    TCountedFrame(TCountedFrame&& other) noexcept : Frame(other.Frame), Counted(other.Counted)
    {
        other.Counted = false;
    }
    // Assigning over a frame would have to uncount the old one first. With this deleted, code that
    // assigns frames instead of constructing them does not compile.
    TCountedFrame& operator=(TCountedFrame&&) = delete;
    ~TCountedFrame()
    {
        if (Counted) --Live;
    }
    static void Count()
    {
        const int live = ++Live;
        int most = MostLive;
        // A failed exchange loads the current maximum into most, so the loop tries again only
        // while live is still larger. If live is 3 and another thread has just stored 4, the loop
        // ends and 4 stays.
        while (live > most && !MostLive.compare_exchange_weak(most, live)) {
        }
    }
    // Call this only while no frame exists, or the destructors of the remaining ones would take
    // Live below zero.
    static void Reset()
    {
        Live = 0;
        MostLive = 0;
    }
};

// Taken has the frames in the order in which they reached take, including one whose taking failed.
struct TRun {
    std::vector<int32_t> Taken;
    std::optional<TFrameFailure> Failure;
};

// Frames First ... Last on Jobs threads; frame FailAt fails in making as Fail says, frame TakeFailAt in taking.
TRun RunFrames(int32_t first, int32_t last, int32_t jobs, int32_t failAt = -1, char fail = 'e', int32_t takeFailAt = -1)
{
    TRun run;
    const std::function<TMadeFrame<TCountedFrame>(int32_t)> make = [&](int32_t frame) -> TMadeFrame<TCountedFrame> {
        // A little work, so that the threads overlap.
        volatile uint32_t state = static_cast<uint32_t>(frame);
        // The work is one, two or three times 20000 steps by the frame's number, so frame 3 can be
        // ready before frame 2 and order has to come from the code under test. The volatile state
        // keeps the compiler from removing the loop.
        for (int i = 0; i < 20000 * (1 + frame % 3); ++i) state = state * 134775813u + 1u;
        if (frame == failAt) {
            // The three ways to fail are a FloatFault, a thrown int that is no std::exception, and
            // a returned text.
            if (fail == 'f') RaiseFloatFault(FloatFaultKind::DivisionByZero);
            if (fail == 'x') throw 42;
            return std::string("the formula needs x");
        }
        // Builds the frame directly inside the result, so it is counted by the constructor and no
        // temporary is needed.
        return TMadeFrame<TCountedFrame>(std::in_place_index<0>, frame);
    };
    const std::function<std::optional<std::string>(int32_t, TCountedFrame&&)> take =
        [&](int32_t frame, TCountedFrame&& made) -> std::optional<std::string> {
        EXPECT_EQ(made.Frame, frame);
        // The vector has no lock, which is enough only because frames are taken one at a time.
        run.Taken.push_back(frame);
        if (frame == takeFailAt) return std::string("No space left on device");
        return std::nullopt;
    };
    TCountedFrame::Reset();
    run.Failure = RunOrderedFrames<TCountedFrame>(first, last, jobs, make, take);
    // Frames that were made but not taken after a failure must be destroyed too by the time the
    // call returns.
    EXPECT_EQ(TCountedFrame::Live, 0);
    EXPECT_LE(TCountedFrame::MostLive, std::max(jobs, 1)) << jobs << " jobs";
    return run;
}

std::vector<int32_t> Frames(int32_t first, int32_t last)
{
    std::vector<int32_t> frames;
    for (int32_t frame = first; frame <= last; ++frame) frames.push_back(frame);
    return frames;
}

TEST(OrderedFrames, EveryFrameIsTakenOnceInOrder)
{
    // The cases include more threads than frames, such as 64 for one frame, and ranges that do not
    // start at 0.
    for (int32_t jobs : {1, 2, 3, 4, 8, 64})
        for (const auto& [first, last] : {std::pair{0, 0}, std::pair{0, 71}, std::pair{10, 20}, std::pair{5, 6}}) {
            const TRun run = RunFrames(first, last, jobs);
            EXPECT_FALSE(run.Failure) << run.Failure->Message;
            EXPECT_EQ(run.Taken, Frames(first, last)) << jobs << " jobs";
        }
}

TEST(OrderedFrames, TheFirstFrameThatFailsEndsTheRun)
{
    for (int32_t jobs : {1, 2, 4, 8}) {
        // Other threads may have made frames after 17 by the time it fails; those must be dropped,
        // so taking stops at 16.
        const TRun run = RunFrames(0, 40, jobs, 17);
        ASSERT_TRUE(run.Failure);
        EXPECT_EQ(run.Failure->Frame, 17);
        EXPECT_EQ(run.Failure->Message, "frame 17: the formula needs x");
        // Thrown is set only when making threw; a returned text leaves it empty.
        EXPECT_FALSE(run.Failure->Thrown);
        EXPECT_EQ(run.Taken, Frames(0, 16)) << jobs << " jobs";
    }
    const TRun first = RunFrames(3, 9, 4, 3);
    ASSERT_TRUE(first.Failure);
    EXPECT_EQ(first.Failure->Message, "frame 3: the formula needs x");
    EXPECT_TRUE(first.Taken.empty());
}

TEST(OrderedFrames, AFaultKeepsItsKind)
{
    for (int32_t jobs : {1, 4}) {
        const TRun run = RunFrames(0, 20, jobs, 5, 'f');
        ASSERT_TRUE(run.Failure);
        EXPECT_EQ(run.Failure->Message, "frame 5: Floating point division by zero");
        EXPECT_EQ(run.Taken, Frames(0, 4));
        ASSERT_TRUE(run.Failure->Thrown);
        try {
            // The exception has to come back with its own type. Any other type would pass the
            // handler below and fail the test.
            std::rethrow_exception(run.Failure->Thrown);
        } catch (const FloatFault& fault) {
            EXPECT_EQ(fault.kind(), FloatFaultKind::DivisionByZero);
        }
        // An int carries no text, so the message falls back to "failed", but the exception itself
        // is still kept.
        const TRun odd = RunFrames(0, 20, jobs, 6, 'x');
        ASSERT_TRUE(odd.Failure);
        EXPECT_EQ(odd.Failure->Message, "frame 6: failed");
        EXPECT_TRUE(odd.Failure->Thrown);
    }
}

TEST(OrderedFrames, ATakeThatFailsEndsTheRunWithItsText)
{
    for (int32_t jobs : {1, 3}) {
        const TRun run = RunFrames(0, 30, jobs, -1, 'e', 9);
        ASSERT_TRUE(run.Failure);
        EXPECT_EQ(run.Failure->Frame, 9);
        // The text of a failed take is passed on as it is, without the "frame 9: " that a failure
        // in making gets. Frame 9 is in Taken because take records it before it fails.
        EXPECT_EQ(run.Failure->Message, "No space left on device");
        EXPECT_EQ(run.Taken, Frames(0, 9));
    }
}

TEST(OrderedFrames, ATakeThatThrowsStopsTheThreads)
{
    // Plain int frames are used because the take in RunFrames reports its failure and does not
    // throw. With 1001 frames there is plenty left to make when frame 4 throws, so the call has to
    // stop its threads to get out.
    const std::function<TMadeFrame<int>(int32_t)> make = [](int32_t frame) -> TMadeFrame<int> { return frame; };
    const std::function<std::optional<std::string>(int32_t, int&&)> take = [](int32_t frame,
                                                                                int&&) -> std::optional<std::string> {
        if (frame == 4) throw std::runtime_error("taken badly");
        return std::nullopt;
    };
    EXPECT_THROW(RunOrderedFrames<int>(0, 1000, 4, make, take), std::runtime_error);
}

} // namespace
