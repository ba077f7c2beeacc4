#pragma once
// A picture without a background: drawn twice, on black and on white, from the same generator value, and each
// pixel's opacity read off the difference. The background shows wholly in one and not at all in the other, and
// a text's edge blended over it shows in between, so the alpha is exact where anything covers part of a pixel.

#include <cstdint>
#include <vector>

#include "app/panel/requested_picture.h"

// DrawRequestedPicture with the background left out: Draw's picture holds each pixel's colour and Alpha its
// opacity, a byte a pixel row by row (0 where only the background was). The generator is left where the second
// drawing left it, which is where one drawing leaves it.
TRequestedPicture DrawTransparentPicture(const TOptionValues& Values, TDraw3D& Draw, uint32_t& Generator,
                                         const TPictureProgress& Progress, std::vector<uint8_t>& Alpha,
                                         const TPictureFrame& Frame = {});

// The colour and opacity of a pixel drawn as OnBlack and OnWhite: opacity 255 - (white - black), the mean over
// the channels, and the colour the black one's over that opacity.
void UnblendPixel(const uint8_t OnBlack[3], const uint8_t OnWhite[3], uint8_t Colour[3], uint8_t& Alpha);
