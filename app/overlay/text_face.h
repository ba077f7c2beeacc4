#pragma once
// Text in the built-in font, rendered by FreeType without hinting as 8-bit coverage and blended onto the
// picture, so the same text gives the same bytes on every machine. A glyph's origin is placed to a quarter of a
// pixel along the line; its coverage is cached, so drawing the same numbers again renders nothing anew.
//
// Blending: each channel becomes (old * (255 - a) + colour * a + 127) / 255 in integers, a the glyph's coverage
// (0 leaves the pixel, 255 puts the colour). Overlapping glyphs blend one after the other.

#include <cstdint>
#include <memory>
#include <string_view>

#include "app/overlay/pixel_box.h"
#include "raster/color.h"
#include "raster/picture.h"

// The font at any pixel size with its cache of rendered glyphs. Not for two threads at once.
class TTextFace {
public:
    TTextFace(); // throws std::runtime_error when FreeType cannot open the font
    ~TTextFace();
    TTextFace(const TTextFace&) = delete;
    TTextFace& operator=(const TTextFace&) = delete;

    struct TGlyph;
    // The glyph of a code point at a size (pixels per em) and a quarter-pixel phase 0 .. 3.
    const TGlyph& Glyph(char32_t Code, int32_t PixelSize, int32_t Phase);

private:
    struct TImpl;
    std::unique_ptr<TImpl> Impl;
};

// A text's measures at a size, the pen starting at x = 0 on the baseline y = 0: Advance is where the pen ends
// (whole pixels, rounded), Ink the pixels drawing it can touch (empty for a blank text).
struct TTextMeasure {
    int32_t Advance = 0;
    TPixelBox Ink;
};

// Measures UTF-8 text; an invalid byte counts as U+FFFD.
TTextMeasure MeasureText(TTextFace& Face, std::string_view Utf8, int32_t PixelSize);

// Draws UTF-8 text with the pen starting at column X on baseline row Baseline; pixels outside the picture are
// left out.
void DrawText(TPicture& Picture, TTextFace& Face, std::string_view Utf8, int32_t PixelSize, int32_t X, int32_t Baseline,
              TColorRGB Color);

// One pixel's channel after blending the colour's channel with coverage a, by the rule above.
constexpr uint8_t BlendChannel(uint8_t Old, uint8_t Colour, uint8_t A)
{
    return static_cast<uint8_t>((Old * (255 - A) + Colour * A + 127) / 255);
}
