/*
 * Lays out an upright colour bar near the picture's right margin, with its frame, ticks, numbers
 * and name; lines go to Layout.InFront and texts to Layout.Texts. LayOutColourBar works from the
 * margin leftwards and adds the areas it uses to Taken, which the name is then tested against.
 * MarkBarLevels comes after it, since it reads the bar stored in Layout.ColourBar. Ticks and
 * levels both find their row through RowOf, so equal heights fall on the same row.
 */
#include "app/overlay/colour_bar.h"

#include <algorithm>
#include <cmath>

#include "app/overlay/overlay_spacing.h"
#include "app/overlay/placed_text.h"

// Palette must hold at least 256 colours. The top row takes the highest index: 512 rows run from
// 255 down to 0, while 4 rows take 192, 128, 64 and 0. No rows, or a negative number, give an
// empty list.
std::vector<TColorRGB> BarRowColors(std::span<const TColorRGB> Palette, int32_t Rows)
{
    std::vector<TColorRGB> colors;
    colors.reserve(static_cast<std::size_t>(std::max(Rows, 0)));
    for (int64_t row = 0; row < Rows; ++row)
        colors.push_back(Palette[static_cast<std::size_t>(((Rows - 1 - row) * 256) / Rows)]);
    return colors;
}

namespace {

// The row of height z on a bar of rows Top .. Bottom - 1, the lowest height on the bottom row.
int32_t RowOf(double z, double z1, double z2, const TPixelBox& bar)
{
    const int32_t rows = bar.Bottom - bar.Top;
    // A flat range would divide by zero; its height goes to the middle row.
    if (!(z2 > z1)) return bar.Top + (rows - 1) / 2;
    const long double t = (static_cast<long double>(z) - z1) / (static_cast<long double>(z2) - z1);
    // On rows 100 .. 299 with heights 0 to 10, z = 2.5 gives 0.25 x 199 = 49.75, rounded to 50,
    // hence row 249. A z outside the range would land off the bar.
    return bar.Bottom - 1 - static_cast<int32_t>(std::lround(static_cast<double>(t * (rows - 1))));
}

// The bar's name above its frame, its right end at the picture's margin like the bar's numbers, so a long name
// reaches left over the picture rather than off it. A name that meets the title is left out.
void LayOutBarName(const TOverlayInput& input, TTextFace& face, TOverlayLayout& layout, std::vector<TPixelBox>& taken,
                   const TPixelBox& frame, const TOverlaySpacing& spacing, int32_t size)
{
    const TTextMeasure measure = MeasureText(face, input.BarName, size);
    const double width = measure.Ink.Right - measure.Ink.Left, height = measure.Ink.Bottom - measure.Ink.Top;
    // The second value centres the name over the frame. With a width of 800, a margin of 10 and a
    // frame from 700 to 720, a name 60 wide ends at 740, but one 200 wide would end at 810 and is
    // held at 790.
    const double right =
        std::min<double>(input.Width - spacing.Margin, frame.Left + (frame.Right - frame.Left + width) / 2);
    const double bottom = frame.Top - spacing.LineWidth / 2 - spacing.Gap - spacing.TickLength;
    TOverlayText text =
        TextCentredAt(face, input.BarName, size, right - width / 2, bottom - height / 2, input.Style.Text);
    text.Kind = TOverlayTextKind::BarName;
    // Taken holds the bar's own frame and numbers by now, so meeting those drops the name as well.
    if (std::any_of(taken.begin(), taken.end(), [&text](const TPixelBox& box) { return Overlap(box, text.Ink); }))
        return;
    taken.push_back(Grown(text.Ink, spacing.Clearance));
    layout.Texts.push_back(std::move(text));
}

} // namespace

