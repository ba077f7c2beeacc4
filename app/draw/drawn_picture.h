#pragma once
// The picture a drawing draws into and the one it gives: the picture's size, or with anti-aliasing N that size N
// times as wide and as high, which each N x N block then averages down to one pixel. A drawing draws into the
// picture as it is sized (the viewport spans it): whoever starts one sizes it first with SizeDrawnPicture and, once
// it has ended however it ended, takes the picture from FinishPicture.

#include <cstdint>

#include "app/draw/draw3d.h"
#include "app/draw/drawing_options.h"

// The size the drawing draws at: N W x N H with anti-aliasing N (1 draws the picture's own size).
int32_t DrawnWidth(const TDrawingOptions& Options);
int32_t DrawnHeight(const TDrawingOptions& Options);

// Sizes Draw's picture to the drawn size; a picture of that size already keeps its bytes (and stays where it is).
void SizeDrawnPicture(TDraw3D& Draw, const TDrawingOptions& Options);

// The drawn picture made the picture asked for: with anti-aliasing N each pixel is the rounded mean of its N x N
// block (floor((S + N^2 / 2) / N^2) channel by channel), and the smaller picture replaces the drawn one; without,
// the picture stays as it is. Only a picture of the drawn size is averaged, so calling it twice changes nothing.
void FinishPicture(TDraw3D& Draw, const TDrawingOptions& Options);
