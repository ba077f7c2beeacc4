// Start on the real panel under the offscreen platform: the drawing plus a repaint of the picture and a round
// of event handling after every row. And the windows' look for events after every cell, alone: the default
// drawing without a display, with and without the look installed (it is never due within the drawing).
// And one step of a drag in the view window at 300 x 300 segments: a move of the mouse, the new angle texts and
// the drawing of the whole picture with free view and far cells first, until it is on the screen; a drag stays
// fluid at ten of them a second, 100 ms each.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include <cstdlib>

#include "app/panel/read_parameters.h"
#include "app/draw/surface_sweep.h"
#include "app/gui/control_panel.h"
#include "app/gui/events_during_drawing.h"
#include "app/gui/view_window.h"
#include "raster/random.h"

namespace {

void BM_StartDefaultPanel(benchmark::State& state)
{
    TControl_Panel panel;
    Control_Panel = &panel;
    panel.show();
    for (auto _ : state) panel.Start_Button->click();
}

void BM_RepaintAndHandleEvents(benchmark::State& state)
{
    TControl_Panel panel;
    Control_Panel = &panel;
    panel.show();
    for (auto _ : state) {
        Draw3D->Image->repaint();
        QApplication::processEvents();
    }
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void BM_DragStep300x300(benchmark::State& state)
{
    TControl_Panel panel;
    Control_Panel = &panel;
    panel.show();
    panel.EditSegmX->setText(QStringLiteral("300"));
    panel.EditSegmY->setText(QStringLiteral("300"));
    QWidget* picture = Draw3D->Image;
    SendMouse(picture, QEvent::MouseButtonPress, QPoint(250, 250));
    int step = 0;
    for (auto _ : state) { // to and fro across the quarter turn at Alfa 0
        ++step;
        SendMouse(picture, QEvent::MouseMove, QPoint(250 + 40 + step % 2, 250 + step % 3));
    }
    SendMouse(picture, QEvent::MouseButtonRelease, QPoint(250, 250));
    if (!Draw3D->Menu.Options().FreeView || !Draw3D->Menu.Options().FarFirst) state.SkipWithError("options off");
}

void DrawDefaultPanel(benchmark::State& state, bool withLooks)
{
    TDraw3D draw;
    draw.PrepareImage(500, 500);
    TFunctionLimits limits;
    TSweepParams params;
    ReadParameters(TPanelTexts(), draw, limits, params);
    for (auto _ : state) {
        RandomSeed = 0;
        if (withLooks) {
            TEventsDuringDrawing looks([] {});
            DrawSurface(draw, limits, params, TSweepOptions());
        } else {
            DrawSurface(draw, limits, params, TSweepOptions());
        }
        benchmark::DoNotOptimize(draw.Picture.Bytes.data());
    }
}

void BM_DefaultDrawingWithoutLooks(benchmark::State& state) { DrawDefaultPanel(state, false); }
void BM_DefaultDrawingWithLooks(benchmark::State& state) { DrawDefaultPanel(state, true); }

BENCHMARK(BM_StartDefaultPanel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintAndHandleEvents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DefaultDrawingWithoutLooks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefaultDrawingWithLooks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragStep300x300)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
