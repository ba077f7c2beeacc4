#pragma once
// The picture as an 8-bit RGB PNG file: every column and row, also the ones the view window hides.

#include <string>

#include "raster/picture.h"

bool SavePicturePng(const TPicture& picture, const std::string& path);
