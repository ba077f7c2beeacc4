#pragma once
// What velmora --render OUT [options] and velmora --mesh OUT [options] ask for, read from their arguments.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/data/file_pack.h"
#include "app/draw/kept_heights.h"
#include "app/panel/option_table.h"

// The values of the options given, and what the parser notes about them.
struct TRenderRequest : TOptionValues {
    std::string OutPath;           // a picture or mesh file name as the bytes given, or "-" for standard output
    bool LeavesAnEditOfY2 = false; // a text that leaving its edit would pass to SetY2
    bool SetsY2 = false;
    bool SetsSize = false; // --size given: the picture window's y2 follows the size unless a y2 is given
    std::array<bool, OptionRowCount> Given{}; // the options given, by row; they override a recipe's
    // The heights the fit of a still in a box measured, for its drawing.
    std::shared_ptr<const TKnownHeights> KnownHeights;
    // The data file's bytes being packed for the recipe while the picture is drawn; null when they need not be
    // waited for (DataFile then holds them, or there is no data).
    std::shared_ptr<TFilePack> DataPack;
};

// argv[0] is the program, argv[1] "--render". Fills Request from the options of --render, or returns what is wrong
// with the arguments, to be shown after "velmora: ".
std::optional<std::string> ParseRenderRequest(int argc, char** argv, TRenderRequest& Request);

// The same for argv[1] "--mesh": OUT a .stl, .obj or .ply file name, and the options of --mesh.
std::optional<std::string> ParseMeshRequest(int argc, char** argv, TRenderRequest& Request);
