// The graph style against the same look without it, as the command line draws a still: the heights pass of the
// box, the fit of the picture window with its room for the axes, and the drawing.

#include <benchmark/benchmark.h>

#include "app/panel/fit_panel.h"
#include "app/panel/graph_style.h"
#include "app/panel/requested_picture.h"
#include "raster/random.h"

namespace {

TOptionValues SombreroValues(bool graph)
{
    TOptionValues values;
    const std::pair<PanelField, const char*> texts[] = {
        {PanelField::Rov, "sin(sqrt(x^2+y^2))/sqrt(x^2+y^2)"},
        {PanelField::BoundX1, "-8"},
        {PanelField::BoundX2, "8"},
        {PanelField::BoundY1, "-8"},
        {PanelField::BoundY2, "8"},
        {PanelField::SegmX, "300"},
        {PanelField::SegmY, "300"},
    };
    for (const auto& [field, text] : texts) values.Texts[field] = text;
    ApplyGraphStyle(values, {});
    values.Drawing.Graph = graph;
    if (!graph) {
        // The same look, drawn where the grid puts it, in the panel's window.
        values.Drawing.Box.reset();
        values.Drawing.ExactGrid = false;
    }
    return values;
}

void DrawStill(benchmark::State& state, bool graph)
{
    for (auto _ : state) {
        TOptionValues values = SombreroValues(graph);
        TPictureFrame still;
        if (graph)
            FitPanelWindow(values.Texts, values.Drawing, values.Drawing.Width, values.Drawing.Height, {},
                           &still.KnownHeights);
        TDraw3D draw;
        uint32_t generator = 0;
        const TRequestedPicture picture = DrawRequestedPicture(values, draw, generator, {}, still);
        benchmark::DoNotOptimize(draw.Picture.Bytes.data());
        benchmark::DoNotOptimize(picture.End);
    }
}

void BM_Graph300x300(benchmark::State& state) { DrawStill(state, true); }
void BM_SameLookWithoutGraph300x300(benchmark::State& state) { DrawStill(state, false); }

BENCHMARK(BM_Graph300x300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SameLookWithoutGraph300x300)->Unit(benchmark::kMillisecond);

} // namespace
