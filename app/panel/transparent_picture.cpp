/*
 * Gets a picture with opacity out of two ordinary opaque drawings that differ only in background.
 * Both must start from the same generator value and have the same size, since they are compared
 * pixel by pixel; the result replaces the second drawing in Draw's picture.
 */
#include "app/panel/transparent_picture.h"

#include <algorithm>

void UnblendPixel(const uint8_t OnBlack[3], const uint8_t OnWhite[3], uint8_t Colour[3], uint8_t& Alpha)
{
    int shown = 0;
    for (int c = 0; c < 3; ++c) shown += std::clamp(OnWhite[c] - OnBlack[c], 0, 255);
    // Adding 1 rounds the mean to the nearest whole number. With 100 on black and 151 on white in
    // each channel, shown is 153, the mean 51 and alpha 204; the colour is then (25500 + 102) /
    // 204 = 125.
    const int alpha = 255 - (shown + 1) / 3;
    Alpha = static_cast<uint8_t>(alpha);
    for (int c = 0; c < 3; ++c)
        Colour[c] = alpha == 0 ? 0 : static_cast<uint8_t>(std::min(255, (OnBlack[c] * 255 + alpha / 2) / alpha));
}

TRequestedPicture DrawTransparentPicture(const TOptionValues& Values, TDraw3D& Draw, uint32_t& Generator,
                                         const TPictureProgress& Progress, std::vector<uint8_t>& Alpha,
                                         const TPictureFrame& Frame)
{
    const uint32_t start = Generator;
    TOptionValues onBlack = Values;
    onBlack.Drawing.Background = TColorRGB{0, 0, 0};
    DrawRequestedPicture(onBlack, Draw, Generator, Progress, Frame);
    // A copy is needed, because the second drawing goes into the same Draw.Picture.
    const TPicture black = Draw.Picture;
    Generator = start;
    TOptionValues onWhite = Values;
    onWhite.Drawing.Background = TColorRGB{255, 255, 255};
    TRequestedPicture picture = DrawRequestedPicture(onWhite, Draw, Generator, Progress, Frame);
    // The caller's background returns to the recipe in place of the white used here.
    picture.Recipe.Drawing.Background = Values.Drawing.Background;
    TPicture& white = Draw.Picture;
    Alpha.assign(static_cast<std::size_t>(white.Width) * static_cast<std::size_t>(white.Height), 0);
    // Different sizes cannot be compared: Alpha then stays all 0 and the picture as drawn on
    // white.
    if (black.Width != white.Width || black.Height != white.Height) return picture;
    for (int32_t y = 0; y < white.Height; ++y) {
        const uint8_t* b = black.Row(y);
        uint8_t* w = white.Row(y);
        uint8_t* a = Alpha.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(white.Width);
        for (int32_t x = 0; x < white.Width; ++x, b += 3, w += 3) {
            uint8_t colour[3];
            UnblendPixel(b, w, colour, a[x]);
            std::copy(colour, colour + 3, w);
        }
    }
    return picture;
}
