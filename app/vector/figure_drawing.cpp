#include "app/vector/figure_drawing.h"

#include <algorithm>
#include <cstdio>

#include "app/draw/cell_color.h"
#include "app/panel/picture_option_values.h"
#include "app/panel/read_parameters.h"
#include "app/panel/version.h"
#include "app/vector/pdf_figure.h"
#include "app/vector/svg_figure.h"

namespace {

// The cells the panel's texts ask for, as near as the grid's segments tell it; 0 when they do not read.
int64_t AskedCells(const TOptionValues& values)
{
    TDraw3D scratch;
    TFunctionLimits limits;
    TSweepParams params;
    if (ReadParameters(values.Texts, scratch, limits, params)) return 0;
    return (int64_t{std::max(params.SegmX, 0)} + 1) * (int64_t{std::max(params.SegmY, 0)} + 1);
}

// The picture's pixels with alpha: none where the background shows, which the page paints beneath anyway.
TSurfaceImage ImageOf(const TPicture& picture, TColorRGB background)
{
    TSurfaceImage image{picture.Width, picture.Height, {}};
    image.Rgba.resize(4 * static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height));
    uint8_t* out = image.Rgba.data();
    for (int32_t y = 0; y < picture.Height; ++y) {
        const uint8_t* bgr = picture.Row(y);
        for (int32_t x = 0; x < picture.Width; ++x, bgr += 3, out += 4) {
            out[0] = bgr[2];
            out[1] = bgr[1];
            out[2] = bgr[0];
            const bool clear = bgr[2] == background.Red && bgr[1] == background.Green && bgr[0] == background.Blue;
            out[3] = clear ? 0 : 255;
        }
    }
    return image;
}

} // namespace

std::string PrepareFigure(TOptionValues& Values, const std::string& Path, TFigureRun& Run)
{
    Run.Format = FigureFormatFor(Path).value_or(TFigureFormat::Pdf);
    // Far cells first is an exact order of visibility for a height field: painted in the file's order, the
    // polygons hide what lies behind them from any eye.
    Values.Drawing.FarFirst = true;
    Run.Asked = Values.Drawing;
    const int64_t cells = AskedCells(Values);
    const int64_t most = FigureMostCells(Run.Format);
    Run.AsImage = cells > most;
    if (Run.AsImage) {
        // Twice the figure's size where the drawn picture may be that large, else the figure's own.
        const TDrawingOptions& asked = Run.Asked;
        const int32_t times = 4 * int64_t{asked.Width} * asked.Height <= MaxDrawnPixels &&
                                      asked.Width * 2 <= MaxPictureSide && asked.Height * 2 <= MaxPictureSide
                                  ? 2
                                  : 1;
        Values.Drawing.Width = asked.Width * times;
        Values.Drawing.Height = asked.Height * times;
        Values.Drawing.AntiAliasing = 1;
        Run.Receiver = OverlayReceiver(Run.Page);
        return std::to_string(cells) + " cells are more than " + std::to_string(most) +
               " for polygons: the surface goes into " + Path + " as an image of " +
               std::to_string(Values.Drawing.Width) + "x" + std::to_string(Values.Drawing.Height) +
               " pixels, the axes and texts as vector shapes";
    }
    Run.Receiver = PageReceiver(Run.Page);
    return {};
}

std::vector<uint8_t> FigureBytes(TFigureRun& Run, const TPicture& Drawn, TRecipe& Recipe)
{
    const TDrawingOptions& asked = Run.Asked;
    // The recipe of the figure as asked, whatever size its image was drawn at.
    Recipe.Drawing.Width = asked.Width;
    Recipe.Drawing.Height = asked.Height;
    Recipe.Drawing.AntiAliasing = asked.AntiAliasing;
    TVectorPage& page = Run.Page;
    page.Width = asked.Width;
    page.Height = asked.Height;
    const TColorRGB background = asked.Background.value_or(ClearColor);
    if (!asked.Transparent) page.Background = background;
    page.Dpi = asked.Dpi;
    page.Title = asked.Title.empty() ? "z = " + Recipe.Texts[PanelField::Rov] : asked.Title;
    page.Creator = std::string("Velmora ") + VelmoraVersion;
    page.Recipe = RecipeText(Recipe);
    if (Run.AsImage) {
        page.Surface = ImageOf(Drawn, background);
        page.Scale = static_cast<double>(asked.Width) / Drawn.Width;
    } else {
        page.Scale = 1.0 / asked.AntiAliasing;
    }
    return Run.Format == TFigureFormat::Pdf ? WritePdfFigure(page) : WriteSvgFigure(page);
}
