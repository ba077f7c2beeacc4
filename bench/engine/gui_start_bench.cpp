// Start on the real panel under the offscreen platform: the drawing plus a repaint of the picture and a round
// of event handling after every row.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>

#include "app/gui/control_panel.h"
#include "app/gui/view_window.h"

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

BENCHMARK(BM_StartDefaultPanel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintAndHandleEvents)->Unit(benchmark::kMicrosecond);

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
