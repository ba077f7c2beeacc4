#pragma once
// Where everything of the overlay goes on a picture: the box's lines behind and in front of the surface, the
// three axes with their ticks, numbers and names, a colour bar with its numbers and a title, with no text
// overlapping another text, the box or the bar (ticks whose numbers find no room are left out). Plain data, so
// a drawing can be planned once and drawn twice (behind the surface, then over it) and its extent known first.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/overlay/axis_box.h"
#include "app/overlay/pixel_box.h"
#include "app/overlay/text_face.h"
#include "app/overlay/tick_values.h"
#include "raster/color.h"
#include "raster/pixel_point.h"

struct TOverlayStyle {
    // Lines drawn behind the surface must not take the rasterizer's outline colour (254, 254, 254).
    TColorRGB Box{64, 64, 64};          // box edges, ticks and the bar's frame
    TColorRGB GridColor{208, 208, 196}; // lines at the ticks on the faces behind the surface
    TColorRGB Text{0, 0, 0};
    // The picture's own background, which the texts and the colour bar stand on whatever is drawn under them.
    TColorRGB Background{255, 255, 230};
    bool Grid = true; // draw those lines
};

struct TOverlayInput {
    int32_t Width = 0; // the picture's size
    int32_t Height = 0;
    TBoxExtent Box;
    TOverlayView View;
    std::span<const TColorRGB> Palette; // 256 colours for the colour bar (lowest first), or none for no bar
    std::string Title;                  // UTF-8; empty for none
    std::array<std::string, 3> AxisNames{"x", "y", "z"}; // UTF-8, each followed by its scale when it has one
    std::string BarName;                                  // above the colour bar, UTF-8; empty for none
    // Ticks chosen once for frames that must keep them (ChooseTicks); empty ones are chosen by the room here.
    std::array<std::optional<TTickSet>, 3> Ticks;
    TOverlayStyle Style;
};

struct TOverlayLine {
    TPixelPoint A, B;
    TColorRGB Color;
    int32_t Width = 1; // as DrawOverlayLine draws it
};

enum class TOverlayTextKind { Title, Number, AxisName, BarNumber, BarName };

struct TOverlayText {
    TOverlayTextKind Kind = TOverlayTextKind::Number;
    std::string Text;
    int32_t PixelSize = 0;
    int32_t X = 0; // the pen's start on the baseline
    int32_t Baseline = 0;
    TPixelBox Ink; // on the picture
    TColorRGB Color;
};

struct TColourBarLayout {
    TPixelBox Bar;                    // the coloured rows, inside the frame
    std::vector<TColorRGB> RowColors; // one a row of the bar, top first
    double Z1 = 0.0, Z2 = 0.0;        // the heights of its bottom and top rows
};

struct TOverlayLayout {
    // The rectangles cleared to the background after the surface, before the rest is drawn: around every text and
    // the colour bar with its frame.
    std::vector<TPixelBox> Cleared;
    TColorRGB Background{255, 255, 230};
    std::vector<TOverlayLine> Behind;  // drawn before the surface
    std::vector<TOverlayLine> InFront; // drawn after it
    std::vector<TOverlayText> Texts;   // drawn after it
    std::optional<TColourBarLayout> ColourBar;
    std::array<TTickSet, 3> Ticks;                // the ticks of x, y and z (before labels were dropped for room)
    std::array<int32_t, 3> AxisEdges{-1, -1, -1}; // BoxEdge numbers; -1 when the box could not be projected
    TPixelBox Bounds;                             // every pixel the overlay can set
};

// The pixel size of the axis numbers for a picture: 23/1000 of its shorter side, rounded, at least 8 (12 at
// 500 × 500, 46 at 2000 × 2000). Names and the bar's numbers use it too; the title is 5/4 of it.
int32_t NumberPixelSize(int32_t Width, int32_t Height);

// Plans the overlay. A box that cannot be projected (a corner behind the eye) gives no box or axes; the bar and
// the title are still planned.
TOverlayLayout LayOutOverlay(const TOverlayInput& Input, TTextFace& Face);
