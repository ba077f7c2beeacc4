#pragma once
// The panel the engine's benchmarks draw: the initial texts with the grid of Segments x Segments cells, read
// into a drawing state with a 500 x 500 picture.

#include "app/panel/read_parameters.h"

struct TSegmentsPanel {
    TDraw3D Draw;
    TFunctionLimits Limits;
    TSweepParams Params;
};

inline void ReadSegmentsPanel(const char* Segments, TSegmentsPanel& Panel)
{
    TPanelTexts texts;
    texts[PanelField::SegmX] = Segments;
    texts[PanelField::SegmY] = Segments;
    Panel.Draw.PrepareImage(500, 500);
    ReadParameters(texts, Panel.Draw, Panel.Limits, Panel.Params);
}
