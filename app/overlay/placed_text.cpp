/*
 * Turns a wanted ink position into a pen position by measuring the text first. Both public
 * placements end in CentredAt, which rounds the pen to whole pixels and shifts the measured ink
 * along with it.
 */
#include "app/overlay/placed_text.h"

#include <cmath>

namespace {

TOverlayText CentredAt(const TTextMeasure& measure, const std::string& Text, int32_t PixelSize, double X, double Y,
                       TColorRGB Color)
{
    // Ink columns 1 .. 30 have their centre at 16, so X = 100 puts the pen at 84 and the ink at 85
    // .. 114.
    const auto x = static_cast<int32_t>(std::lround(X - (measure.Ink.Left + measure.Ink.Right) / 2.0));
    const auto baseline = static_cast<int32_t>(std::lround(Y - (measure.Ink.Top + measure.Ink.Bottom) / 2.0));
    return {TOverlayTextKind::Number, Text, PixelSize, x, baseline, Shifted(measure.Ink, x, baseline), Color};
}

} // namespace

TOverlayText TextCentredAt(TTextFace& Face, const std::string& Text, int32_t PixelSize, double X, double Y,
                           TColorRGB Color)
{
    return CentredAt(MeasureText(Face, Text, PixelSize), Text, PixelSize, X, Y, Color);
}

// The box's extent along a unit direction: 30 x 10 pixels along (0.6, 0.8) give 18 + 8 = 26.
double DepthAlong(const TPixelBox& Ink, double Nx, double Ny)
{
    return std::fabs(Nx) * (Ink.Right - Ink.Left) + std::fabs(Ny) * (Ink.Bottom - Ink.Top);
}

TOverlayText TextBeyond(TTextFace& Face, const std::string& Text, int32_t PixelSize, double X, double Y, double Nx,
                        double Ny, TColorRGB Color)
{
    const TTextMeasure measure = MeasureText(Face, Text, PixelSize);
    // Moving the centre out by half the depth leaves the ink's nearest corner level with (X, Y).
    const double half = DepthAlong(measure.Ink, Nx, Ny) / 2;
    return CentredAt(measure, Text, PixelSize, X + Nx * half, Y + Ny * half, Color);
}
