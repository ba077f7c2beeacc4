#pragma once
// A drawing's recipe: everything that decides its picture, as text a person can read. The same texts, options
// and starting value of the generator always draw the same picture, so a recipe saved with a picture draws it
// again to the byte.
//
// One line per key, "key: value", in the order of the option table's rows, then "version" and "ended" last; the
// keys of the texts are the command line's option names.
// A value keeps the typed bytes, with backslash, control bytes and bytes that are not UTF-8 written as \\, \n, \r
// and \xHH, so the text is UTF-8 and one line per value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/draw/drawing_options.h"
#include "app/panel/motion_options.h"
#include "app/panel/option_table.h"
#include "app/panel/panel_texts.h"
#include "app/panel/version.h"

struct TRecipe {
    TPanelTexts Texts;              // every edit's text and the check box, as the drawing read them
    TDrawingOptions Drawing;        // the drawing options it used
    uint32_t GeneratorStart = 0;    // the generator's value when the drawing started
    std::string Ended = "finished"; // how the drawing ended, for the reader
    // The version of the program that drew it: this one's for a new drawing, empty for a recipe written before
    // recipes kept it (that of 0.1). Versions may draw differently: 0.1 drew far cells first in another order.
    std::string Version = VelmoraVersion;
    // Of an animation or one of its frames: what changes from frame to frame.
    TMotionOptions Motion{};
    TMeshShape Mesh{};              // what --mesh makes of the surface
    TDataSource DataFile{};         // the data file of a drawing from data, with its hash and maybe its bytes
};

// The key of an edit in a recipe and on the command line (without the leading "--"): "formula", "alfa", ...
const char* RecipeKey(PanelField Field);

// The recipe's values where the option table's rows find them.
TOptionValues RecipeValues(const TRecipe& Recipe);

std::string RecipeText(const TRecipe& Recipe);

// Reads a recipe back. Every key must be there once and no other; every number must read as the panel reads
// it, every switch be "yes" or "no", the generator a whole number from 0 to 4294967295. Empty, with Problem
// naming what is wrong, otherwise.
std::optional<TRecipe> ParseRecipe(std::string_view Text, std::string& Problem);

// The most bytes a recipe may have, and an edit's text in it: what the panel's edits hold. The packed bytes of
// its data are the one value that may be longer; a recipe that would pass the bound with them goes without them.
inline constexpr std::size_t MaxRecipeBytes = 1 << 20;
inline constexpr std::size_t MaxRecipeValueBytes = 32767;
