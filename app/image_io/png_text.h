#pragma once
// Text chunks of PNG files: the words a picture carries beside its pixels.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TPngText {
    std::string Keyword; // 1 to 79 Latin-1 characters
    std::string Text;    // UTF-8
};

// The text of the first tEXt, zTXt or iTXt chunk with this keyword in the PNG file at Path. Empty, with Problem
// saying why, when the file cannot be read, is not a PNG, is damaged before the chunk, or has no such chunk.
// Reads chunk headers only, skipping the pixels, and passes over a chunk, or a compressed text, longer than
// MaxBytes.
std::optional<std::string> ReadPngText(const std::string& Path, std::string_view Keyword, std::size_t MaxBytes,
                                       std::string& Problem);
