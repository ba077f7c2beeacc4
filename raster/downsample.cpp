#include "raster/downsample.h"

#include <cstddef>
#include <vector>

void DownsamplePicture(const TPicture& Large, int32_t N, TPicture& Small)
{
    const int32_t width = Large.Width / N;
    const int32_t height = Large.Height / N;
    PreparePicture(Small, width, height);

    // For odd N, N^2 / 2 ends in a half that can never lift an integer sum over a multiple of N^2, so the integer
    // half gives the same floor.
    const uint32_t blockPixels = static_cast<uint32_t>(N) * static_cast<uint32_t>(N);
    const uint32_t half = blockPixels / 2;
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(width);
    std::vector<uint32_t> sums(rowBytes);
    for (int32_t y = 0; y < height; ++y) {
        sums.assign(rowBytes, 0);
        for (int32_t k = 0; k < N; ++k) {
            const uint8_t* in = Large.Row(y * N + k);
            for (std::size_t b = 0; b < rowBytes; b += 3)
                for (int32_t j = 0; j < N; ++j, in += 3) {
                    sums[b] += in[0];
                    sums[b + 1] += in[1];
                    sums[b + 2] += in[2];
                }
        }
        uint8_t* out = Small.Row(y);
        for (std::size_t b = 0; b < rowBytes; ++b) out[b] = static_cast<uint8_t>((sums[b] + half) / blockPixels);
    }
}
