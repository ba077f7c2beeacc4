#pragma once
// Ways of drawing beyond the panel's texts. All are off unless asked for, and then every picture is the one the
// panel alone draws.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/data/data_grid.h"
#include "app/draw/contour_levels.h"
#include "formula/formula_syntax.h"
#include "raster/color.h"

// A span of heights: the lowest and the highest z a colour map is laid over (Low < High).
struct THeightSpan {
    double Low = 0.0;
    double High = 0.0;
};

// Where the contour lines are drawn: on the surface, on the floor under it, or on both.
enum class TContoursOn { Surface, Floor, Both };

// The proportions of the box a surface is drawn into: its sides along x, y and z, each above 0.
struct TBoxShape {
    double X = 1.0;
    double Y = 1.0;
    double Z = 0.75;
};

struct TDrawingOptions {
    // The picture plane from the closed formulas of the angles, which work at every angle, instead of the
    // construction from the plane's intercepts, which fails at the quarter turns and misreads negative angles.
    bool FreeView = false;
    // The same cells drawn from the far side of the grid towards the eye, so near cells paint over far ones.
    bool FarFirst = false;
    // A cell with a corner where the formula has no value (a message or a fault) is left out as a hole, instead
    // of ending the drawing.
    bool SkipUndefined = false;
    // The value of the formula's T, which the panel leaves at 0.
    double T = 0.0;
    // The formula read in the relaxed syntax (spaces, x**2, 1e-3, atan2(y, x), definitions) instead of the
    // panel's language.
    bool RelaxedSyntax = false;

    // The picture's size in pixels; the panel's picture is 500 x 500.
    int32_t Width = 500;
    int32_t Height = 500;
    // Drawn this many times larger each way, each pixel then the rounded mean of its block; 1 draws it as it is.
    int32_t AntiAliasing = 1;
    // The colour map the cells take by their height, by its name; empty for the panel's two colours.
    std::string Palette{};
    // The heights the colour map spans; unset, the least and greatest z of the corners the drawing evaluates.
    std::optional<THeightSpan> HeightSpan{};
    // The share of full light that every cell gets, lit or not, in percent (0 ... 100).
    double AmbientPercent = 0.0;
    // The box of the drawn region with its axes, numbers and names, and a colour bar with a palette.
    bool Axes = false;

    // The user's words over the axes, UTF-8: the title instead of the formula, the names of x, y and z instead of
    // the letters, and a name above the colour bar. Empty: as without them.
    std::string Title{};
    std::string XLabel{};
    std::string YLabel{};
    std::string ZLabel{};
    std::string BarLabel{};
    // The colour the picture is cleared to; unset, the panel's cream. Transparent: no background at all, where the
    // file can have none (a PNG with an alpha channel, PDF, SVG).
    std::optional<TColorRGB> Background{};
    bool Transparent = false;
    // The contour lines: their levels (none unless asked for), where they go, and their colour on the surface;
    // unset, a darker shade of each cell's colour.
    TContourLevels Contours{};
    TContoursOn ContoursOn = TContoursOn::Surface;
    std::optional<TColorRGB> ContourColor{};
    // Pixels per inch, for the file's physical size (a PNG's pHYs, a PDF's or SVG's page); 0 says nothing.
    int32_t Dpi = 0;

    // The drawn region (the grid's cells, the heights drawn) scaled into a box of these sides around the origin
    // before it is projected and lit; the distance is then in the box's units. Unset: drawn where it stands.
    std::optional<TBoxShape> Box{};
    // Corner i of N along x at x1 + i (x2 - x1) / N, worked out afresh for each corner, and the same along y, so
    // the grid has N cells and ends at x2 exactly; else the corners step from x1 as the panel steps them.
    bool ExactGrid = false;
    // The graph style: the picture window fitted to the box and everything beside it, in every drawing.
    bool Graph = false;
    // The heights of the corners from data instead of the formula: the grid of cells is the data's, whatever the
    // limits and segments, and a cell with a corner missing is a hole.
    std::shared_ptr<const TDataGrid> Data{};
};

// The language the drawing reads its formula in.
inline TFormulaSyntax SyntaxOf(const TDrawingOptions& Options)
{
    return Options.RelaxedSyntax ? TFormulaSyntax::Relaxed : TFormulaSyntax::Panel;
}
