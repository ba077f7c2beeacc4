#include "app/panel/picture_window_moves.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/panel/read_parameters.h"
#include "base/float_faults.h"
#include "formula/compile_formula.h"
#include "formula/eval_postfix.h"

namespace {

// The box the drawing's cells fill: the rows go on while a cell's start is within the limits, so the last cell
// of a row and the last row reach a step beyond them.
struct TBox {
    double X1, X2, Y1, Y2;
    int32_t Columns, Rows; // of the grid whose corners are evaluated
};

TBox DrawnBox(const TFunctionLimits& limits, const TSweepParams& params)
{
    const int32_t columns = std::max(params.SegmX, 1);
    const int32_t rows = std::max(params.SegmY, 1);
    const double stepX = (limits.BoundX2 - limits.BoundX1) / columns;
    const double stepY = (limits.BoundY2 - limits.BoundY1) / rows;
    // A grid too fine to evaluate in a moment is sampled: the window's margin covers what lies between.
    const TGridSize sampled = PreviewGrid({columns + 1, rows + 1}, 250 * 250);
    return {limits.BoundX1,         limits.BoundX2 + stepX, limits.BoundY1,
            limits.BoundY2 + stepY, sampled.SegmX,          sampled.SegmY};
}

struct TRange {
    double Least = INFINITY;
    double Largest = -INFINITY;
};

// The least and largest value of the formula at the corners of the box's grid; a corner without a value is left
// out.
TRange HeightsAtCorners(const TPostfixProgram& program, const TBox& box)
{
    TRange heights;
    TFormulaVariables variables;
    std::string errText;
    for (int32_t row = 0; row <= box.Rows; ++row)
        for (int32_t column = 0; column <= box.Columns; ++column) {
            variables.X = box.X1 + (box.X2 - box.X1) * column / box.Columns;
            variables.Y = box.Y1 + (box.Y2 - box.Y1) * row / box.Rows;
            double z = 0.0;
            try {
                z = EvalPostfix(program, variables, errText);
            } catch (const FloatFault&) {
                continue;
            }
            if (!errText.empty() || !std::isfinite(z)) continue;
            heights.Least = std::min(heights.Least, z);
            heights.Largest = std::max(heights.Largest, z);
        }
    return heights;
}

} // namespace

TPictureWindow ZoomedWindow(const TPictureWindow& Window, double AcrossX, double DownY, int Notches)
{
    const double scale = std::pow(ZoomPerNotch, Notches);
    const double u = Window.X1 + (Window.X2 - Window.X1) * AcrossX;
    const double v = Window.Y2 - (Window.Y2 - Window.Y1) * DownY;
    return {u + (Window.X1 - u) * scale, u + (Window.X2 - u) * scale, v + (Window.Y1 - v) * scale,
            v + (Window.Y2 - v) * scale};
}

std::string WindowEdgeText(double Edge, double Width)
{
    const double needed = Width > 0 ? std::ceil(std::log10(10000 / Width)) : 15;
    const int decimals = static_cast<int>(std::clamp(needed, 0.0, 15.0));
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, Edge);
    std::string shown = text;
    if (shown.find('.') != std::string::npos) {
        shown.erase(shown.find_last_not_of('0') + 1);
        if (shown.back() == '.') shown.pop_back();
    }
    return shown == "-0" ? "0" : shown;
}

std::optional<TPictureWindow> SphereWindow(const TPanelTexts& Texts, TFormulaSyntax Syntax)
{
    TDraw3D draw;
    TFunctionLimits limits;
    TSweepParams params;
    try {
        if (ReadParameters(Texts, draw, limits, params)) return std::nullopt;
    } catch (const FloatFault&) {
        return std::nullopt;
    }
    std::string errText;
    TPostfixProgram program;
    CompileFormulaIn(Syntax, params.Formula, errText, program);
    if (!errText.empty()) return std::nullopt;
    const TBox box = DrawnBox(limits, params);
    const TRange heights = HeightsAtCorners(program, box);
    if (!(heights.Least <= heights.Largest)) return std::nullopt;

    double radius2 = 0.0;
    for (double x : {box.X1, box.X2})
        for (double y : {box.Y1, box.Y2})
            for (double z : {heights.Least, heights.Largest}) radius2 = std::max(radius2, x * x + y * y + z * z);
    const double distance = draw.CenterDist;
    if (!(distance * distance > radius2)) return std::nullopt;
    // The cone from the eye that touches the sphere meets the picture plane, through the origin, in a circle.
    const double half = 1.05 * distance * std::sqrt(radius2) / std::sqrt(distance * distance - radius2);
    if (!std::isfinite(half) || half == 0.0) return std::nullopt;
    return TPictureWindow{-half, half, -half, half};
}

bool WindowHolds(const TPictureWindow& Outer, const TPictureWindow& Inner)
{
    return Outer.X1 <= Inner.X1 && Inner.X2 <= Outer.X2 && Outer.Y1 <= Inner.Y1 && Inner.Y2 <= Outer.Y2;
}

int64_t AdaptedDragCells(int64_t Cells, int64_t CellsDrawn, double Seconds)
{
    if (CellsDrawn < 100 || !(Seconds > 0)) return Cells;
    const double fitting = static_cast<double>(CellsDrawn) * DragPicturePeriod / Seconds;
    const double halfWay = (static_cast<double>(Cells) + std::min(fitting, static_cast<double>(MostDragCells))) / 2;
    return std::clamp(static_cast<int64_t>(halfWay), LeastDragCells, MostDragCells);
}

TGridSize PreviewGrid(TGridSize Segments, int64_t Cells)
{
    const int64_t all = static_cast<int64_t>(Segments.SegmX) * Segments.SegmY;
    if (all <= Cells || Segments.SegmX <= 0 || Segments.SegmY <= 0) return Segments;
    const double scale = std::sqrt(static_cast<double>(Cells) / static_cast<double>(all));
    TGridSize drawn{std::max<int32_t>(1, static_cast<int32_t>(Segments.SegmX * scale)),
                    std::max<int32_t>(1, static_cast<int32_t>(Segments.SegmY * scale))};
    // A side cut to one cell leaves the other the whole budget.
    const int64_t budget = std::max<int64_t>(Cells, 1);
    if (int64_t{drawn.SegmX} * drawn.SegmY > budget) {
        if (drawn.SegmX == 1) drawn.SegmY = static_cast<int32_t>(budget);
        else drawn.SegmX = static_cast<int32_t>(budget / drawn.SegmY);
    }
    return drawn;
}
