/*
 * Paints an already planned layout into the picture in two passes, meant to run before and after
 * the surface is drawn. The first pass draws only lines. The second wipes the cleared rectangles
 * to the background, fills the colour bar over them, then adds the front lines and last the texts,
 * each step covering the one before. Positions and colours come from the layout; the two fill
 * helpers clip to the picture.
 */
#include "app/overlay/overlay_draw.h"

#include <algorithm>

#include "app/overlay/overlay_line.h"

namespace {

void FillBar(TPicture& picture, const TColourBarLayout& bar)
{
    const int32_t left = std::max(bar.Bar.Left, 0);
    const int32_t right = std::min(bar.Bar.Right, picture.Width);
    const int32_t top = std::max(bar.Bar.Top, 0);
    const int32_t bottom = std::min(bar.Bar.Bottom, picture.Height);
    for (int32_t y = top; y < bottom; ++y) {
        // The index counts from the bar's own top, not the clipped one: a bar with Top = -3 shows
        // RowColors[3] on picture row 0. RowColors needs an entry for each visible row.
        const TColorRGB color = bar.RowColors[static_cast<std::size_t>(y - bar.Bar.Top)];
        uint8_t* pixel = picture.Row(y) + 3 * static_cast<std::ptrdiff_t>(left);
        for (int32_t x = left; x < right; ++x, pixel += 3) {
            pixel[0] = color.Blue;
            pixel[1] = color.Green;
            pixel[2] = color.Red;
        }
    }
}

void Clear(TPicture& picture, const TPixelBox& box, TColorRGB color)
{
    const int32_t left = std::max(box.Left, 0), right = std::min(box.Right, picture.Width);
    const int32_t top = std::max(box.Top, 0), bottom = std::min(box.Bottom, picture.Height);
    for (int32_t y = top; y < bottom; ++y) {
        uint8_t* pixel = picture.Row(y) + 3 * static_cast<std::ptrdiff_t>(left);
        for (int32_t x = left; x < right; ++x, pixel += 3) {
            pixel[0] = color.Blue;
            pixel[1] = color.Green;
            pixel[2] = color.Red;
        }
    }
}

} // namespace

void DrawOverlayBehind(TPicture& Picture, const TOverlayLayout& Layout)
{
    for (const TOverlayLine& line : Layout.Behind) DrawOverlayLine(Picture, line.A, line.B, line.Color, line.Width);
}

void DrawOverlayInFront(TPicture& Picture, const TOverlayLayout& Layout, TTextFace& Face)
{
    // Clearing comes first because these rectangles also cover the bar, its frame and the texts,
    // and would wipe them if painted later.
    for (const TPixelBox& box : Layout.Cleared) Clear(Picture, box, Layout.Background);
    if (Layout.ColourBar) FillBar(Picture, *Layout.ColourBar);
    for (const TOverlayLine& line : Layout.InFront) DrawOverlayLine(Picture, line.A, line.B, line.Color, line.Width);
    for (const TOverlayText& text : Layout.Texts)
        DrawText(Picture, Face, text.Text, text.PixelSize, text.X, text.Baseline, text.Color);
}
