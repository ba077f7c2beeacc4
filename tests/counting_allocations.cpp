#include "tests/counting_allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
}

long AllocationsSoFar() { return allocations.load(); }

void* operator new(std::size_t Size)
{
    ++allocations;
    if (void* block = std::malloc(Size == 0 ? 1 : Size)) return block;
    throw std::bad_alloc();
}

// Out of line, so that the compiler does not see free() meet a block from operator new where it inlines them.
[[gnu::noinline]] void operator delete(void* Block) noexcept { std::free(Block); }
[[gnu::noinline]] void operator delete(void* Block, std::size_t) noexcept { std::free(Block); }
