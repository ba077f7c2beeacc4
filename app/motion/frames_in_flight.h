#pragma once
// How many frames of an animation may be made at once. Each frame in flight holds its whole drawn picture (the
// anti-aliased one is n² times the picture) and its encoding, so the CPUs alone would let a large animation take
// many times the memory there is: the memory left to the program limits the frames as well.

#include <cstdint>
#include <optional>

#include "app/draw/drawing_options.h"

// The bytes one frame holds while it is drawn and encoded: the drawn picture, the finished one and room for the
// encoder's own copies and the file's bytes.
int64_t FrameBytes(const TDrawingOptions& Drawing);

// Jobs, or fewer so that the frames in flight take at most three quarters of Memory (the rest for the frames
// written so far and everything else); at least 1. Memory empty: Jobs.
int32_t FramesInFlight(int32_t Jobs, int64_t FrameBytes, std::optional<int64_t> Memory);
