// Start on the real panel under the offscreen platform: the drawing plus a repaint of the picture and a round
// of event handling after every row.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>

#include "app/control_panel.h"
#include "app/view_window.h"

namespace {

void BM_StartDefaultPanel(benchmark::State& state)
{
    Control_Panel = new TControl_Panel;
    Control_Panel->show();
    for (auto _ : state) Control_Panel->Start_Button->click();
    delete Control_Panel;
    delete Draw3D;
}

void BM_RepaintAndHandleEvents(benchmark::State& state)
{
    Control_Panel = new TControl_Panel;
    Control_Panel->show();
    for (auto _ : state) {
        Draw3D->Image->repaint();
        QApplication::processEvents();
    }
    delete Control_Panel;
    delete Draw3D;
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
