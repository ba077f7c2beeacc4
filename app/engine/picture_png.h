#pragma once
// The picture as an 8-bit RGB PNG: every column and row, also the ones the view window hides.

#include <cstdint>
#include <string>
#include <vector>

#include "app/engine/png_text.h"
#include "raster/picture.h"

// The PNG file's bytes. Fast zlib level 1 with the SUB filter: on these noisy pictures it is both the quickest
// and about the smallest choice.
// Texts go into chunks before the pixels: tEXt when Latin-1 ASCII will do, iTXt (UTF-8) otherwise.
std::vector<uint8_t> EncodePicturePng(const TPicture& Picture, const std::vector<TPngText>& Texts = {});

// Writes the PNG to Path; false when the file cannot be written.
bool SavePicturePng(const TPicture& Picture, const std::string& Path);
