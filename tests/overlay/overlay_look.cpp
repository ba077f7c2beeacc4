// Draws the initial panel's surface with the overlay over it and writes PNG files, for a person to look at:
//   overlay_look OUTPUT_PREFIX [SIZE]
// One file a view: PREFIX-<alfa>-<beta>.png.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/draw/palette.h"
#include "app/draw/surface_sweep.h"
#include "app/image_io/picture_png.h"
#include "app/overlay/overlay_draw.h"
#include "app/panel/read_parameters.h"
#include "formula/compile_formula.h"
#include "raster/random.h"

namespace {

// The least and greatest height at the grid's points.
void HeightRange(TDraw3D& draw, const TFunctionLimits& limits, const TSweepParams& params, double& zmin, double& zmax)
{
    // The formula is compiled once and then evaluated at (SegmX + 1) x (SegmY + 1) points, both
    // borders included. The loop leaves its last point in draw's VarX and VarY.
    std::string error;
    TPostfixProgram program;
    CompileFormula(params.Formula, error, program);
    zmin = 1e300;
    zmax = -1e300;
    for (int32_t i = 0; i <= params.SegmX; ++i)
        for (int32_t j = 0; j <= params.SegmY; ++j) {
            draw.VarX = limits.BoundX1 + (limits.BoundX2 - limits.BoundX1) * i / params.SegmX;
            draw.VarY = limits.BoundY1 + (limits.BoundY2 - limits.BoundY1) * j / params.SegmY;
            const double z = draw.EvalPostfix(program, error);
            // The running bound comes first, so a height that is NaN compares false and leaves it
            // as it was.
            zmin = std::min(zmin, z);
            zmax = std::max(zmax, z);
        }
}

// The surface is drawn twice. The first pass fills the projection in draw, which the layout needs;
// the second draws the picture that is kept, with the overlay's back part under the surface and
// its front part over it.
void DrawView(const std::string& prefix, int32_t size, const char* alfa, const char* beta, TTextFace& face)
{
    TPanelTexts texts;
    texts[PanelField::Alfa] = alfa;
    texts[PanelField::Beta] = beta;
    TDraw3D draw;
    TFunctionLimits limits;
    TSweepParams params;
    draw.PrepareImage(size, size);
    ReadParameters(texts, draw, limits, params);
    RandomSeed = 0;
    DrawSurface(draw, limits, params, {}); // sets up the view
    TOverlayInput input;
    input.Width = size;
    input.Height = size;
    // The limits give only x and y, so the box's height has to be found from the formula.
    HeightRange(draw, limits, params, input.Box.Z1, input.Box.Z2);
    input.Box.X1 = limits.BoundX1;
    input.Box.X2 = limits.BoundX2;
    input.Box.Y1 = limits.BoundY1;
    input.Box.Y2 = limits.BoundY2;
    input.View = {draw.ProjCenter, draw.PlaneNormal, draw.AxisU,  draw.AxisV,
                  draw.ScaleX,     draw.ScaleY,      draw.ShiftX, draw.ShiftY};
    input.Palette = FindPalette("viridis")->Colors;
    input.Title = "f(x,y) = " + params.Formula;
    const TOverlayLayout layout = LayOutOverlay(input, face);

    // The same seed as in the first pass, so both passes start from the same random state.
    RandomSeed = 0;
    TSweepOptions options;
    // The hook holds layout by reference, so layout has to live until DrawSurface returns. Both
    // overlay parts use this one layout and therefore agree.
    options.BeforeRows = [&](TDraw3D& drawn) { DrawOverlayBehind(drawn.Picture, layout); };
    DrawSurface(draw, limits, params, options);
    DrawOverlayInFront(draw.Picture, layout, face);
    const auto png = EncodePicturePng(draw.Picture);
    const std::string name = prefix + "-" + alfa + "-" + beta + ".png";
    FILE* file = std::fopen(name.c_str(), "wb");
    std::fwrite(png.data(), 1, png.size(), file);
    std::fclose(file);
    std::printf("%s: bounds %d %d %d %d\n", name.c_str(), layout.Bounds.Left, layout.Bounds.Top, layout.Bounds.Right,
                layout.Bounds.Bottom);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return 64;
    const int32_t size = argc > 2 ? std::atoi(argv[2]) : 500;
    TTextFace face;
    // The first pair spells out its type because the bare braces after it give the compiler
    // nothing to deduce from. One face serves all four views.
    for (const auto& [alfa, beta] : {std::pair{"20", "30"}, {"120", "20"}, {"-60", "45"}, {"200", "10"}})
        DrawView(argv[1], size, alfa, beta, face);
    return 0;
}
