#pragma once
// Cells on their way from the thread that works them out (the formula at their corners) to the thread that
// paints them (colour, pixels, noisy triangles). The working thread writes cells into blocks and hands a block over
// when it is full or a row ends; the painting thread takes the blocks in the same order. A few blocks are in flight at
// most, so memory stays the same whatever the grid. Either side may leave: the painter by closing the queue, which ends
// the worker's next wait or look, the worker by finishing with how its drawing ended.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <type_traits>

#include "app/draw/cell_painter.h"

// Plain data without initial values, so that the blocks are not written before the working thread fills them.
struct TQueuedCell {
    TWorkedCorner Corners[4]; // Corner[0..3]
    bool RowEnd;              // no cell: a row ended here
};
static_assert(std::is_trivially_default_constructible_v<TQueuedCell>);

// Thrown on the working thread when the painter has closed the queue.
struct TCellQueueClosed {};

// A block taken by the painter: its cells, or none when the wait ran out or the worker finished.
struct TCellBlockView {
    const TQueuedCell* Cells = nullptr;
    std::size_t Count = 0;
    bool Finished = false; // the worker finished and every block was taken
};

class TCellQueue {
public:
    static constexpr std::size_t CellsPerBlock = 1024;
    // Enough for the painters on every CPU to work out a block each while the worker fills the next.
    static constexpr std::size_t Blocks = 24;

    TCellQueue();
    TCellQueue(const TCellQueue&) = delete;
    TCellQueue& operator=(const TCellQueue&) = delete;

    // Working side. The next cell to write, waiting for room; throws TCellQueueClosed.
    TQueuedCell& NewCell();
    // The cell from NewCell is written.
    void CommitCell();
    // Marks the end of a row and hands everything written over.
    void EndRow();
    // No more cells: hands over what is written, with the exception the drawing ended by (null when it returned).
    void Finish(std::exception_ptr End);
    // Whether the painter has closed the queue; a working thread looks at this where it would look for events.
    bool Closed() const { return closed_.load(std::memory_order_relaxed); }

    // Painting side.
    // The next block not yet taken, waiting at most Wait for it. A block stays the painter's until it is released;
    // Release releases the oldest block taken.
    TCellBlockView Take(std::chrono::milliseconds Wait);
    void Release();
    // The exception the worker finished with, once Take has said Finished.
    std::exception_ptr End() const { return end_; }
    // Ends the worker's next wait for room and makes Closed true.
    void Close();

private:
    void HandOver();
    bool BlockReady() const;
    bool RoomReady() const;

    struct TBlock {
        std::unique_ptr<TQueuedCell[]> Cells;
        std::size_t Count = 0;
    };
    TBlock blocks_[Blocks];

    std::mutex mutex_;
    std::condition_variable written_; // a block was handed over, or the worker finished
    std::condition_variable room_;    // a block was released, or the queue was closed
    // Changed under the mutex; read without it only while spinning.
    std::atomic<uint64_t> handedOver_{0}; // blocks handed over since the start
    std::atomic<uint64_t> released_{0};   // blocks the painter is done with
    uint64_t taken_ = 0;                  // blocks the painter has taken; only the painter touches it
    std::atomic<bool> finished_{false};
    std::exception_ptr end_;
    std::atomic<bool> closed_{false};

    // The worker's block being written, or null; only the worker touches these.
    TBlock* writing_ = nullptr;
};
