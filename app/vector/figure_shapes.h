#pragma once
// What the PDF and SVG writers draw alike: a facet's outline, the overlay's lines and the colour bar's runs, in the
// figure's own pixels.

#include <cstdint>
#include <string>
#include <vector>

#include "app/vector/vector_page.h"

struct TFigurePoint {
    double X = 0.0;
    double Y = 0.0;
};

// A facet's outline: one quadrilateral when its two triangles lie on either side of their shared diagonal, which is
// nearly always; else, where the cell folds over on the picture, the two triangles apart, both turning the same
// way, so a fill by the non-zero rule covers their overlap too. Each piece is grown by FacetOutset figure pixels
// beyond every edge (its corners moved out along their bisectors, at most FacetOutset * MostCornerReach), which
// closes the hairline seams an anti-aliasing viewer leaves between neighbouring polygons: of two polygons that
// meet, one then covers every pixel on their edge whole. A polygon drawn later covers what an earlier one's
// margin spreads over, so only the surface's outline grows, by half a pixel.
struct TFacetOutline {
    int32_t Pieces = 1; // 1: Points[0 .. 3]; 2: Points[0 .. 2] and Points[3 .. 5]
    TFigurePoint Points[6];
};

inline constexpr double FacetOutset = 0.5;
inline constexpr double MostCornerReach = 4.0;

TFacetOutline FacetOutline(const TDrawnFacet& Facet, double Scale);

// An overlay line as the rasteriser draws it, pixels centred on its end points: from A to B, both at pixel centres,
// with square ends that reach half the width beyond them, in figure pixels.
struct TFigureLine {
    TFigurePoint A, B;
    double Width = 1.0;
    TColorRGB Color;
};

TFigureLine FigureLineOf(const TOverlayLine& Line, double Scale);

// A piece of a contour line from end to end, its width scaled as the picture is, in figure pixels.
TFigureLine ContourLineOf(const TDrawnContour& Line, double Scale);

// Calls Draw for each of the page's contour pieces that belong before the facet Facet (all that are left when
// Facet is the facets' count), from Next on, and moves Next past them.
template <typename TDraw>
void ContoursBefore(const TVectorPage& Page, std::size_t Facet, std::size_t& Next, TDraw&& Draw)
{
    for (; Next < Page.Contours.size() && Page.Contours[Next].FacetsBefore <= Facet; ++Next)
        Draw(Page.Contours[Next].Line);
}

// The colour bar as runs of rows of one colour, top first, in figure pixels.
struct TBarRun {
    double Left = 0.0, Top = 0.0, Width = 0.0, Height = 0.0;
    TColorRGB Color;
};

std::vector<TBarRun> BarRuns(const TColourBarLayout& Bar, double Scale);

// A coordinate with two decimals, without the zeros that end it ("12.5", "7", "-0.25").
std::string CoordinateText(double Value);
