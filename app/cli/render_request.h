#pragma once
// What velmora --render OUT [options] asks for, read from its arguments.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "app/draw/drawing_options.h"
#include "app/panel/panel_texts.h"

extern const char* const RenderUsage;

struct TRenderRequest {
    std::string OutPath; // a .png or .ppm file name as the bytes given, or "-" for standard output
    TPanelTexts Texts;
    int Starts = 1;
    bool KeepPartial = false;      // write the picture also when the drawing ends with an error
    bool LeavesAnEditOfY2 = false; // a text that leaving its edit would pass to SetY2
    bool SetsY2 = false;
    TDrawingOptions Drawing;
    bool Fit = false;                          // fit the picture window to the surface first
    std::optional<uint32_t> GeneratorStart;    // the generator's value for the first drawing
    std::string RecipePath;                    // draw from this picture's recipe
    std::array<bool, PanelFieldCount> Given{}; // the texts given as options, which override a recipe's
};

// argv[0] is the program, argv[1] "--render". Fills Request, or returns what is wrong with the arguments, to
// be shown after "velmora: ".
std::optional<std::string> ParseRenderRequest(int argc, char** argv, TRenderRequest& Request);
