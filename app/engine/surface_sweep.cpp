#include "app/engine/surface_sweep.h"

#include <cmath>

#include "base/float_faults.h"
#include "base/interruption.h"
#include "formula/compile_formula.h"
#include "geometry/vector_ops.h"

namespace {

// Every step of the grid position is a double addition, rounded like any stored result.
double Add(double a, double b) { return StoreDouble(static_cast<long double>(a) + b); }
double Subtract(double a, double b) { return StoreDouble(static_cast<long double>(a) - b); }

double Step(double lower, double upper, int32_t segments)
{
    return StoreDouble(CheckedDivide(static_cast<long double>(upper) - lower, segments));
}

uint8_t Shade(uint8_t channel, double cosLight)
{
    return static_cast<uint8_t>(TruncToInt32(std::fabs(static_cast<long double>(cosLight)) * channel));
}

// The side of the cell the eye sees chooses the base colour; the light on that side shades it, and a cell in
// its own shadow is black.
TColorRGB CellColor(const TDraw3D& draw)
{
    const TPoint3D edge1 = VecSub(draw.Corner[1], draw.Corner[2]);
    const TPoint3D edge2 = VecSub(draw.Corner[1], draw.Corner[0]);
    const TPoint3D facetNormal = Cross(edge1, edge2);
    const TPoint3D eyeVec = VecSub(draw.Corner[1], draw.ProjCenter);

    const bool front = CosAngle(eyeVec, facetNormal) > 0;
    const double cosLight = CosAngle(facetNormal, draw.LightDir);
    const bool lit = front ? cosLight > 0 : cosLight < 0;
    if (!lit) return TColorRGB{0, 0, 0};
    const TColorRGB base = front ? FrontColor : RearColor;
    return TColorRGB{Shade(base.Red, cosLight), Shade(base.Green, cosLight), Shade(base.Blue, cosLight)};
}

// One corner of the cell at the current grid position; its z is stored whatever the evaluation reports.
bool EvaluateCorner(TDraw3D& draw, int index, const TPostfixProgram& program, std::string& errText)
{
    const double z = draw.EvalPostfix(program, errText);
    draw.Corner[index] = TPoint3D{draw.VarX, draw.VarY, z};
    return errText.empty();
}

// The four corners counter-clockwise from (x, y), leaving the grid position where it started.
bool EvaluateCell(TDraw3D& draw, const TPostfixProgram& program, std::string& errText)
{
    if (!EvaluateCorner(draw, 0, program, errText)) return false;
    draw.VarX = Add(draw.VarX, draw.StepX);
    if (!EvaluateCorner(draw, 1, program, errText)) return false;
    draw.VarY = Add(draw.VarY, draw.StepY);
    if (!EvaluateCorner(draw, 2, program, errText)) return false;
    draw.VarX = Subtract(draw.VarX, draw.StepX);
    if (!EvaluateCorner(draw, 3, program, errText)) return false;
    return true;
}

void DrawCell(TDraw3D& draw, const TSweepParams& params)
{
    draw.FaceColor = CellColor(draw);
    const TColorRGB c = draw.FaceColor;
    draw.DrawFacet(draw.Corner[0], draw.Corner[1], draw.Corner[2], c.Red, c.Green, c.Blue, params.Rough, params.Disp);
    draw.DrawFacet(draw.Corner[2], draw.Corner[3], draw.Corner[0], c.Red, c.Green, c.Blue, params.Rough, params.Disp);
}

// One row of cells from BoundX1 while the next cell's left x is at most BoundX2. A step too small to move
// VarX (or not positive) would never end the row, so the row ends when VarX stops growing.
bool DrawRow(TDraw3D& draw, const TFunctionLimits& limits, const TSweepParams& params, const TPostfixProgram& program,
             std::string& errText, TSweepResult& result)
{
    draw.VarX = limits.BoundX1;
    for (;;) {
        const double cellStartX = draw.VarX;
        if (!EvaluateCell(draw, program, errText)) return false;
        DrawCell(draw, params);
        ++result.Cells;
        CheckForInterruption(); // a row may hold millions of cells
        draw.VarY = Subtract(draw.VarY, draw.StepY);
        draw.VarX = Add(draw.VarX, draw.StepX);
        if (!(draw.VarX <= limits.BoundX2) || !(draw.VarX > cellStartX)) return true;
    }
}

} // namespace

TSweepResult DrawSurface(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                         const TSweepOptions& Options)
{
    TSweepResult result;
    Draw.ClearImage(ClearColor.Red, ClearColor.Green, ClearColor.Blue);
    Draw.SetViewport(Draw.WinX1, Draw.WinX2, Draw.WinY1, Draw.WinY2);
    Draw.SetView(Params.Alfa, Params.Beta, Draw.CenterDist, Draw.ProjCenter);
    Draw.LightDir = Draw.SetLight(Draw.AlfaLight, Draw.BetaLight);
    Draw.StepX = Step(Limits.BoundX1, Limits.BoundX2, Params.SegmX);
    Draw.StepY = Step(Limits.BoundY1, Limits.BoundY2, Params.SegmY);

    std::string errText;
    TPostfixProgram program;
    CompileFormula(Params.Formula, errText, program);
    if (!errText.empty()) return {TSweepEnd::Message, errText, 0, 0};

    Draw.VarY = Limits.BoundY1;
    do {
        const double rowStartY = Draw.VarY;
        ++result.Rows;
        if (!DrawRow(Draw, Limits, Params, program, errText, result)) {
            result.End = TSweepEnd::Message;
            result.Message = errText;
            return result;
        }
        Draw.VarY = Add(Draw.VarY, Draw.StepY);
        if (Options.AfterRow) Options.AfterRow();
        if (Options.StopWhenRowsStall && Draw.VarY <= Limits.BoundY2 && !(Draw.VarY > rowStartY)) {
            result.End = TSweepEnd::RowsStalled;
            return result;
        }
    } while (Draw.VarY <= Limits.BoundY2);
    return result;
}
