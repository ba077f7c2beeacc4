// The contour lines as a drawing draws them: straight on a plane, round on a paraboloid seen from above, hidden
// where a nearer cell covers them, and, in the picture, the colour asked for at the projected segments.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "app/draw/contour_drawing.h"
#include "tests/panel_probe.h"

namespace {

using F = PanelField;

constexpr TColorRGB Magenta{255, 0, 255};

struct TDrawnLines {
    TPanelDrawing Raster;
    std::map<double, std::vector<TDrawnContour>> Levels; // the receiver's pieces, by level
    std::vector<TDrawnFacet> Facets;
    std::vector<std::size_t> FacetsBefore; // of each piece, in the order drawn: the facets drawn before it
    std::vector<TDrawnContour> Pieces;
};

// The panel drawn into a picture and once more to a receiver, the lines in magenta.
TDrawnLines DrawLines(const TPanel& panel, TDrawingOptions drawing)
{
    drawing.ContourColor = Magenta;
    TDrawnLines lines;
    lines.Raster = DrawPanel(panel, drawing);
    EXPECT_EQ(lines.Raster.Fault, "");
    TDraw3D draw;
    draw.PrepareImage(500, 500);
    TFunctionLimits limits;
    TSweepParams params;
    EXPECT_FALSE(ReadParameters(TextsOf(panel), draw, limits, params));
    TFacetReceiver receiver;
    receiver.Facet = [&lines](const TDrawnFacet& facet) { lines.Facets.push_back(facet); };
    receiver.Contour = [&lines](const TDrawnContour& piece) {
        lines.Levels[piece.Level].push_back(piece);
        lines.Pieces.push_back(piece);
        lines.FacetsBefore.push_back(lines.Facets.size());
    };
    TSweepOptions options;
    options.Drawing = drawing;
    options.Facets = &receiver;
    DrawSurface(draw, limits, params, options);
    return lines;
}

bool IsMagenta(const TPicture& picture, int32_t x, int32_t y)
{
    const uint8_t* p = picture.Row(y) + 3 * x; // blue, green, red
    return p[0] == Magenta.Blue && p[1] == Magenta.Green && p[2] == Magenta.Red;
}

std::vector<TPixelPoint> MagentaPixels(const TPicture& picture)
{
    std::vector<TPixelPoint> pixels;
    for (int32_t y = 0; y < picture.Height; ++y)
        for (int32_t x = 0; x < picture.Width; ++x)
            if (IsMagenta(picture, x, y)) pixels.push_back({x, y});
    return pixels;
}

// The distance of (x, y) from the line through A and B.
double FromLine(double ax, double ay, double bx, double by, double x, double y)
{
    return std::abs((bx - ax) * (y - ay) - (by - ay) * (x - ax)) / std::hypot(bx - ax, by - ay);
}

const TPanel PlanePanel{{{F::Rov, "X+2*Y"},
                         {F::BoundX1, "-1.1"},
                         {F::BoundX2, "1.1"},
                         {F::BoundY1, "-1.1"},
                         {F::BoundY2, "1.1"},
                         {F::Rough, "0"},
                         {F::X1, "-3.1"},
                         {F::X2, "3.1"},
                         {F::Y1, "-1.8"},
                         {F::Y2, "4.4"}}};

TEST(ContourDrawing, APlanesLevelsAreStraightAndAsManyAsTheRuleGives)
{
    TDrawingOptions drawing;
    drawing.Contours.Count = 10;
    const TDrawnLines lines = DrawLines(PlanePanel, drawing);
    // z spans -3.3 ... 3.3: a step of 1 gives 7 round levels, one of 0.5 would give 13.
    std::vector<double> levels;
    for (const auto& [level, pieces] : lines.Levels) levels.push_back(level);
    EXPECT_EQ(levels, (std::vector<double>{-3, -2, -1, 0, 1, 2, 3}));
    for (const auto& [level, pieces] : lines.Levels) {
        SCOPED_TRACE(level);
        // The line through the level's two points farthest apart holds every other point.
        double ax = 0, ay = 0, bx = 0, by = 0, far = -1;
        for (const TDrawnContour& p : pieces)
            for (const TDrawnContour& q : pieces)
                for (int i = 0; i < 2; ++i)
                    for (int j = 0; j < 2; ++j)
                        if (const double d = std::hypot(p.X[i] - q.X[j], p.Y[i] - q.Y[j]); d > far) {
                            far = d;
                            ax = p.X[i], ay = p.Y[i], bx = q.X[j], by = q.Y[j];
                        }
        ASSERT_GT(far, 5.0);
        for (const TDrawnContour& p : pieces)
            for (int i = 0; i < 2; ++i) EXPECT_LT(FromLine(ax, ay, bx, by, p.X[i], p.Y[i]), 1e-6);
    }
    // In the picture each level alone lies within a pixel of its line.
    for (const double level : levels) {
        SCOPED_TRACE(level);
        TDrawingOptions one;
        one.Contours.List = {level};
        const TDrawnLines alone = DrawLines(PlanePanel, one);
        const std::vector<TPixelPoint> pixels = MagentaPixels(alone.Raster.Draw.Picture);
        ASSERT_GT(pixels.size(), 5u);
        const std::vector<TDrawnContour>& pieces = alone.Levels.begin()->second;
        const double ax = pieces.front().X[0], ay = pieces.front().Y[0];
        const double bx = pieces.back().X[1], by = pieces.back().Y[1];
        for (const TPixelPoint& pixel : pixels) EXPECT_LT(FromLine(ax, ay, bx, by, pixel.X + 0.5, pixel.Y + 0.5), 1.0);
    }
}

TEST(ContourDrawing, AParaboloidSeenFromStraightAboveHasRoundLevelsAboutTheCentre)
{
    const TPanel above{{{F::Rov, "(X*X+Y*Y)/4"},
                        {F::Beta, "90"},
                        {F::SegmX, "60"},
                        {F::SegmY, "60"},
                        {F::Rough, "0"},
                        {F::X1, "-3"},
                        {F::X2, "3"},
                        {F::Y1, "-3"},
                        {F::Y2, "3"}}};
    TDrawingOptions drawing;
    drawing.FreeView = true;
    drawing.Contours.Count = 6;
    const TDrawnLines lines = DrawLines(above, drawing);
    ASSERT_GE(lines.Levels.size(), 4u);
    double lastRadius = 0;
    for (const auto& [level, pieces] : lines.Levels) {
        SCOPED_TRACE(level);
        if (level >= 1.0) continue; // from the grid's inscribed circle out a level is cut by the grid's edge
        double least = 1e9, most = 0;
        for (const TDrawnContour& p : pieces)
            for (int i = 0; i < 2; ++i) {
                // The window's middle falls on pixel (250, 250), whose centre this is.
                const double r = std::hypot(p.X[i] - 250.5, p.Y[i] - 250.5);
                least = std::min(least, r);
                most = std::max(most, r);
            }
        EXPECT_LE(most - least, 1.0) << "within half a pixel of one radius";
        EXPECT_GT(least, lastRadius);
        lastRadius = most;
    }
}

TEST(ContourDrawing, AValleysLinesBehindAHillAreHidden)
{
    const TPanel hillBeforeValley{{{F::Rov, "2*exp(-(X-0.7)^2*4-(Y-0.7)^2*4)-exp(-(X+0.9)^2*2-(Y+0.3)^2*2)"},
                                   {F::Beta, "15"},
                                   {F::Rough, "0"},
                                   {F::X1, "-3.466"},
                                   {F::X2, "2.596"},
                                   {F::Y1, "-2.553"},
                                   {F::Y2, "3.51"}}};
    for (const bool farFirst : {false, true}) {
        SCOPED_TRACE(farFirst);
        TDrawingOptions drawing;
        drawing.FarFirst = farFirst;
        drawing.Contours.List = {-0.9, -0.7, -0.5, -0.3};
        const TDrawnLines lines = DrawLines(hillBeforeValley, drawing);
        const TPicture& picture = lines.Raster.Draw.Picture;
        int hidden = 0, shown = 0;
        for (std::size_t k = 0; k < lines.Pieces.size(); ++k) {
            const TDrawnContour& piece = lines.Pieces[k];
            const double x = (piece.X[0] + piece.X[1]) / 2, y = (piece.Y[0] + piece.Y[1]) / 2;
            const int32_t px = static_cast<int32_t>(std::floor(x)), py = static_cast<int32_t>(std::floor(y));
            // Covered: well inside a triangle of a facet drawn after the piece.
            bool covered = false;
            for (std::size_t f = lines.FacetsBefore[k]; f < lines.Facets.size() && !covered; ++f) {
                const TDrawnFacet& facet = lines.Facets[f];
                for (const std::array<int, 3>& t : TriangleCorners) {
                    bool inside = true;
                    double sign = 0;
                    for (int e = 0; e < 3 && inside; ++e) {
                        const int i = t[e], j = t[(e + 1) % 3];
                        const double cross =
                            (facet.X[j] - facet.X[i]) * (y - facet.Y[i]) - (facet.Y[j] - facet.Y[i]) * (x - facet.X[i]);
                        const double length = std::hypot(facet.X[j] - facet.X[i], facet.Y[j] - facet.Y[i]);
                        if (sign == 0) sign = cross > 0 ? 1 : -1;
                        inside = cross * sign > 0 && std::abs(cross) / length > 3.0;
                    }
                    covered = covered || inside;
                }
            }
            if (covered) {
                ++hidden;
                EXPECT_FALSE(IsMagenta(picture, px, py)) << x << " " << y;
            } else if (IsMagenta(picture, px, py)) {
                ++shown;
            }
        }
        EXPECT_GT(hidden, 10);
        EXPECT_GT(shown, 10);
    }
}

// The floor's lines come before every facet, so seen from straight above the surface hides every one of them:
// the picture is the one without them. Drawn into a box as well.
TEST(ContourDrawing, TheFloorsLinesLieUnderTheSurface)
{
    // The whole surface within the picture: a triangle reaching past its edge is not filled.
    const TPanel above{{{F::Rov, "(X*X+Y*Y)/4"},
                        {F::Beta, "90"},
                        {F::Rough, "0"},
                        {F::X1, "-5"},
                        {F::X2, "5"},
                        {F::Y1, "-5"},
                        {F::Y2, "5"}}};
    for (const bool boxed : {false, true}) {
        SCOPED_TRACE(boxed);
        TDrawingOptions drawing;
        drawing.FreeView = true;
        drawing.Contours.Count = 6;
        drawing.ContoursOn = TContoursOn::Floor;
        if (boxed) drawing.Box = TBoxShape{};
        const TDrawnLines lines = DrawLines(above, drawing);
        ASSERT_GT(lines.Pieces.size(), 50u);
        for (std::size_t k = 0; k < lines.Pieces.size(); ++k) {
            EXPECT_EQ(lines.FacetsBefore[k], 0u);
            EXPECT_EQ(lines.Pieces[k].Color.Red, ContourFloorGrey.Red);
        }
        // The picture is the one without them, to the byte.
        TDrawingOptions without = drawing;
        without.Contours = {};
        EXPECT_TRUE(lines.Raster.Draw.Picture.Bytes == DrawPanel(above, without).Draw.Picture.Bytes);
    }
}

TEST(ContourDrawing, TheLinesTakeTheirWidthFromThePicturesSize)
{
    EXPECT_EQ(ContourWidthFor(500, 500), 1);
    EXPECT_EQ(ContourWidthFor(300, 300), 1);
    EXPECT_EQ(ContourWidthFor(1000, 1000), 2);
    EXPECT_EQ(ContourWidthFor(4000, 1500), 3);
}

} // namespace
