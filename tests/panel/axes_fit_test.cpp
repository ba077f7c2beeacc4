// Fitting the picture window with the axes on: on any view, nothing of the box, its numbers, the title or the
// colour bar comes near the picture's edge.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/draw/cell_color.h"
#include "app/draw/drawing_axes.h"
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

// The overlay a drawing of these values plans, on the view and picture the drawing left in Draw.
TOverlayLayout PlannedOverlay(TDraw3D& draw, const TFunctionLimits& limits, const TSweepParams& params,
                              const TDrawingOptions& drawing)
{
    std::string message;
    TDraw3D copy = draw;
    const std::optional<TAxesValues> values = AxesValuesOf(copy, limits, params, drawing, message);
    EXPECT_TRUE(values) << message;
    return LayOutOverlay(AxesInputOf(copy, params, drawing, *values), ThreadTextFace());
}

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

// The user's words, long and in UTF-8, are fitted like the formula and the letters: none of them is left out, none
// meets another, and nothing comes near the edge.
TEST(AxesFit, LongLabelsAreFittedWithoutOverlapsOrCuts)
{
    TViews views;
    for (int32_t view = 0; view < 24; ++view) {
        TPanelTexts texts;
        texts[PanelField::Rov] = view % 2 ? "SIN(X)*COS(Y)" : "-4*exp(-x^2-y^2)";
        texts[PanelField::Alfa] = Text(views.Next(0, 360));
        texts[PanelField::Beta] = Text(views.Next(-85, 85));
        texts[PanelField::D] = Text(views.Next(8, 14));
        TDrawingOptions drawing;
        drawing.FreeView = true;
        drawing.Axes = true;
        drawing.Palette = "viridis";
        drawing.Title = "Pot\u0159ebn\u00fd v\u00fdkon \u03c8(x, y) na plo\u0161e p\u0159ed stavbou";
        drawing.XLabel = "vzd\u00e1lenost od osy x\u2081 [m]";
        drawing.YLabel = "\u0161\u00ed\u0159ka y [m]";
        drawing.ZLabel = "v\u00fd\u0161ka \u03b6 [mm]";
        drawing.BarLabel = "hustota energie [J/m\u00b2]";
        SCOPED_TRACE(texts[PanelField::Rov] + " alfa " + texts[PanelField::Alfa] + " beta " + texts[PanelField::Beta]);
        ASSERT_FALSE(FitPanelWindow(texts, drawing, 500, 400));

        TDraw3D draw;
        draw.PrepareImage(500, 400);
        TFunctionLimits limits;
        TSweepParams params;
        ASSERT_FALSE(ReadParameters(texts, draw, limits, params));
        TSweepOptions options;
        options.Drawing = drawing;
        RandomSeed = 0;
        ASSERT_EQ(DrawSurface(draw, limits, params, options).End, TSweepEnd::Finished);
        EXPECT_EQ(PixelsNearTheEdge(draw.Picture, 3), 0);

        const TOverlayLayout planned = PlannedOverlay(draw, limits, params, drawing);
        int32_t names = 0, titles = 0, barNames = 0;
        for (std::size_t i = 0; i < planned.Texts.size(); ++i) {
            const TOverlayText& text = planned.Texts[i];
            names += text.Kind == TOverlayTextKind::AxisName;
            titles += text.Kind == TOverlayTextKind::Title && text.Text == drawing.Title;
            barNames += text.Kind == TOverlayTextKind::BarName && text.Text == drawing.BarLabel;
            for (std::size_t j = i + 1; j < planned.Texts.size(); ++j)
                EXPECT_FALSE(Overlap(text.Ink, planned.Texts[j].Ink)) << text.Text << " / " << planned.Texts[j].Text;
        }
        EXPECT_EQ(names, 3);
        EXPECT_EQ(titles, 1);
        EXPECT_EQ(barNames, 1);
    }
}

} // namespace
