#pragma once
// What the windows open off the GUI thread: a picture's recipe, with the data a drawing from data was drawn from,
// or a data file to draw from. A slow disk or a large file keeps no window waiting; the GUI thread takes what was
// read.

#include <memory>
#include <optional>
#include <string>

#include "app/data/data_grid.h"
#include "app/panel/option_table.h"
#include "app/panel/recipe.h"

// What the file is taken as: a picture's recipe (Open recipe…, a picture named on the command line), data (Open
// data…), or a dropped file: a picture with a recipe as its recipe, any other file as data.
enum class TFileRole { Recipe, Data, Dropped };

struct TOpenedFile {
    bool AsData = false;                   // the file was taken, or refused, as data; else as a recipe
    std::optional<TRecipe> Recipe;         // the recipe read
    std::shared_ptr<const TDataGrid> Data; // the data read: the file itself, or the one the recipe names
    TDataSource DataFile;                  // the data's file as a recipe names it, with its hash and packed bytes
    std::string Problem;                   // why the file was refused, for the box; empty when it was taken
    std::string DataProblem;               // a recipe taken whose data could not be read: why
};

// Reads the file at Path in its role. A dropped file that is neither a recipe nor data is refused with the
// recipe's problem when its name is a PNG picture's, else with the data's. Never throws.
TOpenedFile OpenFileAs(const std::string& Path, TFileRole Role);
