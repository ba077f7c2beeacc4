// A drag in a 3840 x 2160 view window with "Picture follows the window" on, at 300 x 300 segments, under the
// offscreen platform: each step is a move of the mouse, the new angle texts, the drawing on the drawing thread
// with what it hands over while it runs, the finished picture taken and held by the view, and the view painted.
// pictures_per_s is what the user sees; a drag wants 30 of them a second. The first argument is the grid:
//   BM_WindowDrag/0/*    every picture of the whole 300 x 300 grid, as a drag draws once the painting keeps up
//   BM_WindowDrag/1/*    as the program does: the drag's cells follow what each picture cost (drag_cells)
//   BM_WindowDrag/2/*    every picture at the panel's first drag cells, for figures that compare between builds
// and the second the mouse: 1 moves on while each picture is drawn, as in a drag, so that the next picture waits
// for each; 0 stops after each move until no drawing runs.
//   BM_BigWindowStart    Start in the same window: the whole grid, its rows on the screen as they come
// And the parts of a drag picture on their own, on the same picture and grid:
//   BM_DragDrawingJob    the drawing job as the drawing thread runs it, with rows handed over (the painting, the
//                        clear of the picture and whatever the drawing does besides), at the whole grid, the
//                        first drag cells and the fewest a drag draws; /1 with a palette, whose heights pass
//                        runs first
//   BM_ScreenPixels      the picture's pixels as the screen takes them
//   BM_DragPictureShown  the finished picture on the screen: held as the screen takes it, and painted

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

#include "app/gui/control_panel.h"
#include "app/gui/screen_pixels.h"
#include "app/gui/view_window.h"
#include "app/jobs/drawing_job.h"
#include "app/jobs/drawing_thread.h"
#include "app/panel/picture_window_moves.h"
#include "app/panel/read_parameters.h"

