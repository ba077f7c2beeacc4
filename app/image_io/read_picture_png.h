#pragma once
// Reading a picture back from a PNG file as this program writes them, 8-bit RGB: the frames of an animation
// drawn apart (on other machines, say) are joined from their PNG files into the animation a single run writes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "raster/picture.h"

// The PNG's pixels into Picture, exactly as they are in the file. An error text, and Picture as it was, for bytes
// that are not a whole PNG, for a PNG that is not 8-bit RGB without transparency (a palette, grey, alpha, 16 bits),
// and for one beyond the picture's limits (16384 pixels a side).
std::optional<std::string> ReadPicturePng(std::span<const uint8_t> File, TPicture& Picture);

// The same from the regular file at Path, read as it is decoded, so that memory holds the picture and not the
// file too. The error text names the file; a file longer than any picture (MaxPngFileBytes) is not read.
std::optional<std::string> ReadPicturePngFile(const std::string& Path, TPicture& Picture);
