#pragma once
// The font every overlay text is drawn with, built into the program.

#include <cstdint>
#include <span>

// DejaVu Sans (the TrueType file's bytes, unmodified).
std::span<const uint8_t> EmbeddedFontBytes();
