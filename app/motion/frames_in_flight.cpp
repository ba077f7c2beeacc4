#include "app/motion/frames_in_flight.h"

#include <algorithm>

int64_t FrameBytes(const TDrawingOptions& Drawing)
{
    const int64_t width = Drawing.Width, height = Drawing.Height, n = Drawing.AntiAliasing;
    const int64_t pixels = width * height;
    // Three bytes a pixel drawn, then finished; the encoders hold four a pixel and more while they work.
    constexpr int64_t FinishedAndEncoder = 3 + 12;
    return width * n * height * n * 3 + pixels * FinishedAndEncoder;
}

int32_t FramesInFlight(int32_t Jobs, int64_t FrameBytes, std::optional<int64_t> Memory)
{
    if (!Memory || FrameBytes <= 0) return std::max(Jobs, 1);
    const int64_t fits = *Memory / 4 * 3 / FrameBytes;
    return static_cast<int32_t>(std::clamp<int64_t>(fits, 1, std::max(Jobs, 1)));
}
