/*
 * Passes cells from one writing thread to one reading thread through a ring of blocks. The writer
 * fills a block without the lock and hands it over; the reader takes it and releases it for
 * refilling. Two running counts under the mutex, handedOver_ and released_, tell whose turn each
 * block is.
 */
#include "app/engine/cell_queue.h"

TCellQueue::TCellQueue()
{
    for (TBlock& block : blocks_) block.Cells = std::make_unique_for_overwrite<TQueuedCell[]>(CellsPerBlock);
}

TQueuedCell& TCellQueue::NewCell()
{
    if (!writing_) {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [this] { return handedOver_ - released_ < Blocks || Closed(); });
        if (Closed()) throw TCellQueueClosed{};
        writing_ = &blocks_[handedOver_ % Blocks];
        writing_->Count = 0;
    }
    return writing_->Cells[writing_->Count];
}

void TCellQueue::CommitCell()
{
    if (++writing_->Count == CellsPerBlock) HandOver();
}

void TCellQueue::EndRow()
{
    NewCell().RowEnd = true;
    // If this mark fills the block, CommitCell has already handed it over, and the HandOver below
    // finds writing_ null.
    CommitCell();
    HandOver();
}

void TCellQueue::HandOver()
{
    if (!writing_) return;
    writing_ = nullptr;
    {
        const std::lock_guard lock(mutex_);
        ++handedOver_;
    }
    written_.notify_one();
}

void TCellQueue::Finish(std::exception_ptr End)
{
    if (writing_ && writing_->Count > 0) HandOver();
    {
        const std::lock_guard lock(mutex_);
        finished_ = true;
        end_ = std::move(End);
    }
    written_.notify_one();
}

TCellBlockView TCellQueue::Take(std::chrono::milliseconds Wait)
{
    std::unique_lock lock(mutex_);
    written_.wait_for(lock, Wait, [this] { return released_ < handedOver_ || finished_; });
    // Waiting blocks come before the finish, so the last cells still arrive; until Release, Take
    // returns the same block again.
    if (released_ < handedOver_) {
        const TBlock& block = blocks_[released_ % Blocks];
        return {block.Cells.get(), block.Count, false};
    }
    return {nullptr, 0, finished_};
}

void TCellQueue::Release()
{
    {
        const std::lock_guard lock(mutex_);
        ++released_;
    }
    room_.notify_one();
}

void TCellQueue::Close()
{
    {
        const std::lock_guard lock(mutex_);
        closed_.store(true, std::memory_order_relaxed);
    }
    room_.notify_one();
}
