#include "app/draw/cell_queue.h"

namespace {

// A thread that sleeps while it waits for the other has to be woken, a system call on the other's side; a block
// that is a moment away is worth a few microseconds awake. Longer would burn the time slice of a thread whose
// partner waits for a CPU behind other programs, and keep that partner waiting longer.
template <typename Condition>
void SpinUntil(Condition ready)
{
    constexpr auto Budget = std::chrono::microseconds(4);
    const auto until = std::chrono::steady_clock::now() + Budget;
    for (unsigned spins = 1; !ready(); ++spins) {
        __builtin_ia32_pause();
        if (spins % 16 == 0 && std::chrono::steady_clock::now() >= until) return;
    }
}

} // namespace

TCellQueue::TCellQueue()
{
    for (TBlock& block : blocks_) block.Cells = std::make_unique_for_overwrite<TQueuedCell[]>(CellsPerBlock);
}

TQueuedCell& TCellQueue::NewCell()
{
    if (!writing_) {
        SpinUntil([this] { return RoomReady(); });
        std::unique_lock lock(mutex_);
        room_.wait(lock, [this] { return RoomReady(); });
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

bool TCellQueue::BlockReady() const { return taken_ < handedOver_ || finished_; }

bool TCellQueue::RoomReady() const { return handedOver_ - released_ < Blocks || Closed(); }

TCellBlockView TCellQueue::Take(std::chrono::milliseconds Wait)
{
    SpinUntil([this] { return BlockReady(); });
    std::unique_lock lock(mutex_);
    written_.wait_for(lock, Wait, [this] { return BlockReady(); });
    if (taken_ < handedOver_) {
        const TBlock& block = blocks_[taken_++ % Blocks];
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
