#pragma once
// Panels for the engine's tests: the edits that differ from the initial texts, and a few panels whose grids catch
// mistakes in the sweep.

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/draw/surface_sweep.h"
#include "app/panel/read_parameters.h"
#include "base/float_faults.h"
#include "raster/random.h"

struct TPanel {
    std::vector<std::pair<PanelField, const char*>> Texts;
    bool Disp = false;
};

inline TPanelTexts TextsOf(const TPanel& panel)
{
    TPanelTexts texts;
    for (const auto& [field, text] : panel.Texts) texts[field] = text;
    texts.Disp = panel.Disp;
    return texts;
}

// Limits whose steps drift, so neighbouring corners are not always the same doubles.
inline const TPanel DriftingStepsPanel{{{PanelField::BoundX1, "-1.3"},
                                        {PanelField::BoundX2, "2.7"},
                                        {PanelField::BoundY1, "-0.7"},
                                        {PanelField::BoundY2, "3.1"},
                                        {PanelField::SegmX, "37"},
                                        {PanelField::SegmY, "23"},
                                        {PanelField::X1, "-6"},
                                        {PanelField::X2, "6"},
                                        {PanelField::Y1, "-6"},
                                        {PanelField::Y2, "6"}}};

// Waves seen from close and low down, rough, with noise dispersed over the channels.
inline const TPanel DispersedNoisePanel{{{PanelField::Rov, "SIN(X)*COS(Y)"},
                                         {PanelField::Alfa, "300"},
                                         {PanelField::Beta, "10"},
                                         {PanelField::D, "9"},
                                         {PanelField::Rough, "60"}},
                                        true};

// A panel of random texts, for drawings that must not depend on how their work is shared out: one of a few
// formulas over random limits, with up to MostSegments segments each way, random angles and a roughness of up to
// MostRough, dispersed or not. The panel points into Texts, which must outlive it.
inline TPanel RandomPanel(std::mt19937& random, std::array<std::string, 9>& texts, int mostSegments, int mostRough)
{
    static const char* const formulas[] = {"SIN(X)*COS(Y)", "X*Y",     "SQRT(1-X^2-Y^2)", "LN(X+Y+1.5)",
                                           "EXP(40*X*Y)",   "1/(X-Y)", "X^3-3*X*Y^2",     "ABS(SIN(5*X))*Y"};
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    texts = {std::to_string(-pick(1, 30) / 10.0),   std::to_string(pick(1, 30) / 10.0),
             std::to_string(-pick(1, 30) / 10.0),   std::to_string(pick(1, 30) / 10.0),
             std::to_string(pick(1, mostSegments)), std::to_string(pick(1, mostSegments)),
             std::to_string(pick(0, 359)),          std::to_string(pick(5, 80)),
             std::to_string(pick(0, mostRough))};
    const char* formula = formulas[pick(0, 7)];
    const bool disp = pick(0, 1) == 1;
    return {{{PanelField::Rov, formula},
             {PanelField::BoundX1, texts[0].c_str()},
             {PanelField::BoundX2, texts[1].c_str()},
             {PanelField::BoundY1, texts[2].c_str()},
             {PanelField::BoundY2, texts[3].c_str()},
             {PanelField::SegmX, texts[4].c_str()},
             {PanelField::SegmY, texts[5].c_str()},
             {PanelField::Alfa, texts[6].c_str()},
             {PanelField::Beta, texts[7].c_str()},
             {PanelField::Rough, texts[8].c_str()}},
            disp};
}

struct TPanelDrawing {
    TDraw3D Draw;
    TSweepResult Result;
    std::string Fault; // the text of the fault that ended the drawing, if one did
    uint32_t GeneratorAfter = 0;
    int32_t RowsSeen = 0; // calls of AfterRow
};

// Two drawings that ended alike: the same fault or result, the same rows seen, the same generator and pixels.
inline void ExpectSameEnding(const TPanelDrawing& A, const TPanelDrawing& B)
{
    EXPECT_EQ(A.Fault, B.Fault);
    EXPECT_EQ(A.Result.End, B.Result.End);
    EXPECT_EQ(A.Result.Message, B.Result.Message);
    EXPECT_EQ(A.Result.Rows, B.Result.Rows);
    EXPECT_EQ(A.Result.Cells, B.Result.Cells);
    EXPECT_EQ(A.Result.SkippedCells, B.Result.SkippedCells);
    EXPECT_EQ(A.RowsSeen, B.RowsSeen);
    EXPECT_EQ(A.GeneratorAfter, B.GeneratorAfter);
    EXPECT_TRUE(A.Draw.Picture.Bytes == B.Draw.Picture.Bytes);
}

// Where the corners and the grid position end, which a fault in painting leaves to the working thread's pace.
inline void ExpectSameGridPosition(const TPanelDrawing& A, const TPanelDrawing& B)
{
    EXPECT_EQ(A.Draw.VarX, B.Draw.VarX);
    EXPECT_EQ(A.Draw.VarY, B.Draw.VarY);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(A.Draw.Corner[i].x, B.Draw.Corner[i].x);
        EXPECT_EQ(A.Draw.Corner[i].y, B.Draw.Corner[i].y);
        EXPECT_EQ(A.Draw.Corner[i].z, B.Draw.Corner[i].z);
    }
}

using TDrawFunction = TSweepResult (*)(TDraw3D&, const TFunctionLimits&, const TSweepParams&, const TSweepOptions&);

// The panel drawn whole from generator value Generator, rows that never end stopped.
inline TPanelDrawing DrawPanel(const TPanel& panel, const TDrawingOptions& drawing = {},
                               TDrawFunction drawFunction = DrawSurface, uint32_t generator = 0)
{
    TPanelDrawing d;
    d.Draw.PrepareImage(500, 500);
    TFunctionLimits limits;
    TSweepParams params;
    EXPECT_FALSE(ReadParameters(TextsOf(panel), d.Draw, limits, params));
    TSweepOptions options;
    options.StopWhenRowsStall = true;
    options.Drawing = drawing;
    options.AfterRow = [&d] { ++d.RowsSeen; };
    options.Generator = &generator;
    try {
        d.Result = drawFunction(d.Draw, limits, params, options);
    } catch (const FloatFault& fault) {
        d.Fault = fault.what();
    }
    d.GeneratorAfter = generator;
    return d;
}
