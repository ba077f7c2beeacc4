#pragma once
// Frames made J at a time on J threads and handed on strictly in order, for animations: frame k is made (drawn,
// and encoded if the caller likes) on any of the threads, and taken (appended to a file, say) on the calling thread
// once every frame before it was taken. A thread starts frame k only once frame k - J was taken, so at most J
// made frames exist at any time, the one being taken included. The first frame that cannot be made or taken ends
// the run: the frames before it are all taken, none after it.

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/helper_thread.h"

struct TFrameFailure {
    int32_t Frame = 0;
    // "frame K: " and the text of what went wrong in making it; what taking it returned, as it stands.
    std::string Message;
    // What making the frame threw (a FloatFault, say), for a caller that tells its kinds apart; else null.
    std::exception_ptr Thrown;
};

// A made frame or the text of why it could not be made.
template <class T>
using TMadeFrame = std::variant<T, std::string>;

// What a frame that found no memory says after its number.
inline constexpr const char* OutOfMemoryText = "out of memory";

// Makes frames First ... Last with Make on Jobs threads (Make must be safe to call on several threads at once; on
// one, or when the system gives no thread, the calling thread makes them), and takes them in order with Take,
// which returns an error text to stop. Empty when every frame was made and taken.
template <class T>
std::optional<TFrameFailure> RunOrderedFrames(int32_t First, int32_t Last, int32_t Jobs,
                                              const std::function<TMadeFrame<T>(int32_t)>& Make,
                                              const std::function<std::optional<std::string>(int32_t, T&&)>& Take);

// ---------------------------------------------------------------------------------------------------------------

namespace ordered_frames_detail {

// Make's frame, its error text, or what it threw, as the frame's failure.
template <class T>
struct TOutcome {
    std::optional<T> Made;
    std::optional<TFrameFailure> Failure;
};

template <class T>
TOutcome<T> MakeOne(int32_t frame, const std::function<TMadeFrame<T>(int32_t)>& make)
{
    TOutcome<T> outcome;
    try {
        TMadeFrame<T> made = make(frame);
        if (T* value = std::get_if<T>(&made)) outcome.Made.emplace(std::move(*value));
        else outcome.Failure = TFrameFailure{frame, "frame " + std::to_string(frame) + ": " + std::get<1>(made), {}};
    } catch (const std::bad_alloc&) {
        outcome.Failure =
            TFrameFailure{frame, "frame " + std::to_string(frame) + ": " + OutOfMemoryText, std::current_exception()};
    } catch (const std::exception& error) {
        outcome.Failure = TFrameFailure{frame, "frame " + std::to_string(frame) + ": " + error.what(),
                                        std::current_exception()};
    } catch (...) {
        outcome.Failure = TFrameFailure{frame, "frame " + std::to_string(frame) + ": failed", std::current_exception()};
    }
    return outcome;
}

// Takes the frame, which is gone when this returns.
template <class T>
std::optional<TFrameFailure> TakeOne(int32_t frame, TOutcome<T> outcome,
                                     const std::function<std::optional<std::string>(int32_t, T&&)>& take)
{
    if (outcome.Failure) return std::move(outcome.Failure);
    if (std::optional<std::string> error = take(frame, std::move(*outcome.Made)))
        return TFrameFailure{frame, std::move(*error), {}};
    return std::nullopt;
}

// The frames in flight, shared by the threads that make them and the one that takes them.
template <class T>
struct TShared {
    std::mutex Lock;
    std::condition_variable Changed;
    int32_t Next = 0;  // the next frame to start
    int32_t Taken = 0; // the next frame to take: the frames before it are taken
    int32_t Last = 0;
    int32_t Jobs = 1;
    bool Stop = false;
    std::vector<std::optional<TOutcome<T>>> Slots; // frame k's outcome at k % Jobs once it is made
};

template <class T>
void MakeFrames(TShared<T>& shared, const std::function<TMadeFrame<T>(int32_t)>& make)
{
    std::unique_lock lock(shared.Lock);
    while (true) {
        shared.Changed.wait(lock, [&] {
            return shared.Stop || shared.Next > shared.Last || shared.Next < shared.Taken + shared.Jobs;
        });
        if (shared.Stop || shared.Next > shared.Last) return;
        const int32_t frame = shared.Next++;
        lock.unlock();
        TOutcome<T> outcome = MakeOne(frame, make);
        lock.lock();
        shared.Slots[static_cast<std::size_t>(frame % shared.Jobs)].emplace(std::move(outcome));
        shared.Changed.notify_all();
    }
}

// Stops the threads that make frames when the run ends, by a failure or by an exception of Take, before they are
// joined.
template <class T>
struct TStopAtEnd {
    TShared<T>& Shared;
    ~TStopAtEnd()
    {
        const std::lock_guard lock(Shared.Lock);
        Shared.Stop = true;
        Shared.Changed.notify_all();
    }
};

} // namespace ordered_frames_detail

template <class T>
std::optional<TFrameFailure> RunOrderedFrames(int32_t First, int32_t Last, int32_t Jobs,
                                              const std::function<TMadeFrame<T>(int32_t)>& Make,
                                              const std::function<std::optional<std::string>(int32_t, T&&)>& Take)
{
    using namespace ordered_frames_detail;
    if (Jobs <= 1 || First == Last || !MayRunOnSeveralCpus()) {
        for (int32_t frame = First; frame <= Last; ++frame)
            if (auto failure = TakeOne(frame, MakeOne(frame, Make), Take)) return failure;
        return std::nullopt;
    }

    TShared<T> shared;
    shared.Next = shared.Taken = First;
    shared.Last = Last;
    shared.Jobs = Jobs;
    shared.Slots.resize(static_cast<std::size_t>(Jobs));
    std::vector<std::unique_ptr<THelperThread>> threads;
    const TStopAtEnd<T> stopAtEnd{shared}; // destroyed before the threads are joined
    for (int32_t i = 0; i < Jobs && i <= Last - First; ++i) {
        threads.push_back(std::make_unique<THelperThread>([&] { MakeFrames(shared, Make); }));
        if (!threads.back()->Started()) threads.pop_back();
    }
    if (threads.empty()) return RunOrderedFrames<T>(First, Last, 1, Make, Take);

    for (int32_t frame = First; frame <= Last; ++frame) {
        std::unique_lock lock(shared.Lock);
        std::optional<TOutcome<T>>& slot = shared.Slots[static_cast<std::size_t>(frame % Jobs)];
        shared.Changed.wait(lock, [&] { return slot.has_value(); });
        TOutcome<T> outcome = std::move(*slot);
        slot.reset();
        lock.unlock();
        // Frame + Jobs may start only once this frame is taken: the frame being taken counts among the J.
        if (auto failure = TakeOne(frame, std::move(outcome), Take)) return failure;
        lock.lock();
        shared.Taken = frame + 1;
        shared.Changed.notify_all();
    }
    return std::nullopt;
}
