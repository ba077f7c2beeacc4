#include "app/draw/axes_room.h"

#include <algorithm>

#include "app/draw/drawing_axes.h"
#include "app/draw/sweep_run.h"
#include "app/overlay/overlay_spacing.h"
#include "base/float_faults.h"
#include "raster/viewport.h"

namespace {

// Rounds of growing and moving the window; each comes close to the room the texts leave.
constexpr int32_t MostRounds = 24;
// A pixel more on every side than the margin, for the window's texts, which keep three decimals.
constexpr int32_t Slack = 1;

// The rectangle the box and its texts must stay inside: the picture less its margin, below the title and left of
// the colour bar with their clearance.
TPixelBox RoomLeft(const TOverlayLayout& full, int32_t width, int32_t height)
{
    const TOverlaySpacing spacing = SpacingFor(NumberPixelSize(width, height));
    TPixelBox room{spacing.Margin + Slack, spacing.Margin + Slack, width - spacing.Margin - Slack,
                   height - spacing.Margin - Slack};
    for (const TOverlayText& text : full.Texts)
        if (text.Kind == TOverlayTextKind::Title) room.Top = std::max(room.Top, text.Ink.Bottom + spacing.Clearance);
    // A bar's name wider than the bar reaches left over the picture: the box keeps left of it.
    for (const TOverlayText& text : full.Texts)
        if (text.Kind == TOverlayTextKind::BarName)
            room.Right = std::min(room.Right, text.Ink.Left - 2 * spacing.Clearance - Slack);
    if (full.ColourBar)
        room.Right =
            std::min(room.Right, full.ColourBar->Bar.Left - 1 - spacing.LineWidth - 2 * spacing.Clearance - Slack);
    return room;
}

TPixelBox HullBounds(const TBoxOnPicture& box)
{
    TPixelBox bounds;
    for (const TScreenPoint& p : box.Corners)
        bounds = Unite(bounds, {p.Pixel.X, p.Pixel.Y, p.Pixel.X + 1, p.Pixel.Y + 1});
    return bounds;
}

bool Inside(const TPixelBox& inner, const TPixelBox& outer)
{
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

// How much smaller the box must become for its picture with the texts around it to fit Room across: the texts
// keep their size, the box shrinks with the window's growth.
double Shrink(int32_t boxSide, int32_t allSide, int32_t roomSide)
{
    const double texts = allSide - boxSide;
    const double left = roomSide - texts;
    if (boxSide <= 0 || allSide <= roomSide) return 1.0;
    if (left < 0.1 * boxSide) return 4.0; // the texts alone fill the room: a large step, then look again
    return boxSide / left;
}

} // namespace

TPictureWindow WindowWithRoomForAxes(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                                     const TDrawingOptions& Drawing, TPictureWindow Window, int32_t Width,
                                     int32_t Height)
{
    TSweepOptions options;
    options.Drawing = Drawing;
    TSweepRun run = SweepRunOf(Draw, Limits, Params, options);
    if (!PrepareSweep(run)) return Window;
    MeasureHeightsForAxes(run);
    const TAxesValues values{DrawnBox(run), {}};
    TOverlayInput full = AxesInputOf(Draw, Params, Drawing, values);
    full.Width = Width;
    full.Height = Height;
    TOverlayInput boxOnly = full;
    boxOnly.Palette = {};
    boxOnly.Title.clear();
    boxOnly.BarName.clear();
    const long double aspect = static_cast<long double>(Height) / Width;

    for (int32_t round = 0; round < MostRounds; ++round) {
        const long double side = static_cast<long double>(Window.X2) - Window.X1;
        Window.Y2 = StoreDouble(Window.Y1 + side * aspect);
        SetViewport(Width, Height, Window.X1, Window.X2, Window.Y1, Window.Y2, Draw.ScaleX, Draw.ScaleY, Draw.ShiftX,
                    Draw.ShiftY);
        full.View.ScaleX = boxOnly.View.ScaleX = Draw.ScaleX;
        full.View.ScaleY = boxOnly.View.ScaleY = Draw.ScaleY;
        full.View.ShiftX = boxOnly.View.ShiftX = Draw.ShiftX;
        full.View.ShiftY = boxOnly.View.ShiftY = Draw.ShiftY;
        const TBoxOnPicture box = ProjectBox(values.Box, full.View);
        if (!box.Valid) break;
        const TPixelBox room = RoomLeft(LayOutOverlay(full, ThreadTextFace()), Width, Height);
        const TPixelBox all = LayOutOverlay(boxOnly, ThreadTextFace()).Bounds;
        if (Inside(all, room)) break;
        const TPixelBox hull = HullBounds(box);
        const double grow =
            std::max({Shrink(hull.Right - hull.Left, all.Right - all.Left, room.Right - room.Left),
                      Shrink(hull.Bottom - hull.Top, all.Bottom - all.Top, room.Bottom - room.Top), 1.0}) *
            1.01;
        // Move the middle of everything to the middle of the room, then grow the window about its middle.
        const long double du =
            ((all.Left + all.Right) - static_cast<long double>(room.Left + room.Right)) / 2 / Draw.ScaleX;
        const long double dv =
            -((all.Top + all.Bottom) - static_cast<long double>(room.Top + room.Bottom)) / 2 / Draw.ScaleY;
        const long double centreU = (static_cast<long double>(Window.X1) + Window.X2) / 2 + du;
        const long double centreV = Window.Y1 + side * aspect / 2 + dv;
        const long double half = side * grow / 2;
        Window.X1 = StoreDouble(centreU - half);
        Window.X2 = StoreDouble(centreU + half);
        Window.Y1 = StoreDouble(centreV - half * aspect);
        Window.Y2 = StoreDouble(centreV + half * aspect);
    }
    return Window;
}
