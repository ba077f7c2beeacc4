#pragma once
// The picture as an 8-bit RGB PNG: every column and row, also the ones the view window hides.

#include <cstdint>
#include <vector>

#include "app/image_io/png_text.h"
#include "raster/picture.h"

// The PNG file's bytes. zlib's fastest level with the SUB filter, deflated in parts on as many threads as find a
// CPU: on these noisy pictures that is the quickest choice and about the smallest. Texts go into chunks before the
// pixels: tEXt when ASCII will do, iTXt (UTF-8) otherwise. Dpi above 0 gives the pixels' density in a pHYs chunk
// (per metre, rounded). Empty when libpng or zlib fails.
std::vector<uint8_t> EncodePicturePng(const TPicture& Picture, const std::vector<TPngText>& Texts = {},
                                      int32_t Dpi = 0);

// The same with an alpha channel: Alpha holds a byte a pixel, row by row (0 transparent, 255 opaque).
std::vector<uint8_t> EncodePicturePngWithAlpha(const TPicture& Picture, const uint8_t* Alpha,
                                               const std::vector<TPngText>& Texts = {}, int32_t Dpi = 0);

// The same bytes as EncodePicturePng without a density, deflated on Threads threads (the calling one among them)
// whether or not they find a CPU.
std::vector<uint8_t> EncodePicturePngOn(const TPicture& Picture, const std::vector<TPngText>& Texts, int32_t Threads);
