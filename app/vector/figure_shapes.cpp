/*
 * Converts drawn facets, lines and colour bar rows from the drawing's pixels into figure pixels by
 * multiplying with Scale, and writes coordinates as short text. A facet is first scaled, then
 * split in two if it folds over, and only then grown, so the margin is measured in figure pixels
 * whatever the scale.
 */
#include "app/vector/figure_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Twice the signed area of the triangle; the sign tells on which side of the line from o to a the
// point b lies.
double Cross(TFigurePoint o, TFigurePoint a, TFigurePoint b)
{
    return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
}

// The triangle of three points, turned one way whichever way they came.
void PutTriangle(TFigurePoint* out, TFigurePoint a, TFigurePoint b, TFigurePoint c)
{
    const bool turnsRight = Cross(a, b, c) < 0.0;
    out[0] = a;
    out[1] = turnsRight ? c : b;
    out[2] = turnsRight ? b : c;
}

// The piece of N corners grown by FacetOutset beyond each edge, whichever way it turns.
void Grow(TFigurePoint* p, int32_t n)
{
    double area = 0.0;
    for (int32_t i = 0; i < n; ++i) area += p[i].X * p[(i + 1) % n].Y - p[(i + 1) % n].X * p[i].Y;
    // Without a signed area there is no telling outside from inside, so the piece stays as it is.
    if (area == 0.0) return;
    const double turn = area > 0.0 ? 1.0 : -1.0;
    // Each edge's outward unit normal; an edge of no length takes its neighbour's.
    double nx[4] = {}, ny[4] = {};
    bool known[4] = {};
    for (int32_t i = 0; i < n; ++i) {
        const double dx = p[(i + 1) % n].X - p[i].X, dy = p[(i + 1) % n].Y - p[i].Y;
        const double length = std::hypot(dx, dy);
        if (length < 1e-9) continue;
        nx[i] = turn * dy / length;
        ny[i] = -turn * dx / length;
        known[i] = true;
    }
    TFigurePoint grown[4];
    for (int32_t i = 0; i < n; ++i) {
        int32_t before = (i + n - 1) % n, after = i;
        if (!known[before]) before = after;
        if (!known[after]) after = before;
        grown[i] = p[i];
        if (!known[before]) continue;
        const double dot = nx[before] * nx[after] + ny[before] * ny[after];
        // At a right angle the dot product is 0 and the corner moves 0.5 along both normals. The
        // lower bound of 0.125 limits sharp corners: there the move is 0.5 * 4 = 2 pixels at most.
        const double reach = FacetOutset / std::max(1.0 + dot, 2.0 / (MostCornerReach * MostCornerReach));
        grown[i].X += reach * (nx[before] + nx[after]);
        grown[i].Y += reach * (ny[before] + ny[after]);
    }
    for (int32_t i = 0; i < n; ++i) p[i] = grown[i];
}

} // namespace

TFacetOutline FacetOutline(const TDrawnFacet& Facet, double Scale)
{
    TFigurePoint p[4];
    for (int i = 0; i < 4; ++i) p[i] = {Facet.X[i] * Scale, Facet.Y[i] * Scale};
    TFacetOutline outline;
    const double one = Cross(p[0], p[2], p[1]), three = Cross(p[0], p[2], p[3]);
    // Opposite signs mean the corners 1 and 3 lie on either side of the diagonal, as in a unit
    // square with -1 and 1. A zero product also keeps the quadrilateral.
    if (!(one * three > 0.0)) {
        for (int i = 0; i < 4; ++i) outline.Points[i] = p[i];
        Grow(outline.Points, 4);
        return outline;
    }
    outline.Pieces = 2;
    PutTriangle(outline.Points, p[0], p[1], p[2]);
    PutTriangle(outline.Points + 3, p[2], p[3], p[0]);
    Grow(outline.Points, 3);
    Grow(outline.Points + 3, 3);
    return outline;
}

TFigureLine FigureLineOf(const TOverlayLine& Line, double Scale)
{
    // A line of even width N covers N / 2 - 1 pixels before its centre pixel and N / 2 after: its middle is half a
    // pixel past the centre.
    const double shift = Line.Width % 2 == 0 ? 1.0 : 0.5;
    // With Scale 1 and A.X 10, width 2 covers pixels 10 and 11, whose middle is 11; width 3 has
    // its middle at 10.5.
    return {{(Line.A.X + shift) * Scale, (Line.A.Y + shift) * Scale},
            {(Line.B.X + shift) * Scale, (Line.B.Y + shift) * Scale},
            Line.Width * Scale,
            Line.Color};
}

std::vector<TBarRun> BarRuns(const TColourBarLayout& Bar, double Scale)
{
    std::vector<TBarRun> runs;
    const auto same = [](TColorRGB a, TColorRGB b) { return a.Red == b.Red && a.Green == b.Green && a.Blue == b.Blue; };
    const double left = Bar.Bar.Left * Scale, width = (Bar.Bar.Right - Bar.Bar.Left) * Scale;
    for (std::size_t row = 0; row < Bar.RowColors.size();) {
        std::size_t end = row + 1;
        while (end < Bar.RowColors.size() && same(Bar.RowColors[end], Bar.RowColors[row])) ++end;
        // With Top 10 and Scale 0.5, two equal rows and a different third give runs at 5 and 6, of
        // heights 1 and 0.5.
        runs.push_back({left, (Bar.Bar.Top + static_cast<double>(row)) * Scale, width,
                        static_cast<double>(end - row) * Scale, Bar.RowColors[row]});
        row = end;
    }
    return runs;
}

std::string CoordinateText(double Value)
{
    char text[64];
    const double rounded = std::round(Value * 100.0) / 100.0;
    // The comparison also catches negative zero, so -0.001 gives 0 and not -0.
    std::snprintf(text, sizeof text, "%.2f", rounded == 0.0 ? 0.0 : rounded);
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out;
}

TFigureLine ContourLineOf(const TDrawnContour& Line, double Scale)
{
    return {
        {Line.X[0] * Scale, Line.Y[0] * Scale}, {Line.X[1] * Scale, Line.Y[1] * Scale}, Line.Width * Scale, Line.Color};
}
