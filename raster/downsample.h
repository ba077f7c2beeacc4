#pragma once
// Anti-aliasing: a picture drawn N times as wide and as high, averaged down to the size asked for.

#include <cstdint>

#include "raster/picture.h"

// Sizes Small to Large's width and height divided by N (both multiples of N, N >= 1) and gives each of its pixels
// the mean of the N x N block of Large it covers, channel by channel, rounded to nearest with halves up:
// floor((S + N^2 / 2) / N^2) with S the sum of the channel over the block. Small must not be Large.
void DownsamplePicture(const TPicture& Large, int32_t N, TPicture& Small);
