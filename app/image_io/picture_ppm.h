#pragma once
// The picture as a binary PPM (P6): a short header, then every pixel as red, green, blue, row 0 first.

#include <cstdint>
#include <vector>

#include "raster/picture.h"

std::vector<uint8_t> EncodePicturePpm(const TPicture& Picture);