namespace {

constexpr int WindowWidth = 3840;
constexpr int WindowHeight = 2160;

void WaitForDrawings(const TControl_Panel& panel)
{
    while (panel.DrawingRuns()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The panel at 300 x 300 segments, its view window at the big size with the picture following it, drawn once.
void PrepareBigWindow(TControl_Panel& panel)
{
    panel.show();
    panel.EditSegmX->setText(QStringLiteral("300"));
    panel.EditSegmY->setText(QStringLiteral("300"));
    TDraw3DWindow& view = panel.View();
    view.Menu.FollowWindow->setChecked(true);
    view.resize(WindowWidth, WindowHeight);
    panel.Start_Button->click();
    WaitForDrawings(panel);
}

bool PictureIsBig(const TControl_Panel& panel)
{
    const TPicture& picture = panel.View().State.Picture;
    return picture.Width == WindowWidth && picture.Height == WindowHeight;
}

void BM_WindowDrag(benchmark::State& state)
{
    TControl_Panel panel;
    if (state.range(0) != 1) panel.DragPreviewAdapts = false;
    if (state.range(0) == 0) panel.DragPreviewCells = INT64_MAX;
    PrepareBigWindow(panel);
    if (!PictureIsBig(panel)) {
        state.SkipWithError("the picture does not follow the window");
        return;
    }
    QWidget* picture = panel.View().Image;
    const bool moving = state.range(1) == 1;
    SendMouse(picture, QEvent::MouseButtonPress, QPoint(250, 250));
    int step = 0;
    // A mouse that moves on: each move comes while the picture before it is drawn.
    if (moving) SendMouse(picture, QEvent::MouseMove, QPoint(250 + 40, 250));
    for (auto _ : state) { // to and fro across the quarter turn at Alfa 0
        ++step;
        // Every drawing's noise moves the generator on: it has another value once a picture is done.
        const uint32_t generator = panel.Generator();
        SendMouse(picture, QEvent::MouseMove, QPoint(250 + 40 + step % 2, 250 + step % 3));
        if (moving)
            while (panel.Generator() == generator) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        else WaitForDrawings(panel);
    }
    state.counters["pictures_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drag_cells"] = static_cast<double>(std::min<int64_t>(panel.DragPreviewCells, 300 * 300));
    SendMouse(picture, QEvent::MouseButtonRelease, QPoint(250, 250));
    WaitForDrawings(panel);
    if (!PictureIsBig(panel)) state.SkipWithError("the picture lost its size");
}

// Start in the big window: the drawing of the whole grid with its finished rows on the screen as they come, as
// after the mouse is let go or at a turn of the wheel.
void BM_BigWindowStart(benchmark::State& state)
{
    TControl_Panel panel;
    PrepareBigWindow(panel);
    for (auto _ : state) {
        panel.Start_Button->click();
        WaitForDrawings(panel);
    }
    if (!PictureIsBig(panel)) state.SkipWithError("the picture does not follow the window");
}

// The job a drag step hands the drawing thread: the panel's texts, options and state after a first move of the
// mouse (which turns free view and far cells first on and fits the picture window to the surface), at Cells.
TDrawingJob DragJob(int64_t cells)
{
    TControl_Panel panel;
    PrepareBigWindow(panel);
    QWidget* picture = panel.View().Image;
    SendMouse(picture, QEvent::MouseButtonPress, QPoint(250, 250));
    SendMouse(picture, QEvent::MouseMove, QPoint(290, 250));
    WaitForDrawings(panel);
    TDrawingJob job;
    job.Drawing = panel.View().Menu.Options();
    job.State = panel.View().State;
    ReadParameters(panel.Texts(), job.State, job.Limits, job.Params);
    const TGridSize drawn = PreviewGrid({job.Params.SegmX, job.Params.SegmY}, cells);
    job.Params.SegmX = drawn.SegmX;
    job.Params.SegmY = drawn.SegmY;
    job.Drawing.Width = WindowWidth;
    job.Drawing.Height = WindowHeight;
    job.Drawing.AntiAliasing = 1;
    job.ShowRows = false; // the view holds the last finished picture while the mouse turns the surface
    SendMouse(picture, QEvent::MouseButtonRelease, QPoint(290, 250));
    WaitForDrawings(panel);
    return job;
}

// On the drawing thread, as the windows draw, each drawing on the picture the one before drew.
void BM_DragDrawingJob(benchmark::State& state)
{
    TDrawingJob job = DragJob(state.range(0));
    // A palette colours the cells by height, which a pass over the grid measures before the painting.
    if (state.range(1) == 1) job.Drawing.Palette = "viridis";
    TPicture picture = std::exchange(job.State.Picture, TPicture{});
    TDrawingThread thread;
    int32_t handOvers = 0;
    for (auto _ : state) {
        TDrawingJob drawing = job;
        drawing.State.Picture = std::move(picture);
        thread.Run([&] {
            TDrawingOutcome outcome =
                DrawOnThisThread(std::move(drawing), [&](const TPicture*, int32_t) { ++handOvers; });
            picture = std::move(outcome.State.Picture);
        });
        thread.WaitUntilIdle(std::chrono::hours(1));
    }
    state.counters["hand_overs"] = benchmark::Counter(handOvers, benchmark::Counter::kAvgIterations);
    if (picture.Width != WindowWidth) state.SkipWithError("the picture was lost");
}

// The picture as the screen takes it, alone.
void BM_ScreenPixels(benchmark::State& state)
{
    TPicture picture;
    PreparePicture(picture, WindowWidth, WindowHeight);
    const QImage image = PictureImage(picture);
    QImage screen;
    for (auto _ : state) {
        CopyForScreen(image, screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
}

// What the view does with a finished picture of a drag: holds it, as the screen takes it, and paints it.
void BM_DragPictureShown(benchmark::State& state)
{
    TControl_Panel panel;
    PrepareBigWindow(panel);
    TDraw3DWindow& view = panel.View();
    view.Image->Hold();
    for (auto _ : state) view.Gestures->DrawingFinished();
    view.Image->Release();
}

BENCHMARK(BM_WindowDrag)->ArgsProduct({{0, 1, 2}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_BigWindowStart)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_DragDrawingJob)
    ->ArgsProduct({{300 * 300, TControl_Panel::DefaultDragPreviewCells, LeastDragCells}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ScreenPixels)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DragPictureShown)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