void LayOutColourBar(const TOverlayInput& Input, TTextFace& Face, TOverlayLayout& Layout, std::vector<TPixelBox>& Taken)
{
    const int32_t size = NumberPixelSize(Input.Width, Input.Height);
    const TOverlaySpacing spacing = SpacingFor(size);
    const int32_t rows = std::max(2, Input.Height / 2);
    // Three hundredths of the shorter side, rounded, and at least 4 pixels: 650 gives 20.
    const int32_t width = std::max(4, (std::min(Input.Width, Input.Height) * 3 + 50) / 100);
    const TTickSet ticks = ChooseTicks(Input.Box.Z1, Input.Box.Z2, std::clamp(rows / (2 * size), 2, 8));
    // The widest number must be known first, because the bar's right side is what remains after
    // the numbers, gap and ticks.
    int32_t widest = 0;
    for (const std::string& label : ticks.Labels) {
        const TPixelBox ink = MeasureText(Face, label, size).Ink;
        widest = std::max(widest, ink.Right - ink.Left);
    }
    TColourBarLayout bar;
    const int32_t right =
        Input.Width - spacing.Margin - widest - spacing.Gap - spacing.TickLength - 1 - spacing.LineWidth / 2;
    const int32_t top = (Input.Height - rows) / 2;
    bar.Bar = {right - width, top, right, top + rows};
    bar.RowColors = BarRowColors(Input.Palette, rows);
    bar.Z1 = Input.Box.Z1;
    bar.Z2 = Input.Box.Z2;

    const TColorRGB line = Input.Style.Box;
    // One pixel out, so the frame's path runs just outside the coloured rows. Right and Bottom lie
    // one past the last pixel, hence the -1 in the corners.
    const TPixelBox frame = Grown(bar.Bar, 1);
    const TPixelPoint corners[4] = {{frame.Left, frame.Top},
                                    {frame.Right - 1, frame.Top},
                                    {frame.Right - 1, frame.Bottom - 1},
                                    {frame.Left, frame.Bottom - 1}};
    for (int32_t i = 0; i < 4; ++i)
        Layout.InFront.push_back({corners[i], corners[(i + 1) % 4], line, spacing.LineWidth});
    Taken.push_back(Grown(frame, spacing.Clearance + spacing.LineWidth / 2));

    // Numbers are tested only against each other, not against Taken; one that meets an earlier
    // number is skipped together with its tick.
    std::vector<TPixelBox> labels;
    for (std::size_t i = 0; i < ticks.Values.size(); ++i) {
        const int32_t y = RowOf(ticks.Values[i], Input.Box.Z1, Input.Box.Z2, bar.Bar);
        const TTextMeasure measure = MeasureText(Face, ticks.Labels[i], size);
        // The text is placed by its centre, so half its own width is added to give the numbers a
        // common left edge; y + 0.5 is the middle of the pixel row.
        const double left = frame.Right + spacing.TickLength + spacing.Gap;
        TOverlayText text =
            TextCentredAt(Face, ticks.Labels[i], size, left + (measure.Ink.Right - measure.Ink.Left) / 2.0, y + 0.5,
                          Input.Style.Text);
        text.Kind = TOverlayTextKind::BarNumber;
        if (std::any_of(labels.begin(), labels.end(), [&text](const TPixelBox& box) { return Overlap(box, text.Ink); }))
            continue;
        labels.push_back(Grown(text.Ink, spacing.Clearance));
        Taken.push_back(Grown(text.Ink, spacing.Clearance));
        Layout.InFront.push_back(
            {{frame.Right, y}, {frame.Right + spacing.TickLength - 1, y}, line, spacing.LineWidth});
        Layout.Texts.push_back(std::move(text));
    }
    if (!Input.BarName.empty()) LayOutBarName(Input, Face, Layout, Taken, frame, spacing, size);
    Layout.ColourBar = std::move(bar);
}

void MarkBarLevels(TOverlayLayout& Layout, std::span<const double> Levels, TColorRGB Color, int32_t Width)
{
    if (!Layout.ColourBar) return;
    const TColourBarLayout& bar = *Layout.ColourBar;
    for (const double level : Levels) {
        // Drops NaN too, and keeps RowOf within the bar.
        if (!(level >= bar.Z1 && level <= bar.Z2)) continue;
        const int32_t y = RowOf(level, bar.Z1, bar.Z2, bar.Bar);
        Layout.InFront.push_back({{bar.Bar.Left, y}, {bar.Bar.Right - 1, y}, Color, Width});
    }
}
