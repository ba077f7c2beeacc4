/*
 * Plans the overlay as plain lines, texts and rectangles without touching a picture. One plan
 * object passes through the steps: the title comes first, then the colour bar, then the three
 * axes, and the boxes they record as taken make later texts give way. The grid follows the axes
 * because it reads the ticks they chose. Bounds and cleared rectangles are worked out last, from
 * the finished lines and texts.
 */
#include "app/overlay/overlay_layout.h"

#include <algorithm>
#include <cmath>

#include "app/overlay/colour_bar.h"
#include "app/overlay/overlay_spacing.h"
#include "app/overlay/placed_text.h"

namespace {

constexpr int32_t MostTicks = 8;
constexpr int32_t FewestTicks = 2;
constexpr const char* AxisLetters[3] = {"x", "y", "z"};

// The state the steps share. Layout refers to the result being built, so steps write straight into
// it. Size and Spacing are zero at construction and must be set before the first step runs.
struct TPlan {
    const TOverlayInput& Input;
    TTextFace& Face;
    TOverlayLayout& Layout;
    TBoxOnPicture Box;
    int32_t Size = 0;
    TOverlaySpacing Spacing{};
    std::vector<TPixelBox> Taken; // texts and the bar so far, each grown by the clearance
};

double Lower(const TBoxExtent& box, int32_t axis) { return axis == 0 ? box.X1 : axis == 1 ? box.Y1 : box.Z1; }
double Upper(const TBoxExtent& box, int32_t axis) { return axis == 0 ? box.X2 : axis == 1 ? box.Y2 : box.Z2; }

// The point is taken by value and the chosen coordinate is assigned in that copy, so callers can
// derive many points from one corner.
TPoint3D WithCoordinate(TPoint3D p, int32_t axis, double value)
{
    (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = value;
    return p;
}

// Tests against the outline of the projected box, not its bounding rectangle, so a number may sit
// in the empty corner beside a slanted edge.
bool MeetsBox(const TPlan& plan, const TPixelBox& ink)
{
    const TPixelBox grown = Grown(ink, plan.Spacing.Clearance);
    return RectMeetsPolygon(grown.Left, grown.Top, grown.Right, grown.Bottom, plan.Box.Hull);
}

bool MeetsTaken(const std::vector<TPixelBox>& taken, const TPixelBox& ink)
{
    return std::any_of(taken.begin(), taken.end(), [&ink](const TPixelBox& box) { return Overlap(box, ink); });
}

// A tick's number beside its mark.
struct TLabel {
    TScreenPoint At; // the tick on the edge
    TOverlayText Text;
};

// Builds candidates only and records nothing in the plan, so LayOutAxis can call it again for each
// tick count. A tick whose point does not project is skipped, so there may be fewer labels than
// ticks.
std::vector<TLabel> PlaceLabels(TPlan& plan, int32_t edge, const TTickSet& ticks, double nx, double ny)
{
    const TBoxEdge boxEdge = BoxEdge(edge);
    const TPoint3D from = BoxCorner(plan.Input.Box, boxEdge.From);
    // The ink starts beyond the tick mark and a gap: at number size 12 that is 4 + 3 = 7 pixels
    // out from the edge.
    const double reach = plan.Spacing.TickLength + plan.Spacing.Gap;
    std::vector<TLabel> labels;
    for (std::size_t i = 0; i < ticks.Values.size(); ++i) {
        TLabel label;
        if (!ProjectPoint(plan.Input.View, WithCoordinate(from, boxEdge.Axis, ticks.Values[i]), label.At)) continue;
        label.Text = TextBeyond(plan.Face, ticks.Labels[i], plan.Size, label.At.X + nx * reach, label.At.Y + ny * reach,
                                nx, ny, plan.Input.Style.Text);
        labels.push_back(std::move(label));
    }
    return labels;
}

// Whether no two numbers come closer than the clearance and none comes near the box.
bool LabelsFit(const TPlan& plan, const std::vector<TLabel>& labels)
{
    // Only one box of each pair is grown, so the clearance is asked for once between two numbers
    // and not twice.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (MeetsBox(plan, labels[i].Text.Ink)) return false;
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            if (Overlap(Grown(labels[i].Text.Ink, plan.Spacing.Clearance), labels[j].Text.Ink)) return false;
    }
    return true;
}

void AddLine(std::vector<TOverlayLine>& lines, TPixelPoint a, TPixelPoint b, TColorRGB color, int32_t width = 1)
{
    lines.push_back({a, b, color, width});
}

TPixelBox LineBox(const TOverlayLine& line)
{
    // Splits the width as DrawOverlayLine does: width 4 reaches 1 pixel before and 2 after. The
    // extra 1 below makes Right and Bottom exclusive. Both axes are widened although the line
    // grows along one only, so the box may be slightly too large but not too small.
    const int32_t before = (line.Width - 1) / 2, after = line.Width / 2;
    return {std::min(line.A.X, line.B.X) - before, std::min(line.A.Y, line.B.Y) - before,
            std::max(line.A.X, line.B.X) + 1 + after, std::max(line.A.Y, line.B.Y) + 1 + after};
}

// Keeps a text when it clears everything placed so far, and marks its room taken.
bool Keep(TPlan& plan, TOverlayText text)
{
    // Text boxes in Taken already carry the clearance, so the bare ink is compared here. A refused
    // text leaves the plan unchanged.
    if (MeetsTaken(plan.Taken, text.Ink) || MeetsBox(plan, text.Ink)) return false;
    plan.Taken.push_back(Grown(text.Ink, plan.Spacing.Clearance));
    plan.Layout.Texts.push_back(std::move(text));
    return true;
}

// Picks the edge that carries the axis, settles its ticks, then places numbers with their marks
// and last the name, which has to lie outside the numbers.
void LayOutAxis(TPlan& plan, int32_t axis)
{
    const int32_t edge = AxisEdge(plan.Box, axis);
    plan.Layout.AxisEdges[static_cast<std::size_t>(axis)] = edge;
    double nx = 0.0, ny = 0.0;
    OutwardNormal(plan.Box, edge, nx, ny);
    const double lower = Lower(plan.Input.Box, axis);
    const double upper = Upper(plan.Input.Box, axis);

    TTickSet ticks;
    std::vector<TLabel> labels;
    // Ticks given by the caller are used as they are, even if their numbers collide; Keep then
    // drops the ones without room.
    if (plan.Input.Ticks[static_cast<std::size_t>(axis)]) {
        ticks = *plan.Input.Ticks[static_cast<std::size_t>(axis)];
        labels = PlaceLabels(plan, edge, ticks, nx, ny);
    } else {
        // Takes the largest count whose numbers fit among themselves and beside the box. The title
        // and the bar are not considered here. If no count fits, the ticks of the last try stay
        // and Keep drops single numbers.
        for (int32_t count = MostTicks; count >= FewestTicks; --count) {
            ticks = ChooseTicks(lower, upper, count);
            labels = PlaceLabels(plan, edge, ticks, nx, ny);
            if (LabelsFit(plan, labels)) break;
        }
    }
    plan.Layout.Ticks[static_cast<std::size_t>(axis)] = ticks;

    double depth = 0.0;
    for (TLabel& label : labels) {
        const double along = DepthAlong(label.Text.Ink, nx, ny);
        // A number without room loses its mark too, and does not add to the depth that pushes the
        // name outwards.
        if (!Keep(plan, std::move(label.Text))) continue;
        depth = std::max(depth, along);
        const TPixelPoint outer{static_cast<int32_t>(std::lround(label.At.X + nx * plan.Spacing.TickLength)),
                                static_cast<int32_t>(std::lround(label.At.Y + ny * plan.Spacing.TickLength))};
        AddLine(plan.Layout.InFront, label.At.Pixel, outer, plan.Input.Style.Box, plan.Spacing.LineWidth);
        // The mark now blocks the texts that follow, such as the next axis's numbers.
        plan.Taken.push_back(LineBox(plan.Layout.InFront.back()));
    }

    const TBoxEdge boxEdge = BoxEdge(edge);
    const TScreenPoint& a = plan.Box.Corners[static_cast<std::size_t>(boxEdge.From)];
    const TScreenPoint& b = plan.Box.Corners[static_cast<std::size_t>(boxEdge.To)];
    // Tick mark, gap, the deepest kept number, gap: at size 12 with numbers 9 deep this is 4 + 3 +
    // 9 + 3 = 19 pixels from the middle of the edge.
    const double reach = plan.Spacing.TickLength + 2.0 * plan.Spacing.Gap + depth;
    const std::string& text = plan.Input.AxisNames[static_cast<std::size_t>(axis)];
    const auto nameAt = [&](double out) {
        TOverlayText name = TextBeyond(plan.Face, text + ticks.ScaleSuffix, plan.Size, (a.X + b.X) / 2 + nx * out,
                                       (a.Y + b.Y) / 2 + ny * out, nx, ny, plan.Input.Style.Text);
        name.Kind = TOverlayTextKind::AxisName;
        return name;
    };
    // The default letter gets this one try and is dropped if it fails. Any other name is tried up
    // to four more times, one number size further each time: after 19 at size 12 come 31, 43, 55
    // and 67. If these fail as well, the axis has no name.
    if (Keep(plan, nameAt(reach)) || text == AxisLetters[axis]) return;
    // A name of the user's own is not given up as lightly as a letter: further out it may clear the numbers.
    for (int32_t step = 1; step <= 4; ++step)
        if (Keep(plan, nameAt(reach + step * plan.Size))) return;
}

TPoint3D FacePoint(const TBoxExtent& box, int32_t axis, int32_t side, int32_t along, double value, int32_t across,
                   bool upper)
{
    // Any corner would do as the start, since axis, along and across are three different axes and
    // all three coordinates are overwritten.
    TPoint3D p = BoxCorner(box, 0);
    p = WithCoordinate(p, axis, side ? Upper(box, axis) : Lower(box, axis));
    p = WithCoordinate(p, along, value);
    return WithCoordinate(p, across, upper ? Upper(box, across) : Lower(box, across));
}

// Lines at the ticks across each face whose inner side the eye sees, behind everything.
void LayOutGrid(TPlan& plan)
{
    const TBoxExtent& box = plan.Input.Box;
    for (int32_t axis = 0; axis < 3; ++axis) {
        for (int32_t side = 0; side < 2; ++side) {
            if (FaceTowardsEye(box, EyeOfRegion(plan.Input.View), axis, side)) continue;
            for (int32_t along = 0; along < 3; ++along) {
                if (along == axis) continue;
                // The axis numbers 0, 1 and 2 add up to 3, so this is the remaining one: axis 0
                // and along 2 leave 1.
                const int32_t across = 3 - axis - along;
                // Needs the ticks LayOutAxis stored. They include those whose numbers were
                // dropped, so a grid line can stand without a number.
                for (const double value : plan.Layout.Ticks[static_cast<std::size_t>(along)].Values) {
                    TScreenPoint p, q;
                    if (ProjectPoint(plan.Input.View, FacePoint(box, axis, side, along, value, across, false), p) &&
                        ProjectPoint(plan.Input.View, FacePoint(box, axis, side, along, value, across, true), q))
                        AddLine(plan.Layout.Behind, p.Pixel, q.Pixel, plan.Input.Style.GridColor);
                }
            }
        }
    }
}

// Puts each of the twelve edges in exactly one list, so the surface can cover those behind it and
// not those in front.
void LayOutEdges(TPlan& plan)
{
    for (int32_t e = 0; e < 12; ++e) {
        const TBoxEdge edge = BoxEdge(e);
        auto& lines =
            EdgeInFront(plan.Input.Box, EyeOfRegion(plan.Input.View), e) ? plan.Layout.InFront : plan.Layout.Behind;
        AddLine(lines, plan.Box.Corners[static_cast<std::size_t>(edge.From)].Pixel,
                plan.Box.Corners[static_cast<std::size_t>(edge.To)].Pixel, plan.Input.Style.Box,
                plan.Spacing.LineWidth);
    }
}

// The title at 5/4 of the numbers' size, smaller (down to theirs) when it is wider than the picture less its
// margins, and then cut short with an ellipsis.
void LayOutTitle(TPlan& plan)
{
    if (plan.Input.Title.empty()) return;
    const int32_t room = plan.Input.Width - 2 * plan.Spacing.Margin;
    const auto width = [](const TTextMeasure& m) { return m.Ink.Right - m.Ink.Left; };
    // Adding 2 before the division rounds to the nearest size: 12 gives 62 / 4 = 15, and 46 gives
    // 232 / 4 = 58.
    int32_t size = (plan.Size * 5 + 2) / 4;
    std::string text = plan.Input.Title;
    TTextMeasure measure = MeasureText(plan.Face, text, size);
    while (size > plan.Size && width(measure) > room) measure = MeasureText(plan.Face, text, --size);
    // The ellipsis is measured with the shortened text in each round, so a text that ends the loop
    // by width still fits once the ellipsis is really added below.
    while (width(measure) > room && text.size() > 1) {
        // The last character: its continuation bytes, then its first byte.
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
        if (!text.empty()) text.pop_back();
        measure = MeasureText(plan.Face, text + "\u2026", size);
    }
    if (text != plan.Input.Title) text += "\u2026";
    // Half the ink's height below the margin, so that the ink's top lands on the margin: margin 6
    // and ink 11 high give 11.5.
    const double middle = plan.Spacing.Margin + (measure.Ink.Bottom - measure.Ink.Top) / 2.0;
    TOverlayText title = TextCentredAt(plan.Face, text, size, plan.Input.Width / 2.0, middle, plan.Input.Style.Text);
    title.Kind = TOverlayTextKind::Title;
    // The title is recorded without a test because it is placed first, when nothing is taken yet.
    plan.Taken.push_back(Grown(title.Ink, plan.Spacing.Clearance));
    plan.Layout.Texts.push_back(std::move(title));
}

// Starts from an empty box, which Unite ignores, so the origin is not pulled in and a layout with
// nothing in it has empty bounds.
TPixelBox BoundsOf(const TOverlayLayout& layout)
{
    TPixelBox bounds;
    for (const auto* lines : {&layout.Behind, &layout.InFront})
        for (const TOverlayLine& line : *lines) bounds = Unite(bounds, LineBox(line));
    for (const TOverlayText& text : layout.Texts) bounds = Unite(bounds, text.Ink);
    if (layout.ColourBar) bounds = Unite(bounds, layout.ColourBar->Bar);
    return bounds;
}

// Every text and the colour bar stand on the background: the surface may reach under them wherever the window
// puts it. A pixel around each, within the clearance the layout keeps between them.
void LayOutCleared(TOverlayLayout& layout, const TOverlaySpacing& spacing)
{
    constexpr int32_t Pad = 1;
    std::optional<TPixelBox> bar;
    // The strip's box excludes its frame, so it is grown by the frame's line width as well as the
    // pad.
    if (layout.ColourBar) bar = Grown(layout.ColourBar->Bar, spacing.LineWidth + Pad);
    for (const TOverlayText& text : layout.Texts) {
        // The bar's numbers join the strip in one rectangle, so no surface shows between them.
        // Other texts, the bar's name included, get a rectangle each.
        if (bar && text.Kind == TOverlayTextKind::BarNumber) bar = Unite(*bar, Grown(text.Ink, Pad));
        else layout.Cleared.push_back(Grown(text.Ink, Pad));
    }
    if (bar) layout.Cleared.push_back(*bar);
}

} // namespace

