#pragma once
// The picture: 24 bits per pixel, each pixel three bytes in the order blue, green, red, row 0 at the top.
// The bytes are allocated once and never move, so the view window can show them without a copy.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// An allocator that leaves the new bytes of a vector as the system gives them, for the owner to fill (on several
// threads, say): growing a vector by resize(N) then touches none of its pages.
template <typename T>
struct TUntouchedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = TUntouchedAllocator<U>;
    };
    TUntouchedAllocator() = default;
    template <typename U>
    TUntouchedAllocator(const TUntouchedAllocator<U>&) noexcept
    {}
    template <typename U>
    void construct(U* Place) noexcept
    {
        ::new (static_cast<void*>(Place)) U;
    }
    template <typename U, typename... TArgs>
    void construct(U* Place, TArgs&&... Args)
    {
        ::new (static_cast<void*>(Place)) U(std::forward<TArgs>(Args)...);
    }
};

using TPictureBytes = std::vector<uint8_t, TUntouchedAllocator<uint8_t>>;

struct TPicture {
    int32_t Width = 0;
    int32_t Height = 0;
    std::ptrdiff_t Stride = 0; // bytes from the start of one row to the next (a multiple of 4)
    TPictureBytes Bytes;

    uint8_t* Row(int32_t y) { return Bytes.data() + y * Stride; }
    const uint8_t* Row(int32_t y) const { return Bytes.data() + y * Stride; }
};

// Sizes the picture to W x H; a new picture starts white. A large picture's bytes are first touched (and so
// handed out and cleared by the system, page by page) on as many threads as find a CPU.
void PreparePicture(TPicture& Picture, int32_t W, int32_t H);

// Paints every pixel in one colour.
void ClearPicture(TPicture& Picture, uint8_t Red, uint8_t Green, uint8_t Blue);
