/*
 * Sizes the picture before a drawing and averages it down afterwards, both from the same options,
 * which must not change in between.
 */
#include "app/draw/drawn_picture.h"

#include <utility>

#include "raster/downsample.h"

int32_t DrawnWidth(const TDrawingOptions& Options) { return Options.AntiAliasing * Options.Width; }

int32_t DrawnHeight(const TDrawingOptions& Options) { return Options.AntiAliasing * Options.Height; }

void SizeDrawnPicture(TDraw3D& Draw, const TDrawingOptions& Options)
{
    const int32_t width = DrawnWidth(Options), height = DrawnHeight(Options);
    if (Draw.Picture.Width != width || Draw.Picture.Height != height) Draw.PrepareImage(width, height);
}

void FinishPicture(TDraw3D& Draw, const TDrawingOptions& Options)
{
    const int32_t n = Options.AntiAliasing;
    // A 500 x 300 picture with anti-aliasing 2 is drawn at 1000 x 600; once reduced, it no longer
    // matches and is left alone.
    if (n <= 1 || Draw.Picture.Width != DrawnWidth(Options) || Draw.Picture.Height != DrawnHeight(Options)) return;
    TPicture small;
    DownsamplePicture(Draw.Picture, n, small);
    Draw.Picture = std::move(small); // the drawn picture's bytes go with it
}
