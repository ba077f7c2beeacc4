// Fitting the picture window with the axes on: on any view, nothing of the box, its numbers, the title or the
// colour bar comes near the picture's edge.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/draw/cell_color.h"
#include "app/draw/surface_sweep.h"
#include "app/panel/fit_panel.h"
#include "app/panel/read_parameters.h"
#include "raster/random.h"
#include "tests/picture_probe.h"

namespace {

// A small generator of its own, so the views are the same on every run.
struct TViews {
    uint64_t State = 0x9E3779B97F4A7C15u;
    double Next(double from, double to)
    {
        State = State * 6364136223846793005u + 1442695040888963407u;
        return from + (to - from) * static_cast<double>(State >> 11) / 9007199254740992.0;
    }
};

std::string Text(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The pixels within Band of the picture's edge that are not the background.
int32_t PixelsNearTheEdge(const TPicture& picture, int32_t band)
{
    const TBgr clear{ClearColor.Blue, ClearColor.Green, ClearColor.Red};
    int32_t found = 0;
    for (int32_t y = 0; y < picture.Height; ++y)
        for (int32_t x = 0; x < picture.Width; ++x) {
            const bool nearEdge = x < band || y < band || x >= picture.Width - band || y >= picture.Height - band;
            if (nearEdge && !(PixelAt(picture, x, y) == clear)) ++found;
        }
    return found;
}

TEST(AxesFit, NothingComesWithinTwoPixelsOfTheEdgeOnAnyView)
{
    const char* formulas[] = {"-4*exp(-x^2-y^2)", "SIN(X)*COS(Y)", "X*Y*100000", "0.001*(X+Y)"};
    TViews views;
    for (int32_t view = 0; view < 200; ++view) {
        TPanelTexts texts;
        texts[PanelField::Rov] = formulas[view % 4];
        texts[PanelField::Alfa] = Text(views.Next(0, 360));
        texts[PanelField::Beta] = Text(views.Next(-85, 85));
        texts[PanelField::D] = Text(views.Next(8, 14));
        TDrawingOptions drawing;
        drawing.FreeView = true;
        drawing.Axes = true;
        if (view % 2 == 1) drawing.Palette = "viridis";
        SCOPED_TRACE(texts[PanelField::Rov] + " alfa " + texts[PanelField::Alfa] + " beta " + texts[PanelField::Beta] +
                     " dist " + texts[PanelField::D] + " " + drawing.Palette);
        ASSERT_FALSE(FitPanelWindow(texts, drawing, 500, 500));

        TDraw3D draw;
        draw.PrepareImage(500, 500);
        TFunctionLimits limits;
        TSweepParams params;
        ASSERT_FALSE(ReadParameters(texts, draw, limits, params));
        TSweepOptions options;
        options.Drawing = drawing;
        RandomSeed = 0;
        ASSERT_EQ(DrawSurface(draw, limits, params, options).End, TSweepEnd::Finished);
        EXPECT_EQ(PixelsNearTheEdge(draw.Picture, 3), 0);
    }
}

} // namespace
