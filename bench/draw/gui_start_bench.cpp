// Start on the real panel under the offscreen platform: the drawing on the drawing thread, the finished rows
// and the final picture shown by the GUI thread, until no drawing runs. And the drawing thread's look whether
// its drawing is to end, after every cell, alone: the default drawing without a display, on the calling thread
// without the look, and on the drawing thread with it (no end is ever asked for).
// And one step of a drag in the view window at 300 x 300 segments: a move of the mouse, the new angle texts and
// the drawing with free view and far cells first, until it is on the screen; a drag stays fluid at 25 of them a
// second, 40 ms each (pictures_per_s). With the argument 0 every step draws the whole grid, as before a drag drew
// coarser pictures; with 1 as the program does, the cells it draws at the end in drag_cells.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "app/draw/surface_sweep.h"
#include "app/gui/control_panel.h"
#include "app/gui/view_window.h"
#include "app/jobs/drawing_thread.h"
#include "app/panel/read_parameters.h"

namespace {

// Handles events as the program's loop does until no drawing runs or waits.
void WaitForDrawings(const TControl_Panel& panel)
{
    while (panel.DrawingRuns()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void BM_StartDefaultPanel(benchmark::State& state)
{
    TControl_Panel panel;
    panel.show();
    for (auto _ : state) {
        panel.Start_Button->click();
        WaitForDrawings(panel);
    }
}

void BM_RepaintAndHandleEvents(benchmark::State& state)
{
    TControl_Panel panel;
    panel.show();
    for (auto _ : state) {
        panel.View().Image->repaint();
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
    panel.show();
    if (state.range(0) == 0) {
        panel.DragPreviewCells = INT64_MAX;
        panel.DragPreviewAdapts = false;
    }
    panel.EditSegmX->setText(QStringLiteral("300"));
    panel.EditSegmY->setText(QStringLiteral("300"));
    QWidget* picture = panel.View().Image;
    SendMouse(picture, QEvent::MouseButtonPress, QPoint(250, 250));
    int step = 0;
    for (auto _ : state) { // to and fro across the quarter turn at Alfa 0
        ++step;
        SendMouse(picture, QEvent::MouseMove, QPoint(250 + 40 + step % 2, 250 + step % 3));
        WaitForDrawings(panel);
    }
    SendMouse(picture, QEvent::MouseButtonRelease, QPoint(250, 250));
    state.counters["pictures_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drag_cells"] = static_cast<double>(std::min<int64_t>(panel.DragPreviewCells, 300 * 300));
    const TDrawingOptions& options = panel.View().Menu.Options();
    if (!options.FreeView || !options.FarFirst) state.SkipWithError("options off");
}

void DrawDefaultPanel(benchmark::State& state, bool onTheDrawingThread)
{
    TDraw3D draw;
    draw.PrepareImage(500, 500);
    TFunctionLimits limits;
    TSweepParams params;
    ReadParameters(TPanelTexts(), draw, limits, params);
    TDrawingThread thread;
    const auto drawing = [&] { DrawSurface(draw, limits, params, TSweepOptions()); };
    for (auto _ : state) {
        if (onTheDrawingThread) {
            thread.Run(drawing);
            thread.WaitUntilIdle(std::chrono::hours(1));
        } else {
            drawing();
        }
        benchmark::DoNotOptimize(draw.Picture.Bytes.data());
    }
}

void BM_DefaultDrawingWithoutLooks(benchmark::State& state) { DrawDefaultPanel(state, false); }
void BM_DefaultDrawingWithLooks(benchmark::State& state) { DrawDefaultPanel(state, true); }

BENCHMARK(BM_StartDefaultPanel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RepaintAndHandleEvents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DefaultDrawingWithoutLooks)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DefaultDrawingWithLooks)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DragStep300x300)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