int32_t NumberPixelSize(int32_t Width, int32_t Height)
{
    // The product is formed in 64 bits so a huge side cannot overflow. Adding 500 rounds to
    // nearest: 700 gives 16600 / 1000 = 16, while 300 gives 7, which is raised to 8.
    const int64_t shorter = std::min(Width, Height);
    return static_cast<int32_t>(std::max<int64_t>(8, (shorter * 23 + 500) / 1000));
}

TOverlayLayout LayOutOverlay(const TOverlayInput& Input, TTextFace& Face)
{
    TOverlayLayout layout;
    TPlan plan{Input, Face, layout, ProjectBox(Input.Box, Input.View), 0, {}, {}};
    plan.Size = NumberPixelSize(Input.Width, Input.Height);
    plan.Spacing = SpacingFor(plan.Size);
    LayOutTitle(plan);
    if (!Input.Palette.empty()) LayOutColourBar(Input, Face, layout, plan.Taken);
    // Without a valid projection the corners and outline must not be used; AxisEdges then keeps
    // its -1 entries and the tick sets stay empty.
    if (plan.Box.Valid) {
        for (int32_t axis = 0; axis < 3; ++axis) LayOutAxis(plan, axis);
        if (Input.Style.Grid) LayOutGrid(plan);
        LayOutEdges(plan);
    }
    layout.Bounds = BoundsOf(layout);
    layout.Background = Input.Style.Background;
    LayOutCleared(layout, plan.Spacing);
    return layout;
}
