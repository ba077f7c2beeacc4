#pragma once
// A rectangle of pixels: columns Left .. Right - 1 and rows Top .. Bottom - 1 (empty when either range is).

#include <cstdint>

struct TPixelBox {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

bool IsEmpty(const TPixelBox& Box);

// The least box holding both; an empty box adds nothing.
TPixelBox Unite(const TPixelBox& A, const TPixelBox& B);

// The box moved by (Dx, Dy).
TPixelBox Shifted(const TPixelBox& Box, int32_t Dx, int32_t Dy);

// The box grown by Margin pixels on every side.
TPixelBox Grown(const TPixelBox& Box, int32_t Margin);

// Whether the boxes share a pixel; an empty box shares none.
bool Overlap(const TPixelBox& A, const TPixelBox& B);

// Whether the box keeps at least Margin pixels from every edge of a Width x Height picture (an empty box does).
bool ClearOfEdges(const TPixelBox& Box, int32_t Width, int32_t Height, int32_t Margin);
