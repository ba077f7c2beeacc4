/*
 * Integer arithmetic on half-open pixel rectangles. Inverted ranges count as empty, and the
 * comparisons test for emptiness before they look at the edges.
 */
#include "app/overlay/pixel_box.h"

#include <algorithm>

bool IsEmpty(const TPixelBox& Box) { return Box.Right <= Box.Left || Box.Bottom <= Box.Top; }

TPixelBox Unite(const TPixelBox& A, const TPixelBox& B)
{
    if (IsEmpty(A)) return B;
    if (IsEmpty(B)) return A;
    return {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right), std::max(A.Bottom, B.Bottom)};
}

TPixelBox Shifted(const TPixelBox& Box, int32_t Dx, int32_t Dy)
{
    return {Box.Left + Dx, Box.Top + Dy, Box.Right + Dx, Box.Bottom + Dy};
}

// An empty box can become a real one: a zero-sized box grown by 2 covers 4 x 4 pixels.
TPixelBox Grown(const TPixelBox& Box, int32_t Margin)
{
    return {Box.Left - Margin, Box.Top - Margin, Box.Right + Margin, Box.Bottom + Margin};
}

bool Overlap(const TPixelBox& A, const TPixelBox& B)
{
    // Without this test a box of zero width inside another would pass the comparisons below. Boxes
    // that merely touch, Right 10 against Left 10, share no pixel.
    if (IsEmpty(A) || IsEmpty(B)) return false;
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

bool ClearOfEdges(const TPixelBox& Box, int32_t Width, int32_t Height, int32_t Margin)
{
    if (IsEmpty(Box)) return true;
    return Box.Left >= Margin && Box.Top >= Margin && Box.Right <= Width - Margin && Box.Bottom <= Height - Margin;
}
