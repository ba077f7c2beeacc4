#pragma once
// Every option of a drawing in one table: the panel's edits, the drawing options and what the command line adds.
// The command line's parser, its usage and --help, the recipe's keys and the view window's check items are all
// read from the rows, so a new option is a row here and its effect in the drawing.
//
// The rows stand in the recipe's order. The command line lists them by their usage line, in the table's order
// within a line; that order also decides which of two equally near names "did you mean" offers.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/draw/drawing_options.h"
#include "app/panel/motion_options.h"
#include "app/panel/panel_texts.h"

// What --mesh makes of the surface beyond its cells.
struct TMeshShape {
    double SolidThickness = 0.0; // above 0: closed into a solid on a flat base this far below its lowest point
    double Scale = 1.0;          // multiplies x, y and z
    double ZScale = 1.0;         // multiplies z once more
};

// A data file a drawing takes its heights from, as its recipe keeps it.
struct TDataSource {
    std::string Path;   // as given, "-" for standard input
    std::string Sha256; // of its bytes, once read
    std::string Packed; // its bytes packed to travel with the recipe (app/data/data_pack.h); empty when too large
};

// Everything an option can set.
struct TOptionValues {
    TPanelTexts Texts;                      // the edits' texts and the check box
    TDrawingOptions Drawing;                // what the view window's check items set as well
    std::optional<uint32_t> GeneratorStart; // the generator's value for the first drawing; unset: as it is
    int Starts = 1;                         // how many times Start is pressed
    bool KeepPartial = false;               // write the picture also when the drawing ends with an error
    bool Fit = false;                       // fit the picture window to the surface first
    std::string RecipePath;                 // draw from this picture's recipe
    TMotionOptions Motion;                  // the frames of an animation
    TMeshShape Mesh;                        // what --mesh makes of the surface; a picture keeps it in its recipe
    TDataSource DataFile;                   // the heights from this data file instead of the formula
    std::string DataOutPath;                // the corner heights the drawing evaluates, written to this file
};

enum class TValueKind {
    PanelText, // an edit's text, as typed; in a recipe every edit but the formula's must read as a number
    Switch,    // on when given; "yes" or "no" in a recipe
    Count,     // a whole number from the row's Least to its Most
    Generator, // the generator's value, a whole number from 0 to 4294967295
    InFile,    // a file name, given at most once
    Number,    // a real number, read as the panel reads an angle; in a recipe with 17 significant digits
    OptionalNumber, // a real number read by the row's reader, or none; in a recipe with 17 significant digits
    Varies,         // NAME=A:B, given once for each name; in a recipe all on one line, apart by spaces
    FrameRange,     // A:B, two frames
    Own,       // a value of a shape of its own (WxH, A:B, a name), read and written by the row's TOwnValue
};

// The commands an option belongs to, as bits; given to any other command it is wrong usage.
using TCommands = unsigned;
inline constexpr TCommands ForStill = 1;     // velmora --render OUT: a picture (or one frame of an animation)
inline constexpr TCommands ForAnimation = 2; // velmora --render OUT --frames N: an animation
inline constexpr TCommands ForMesh = 4;      // velmora --mesh OUT
inline constexpr TCommands ForAssemble = 8;  // velmora --assemble OUT.webp FRAME...
inline constexpr TCommands ForRender = ForStill | ForAnimation;
// What a row belongs to unless it says otherwise: everything that draws the surface.
inline constexpr TCommands ForDrawings = ForRender | ForMesh;

// Where --help tells what an option does.
enum class THelpPart {
    Edits,   // in the list of the edits' options, by its name alone
    Start,   // with what Start does: the check box, the presses, the generator
    Drawing, // with the drawing options
    Recipe,  // with the recipes
    Out,     // with what becomes of OUT, as "unless --flag is given: then <help>"
    Animation, // with the animations
    Mesh,    // with what --mesh writes
};

// Where a value lives, for each kind but PanelText (whose place is an edit).
using TSwitchPlace = bool& (*)(TOptionValues&);
using TCountPlace = int& (*)(TOptionValues&);
using TGeneratorPlace = std::optional<uint32_t>& (*)(TOptionValues&);
using TFilePlace = std::string& (*)(TOptionValues&);
using TNumberPlace = double& (*)(TOptionValues&);
using TOptionalNumberPlace = std::optional<double>& (*)(TOptionValues&);
using TVariesPlace = std::vector<TVary>& (*)(TOptionValues&);
using TFrameRangePlace = std::optional<TFrameRange>& (*)(TOptionValues&);
// Reads an OptionalNumber's text, naming the option in what it says is wrong.
using TNumberReader = std::optional<std::string> (*)(std::string_view Text, double& Value);

// A value of a shape of its own, with its reading, its text and its place in three functions.
struct TOwnValue {
    // Reads the text given on the command line or kept in a recipe into the value's place; the problem, naming
    // the option, otherwise, with the place as it was.
    std::optional<std::string> (*Read)(std::string_view Text, TOptionValues& Values);
    // The value as a recipe keeps it, which Read takes back to the same value.
    std::string (*Text)(const TOptionValues& Values);
    void (*Copy)(const TOptionValues& From, TOptionValues& To);
};

// The picture's options of their own shapes (app/panel/picture_option_rows.cpp).
extern const TOwnValue PictureSizeValue;  // WxH
extern const TOwnValue PaletteValue;      // a colour map's name
extern const TOwnValue HeightSpanValue;   // A:B
extern const TOwnValue AmbientValue;      // a percentage
extern const TOwnValue ContoursValue;      // N or A:B:STEP (app/panel/contour_option_rows.cpp)
extern const TOwnValue ContourLevelsValue; // L1,L2,...
extern const TOwnValue ContoursOnValue;    // surface, floor or both
extern const TOwnValue ContourColorValue;  // #rrggbb or a name
extern const TOwnValue FormulaSyntaxValue; // relaxed or panel (app/panel/formula_syntax_row.cpp)
// The figure's (app/panel/figure_option_rows.cpp).
extern const TOwnValue TitleValue; // the user's words, UTF-8
extern const TOwnValue XLabelValue;
extern const TOwnValue YLabelValue;
extern const TOwnValue ZLabelValue;
extern const TOwnValue BarLabelValue;
extern const TOwnValue BackgroundValue; // #rrggbb, a name or none
extern const TOwnValue BoxValue;          // AX:AY:AZ

// Places for the rows: At<&TOptionValues::Fit>, InDrawing<&TDrawingOptions::FreeView>, InPanel<&TPanelTexts::Disp>.
template <auto Member>
constexpr auto& At(TOptionValues& values)
{
    return values.*Member;
}
template <auto Member>
constexpr auto& InDrawing(TOptionValues& values)
{
    return values.Drawing.*Member;
}
template <auto Member>
constexpr auto& InPanel(TOptionValues& values)
{
    return values.Texts.*Member;
}
template <auto Member>
constexpr auto& InMotion(TOptionValues& values)
{
    return values.Motion.*Member;
}
template <auto Member>
constexpr auto& InMesh(TOptionValues& values)
{
    return values.Mesh.*Member;
}
template <auto Member>
constexpr auto& InDataFile(TOptionValues& values)
{
    return values.DataFile.*Member;
}

struct TOptionRow {
    const char* Flag;            // on the command line
    const char* Alias = nullptr; // another name the command line takes for it ("--seed"); null for none
    const char* RecipeKey;       // its line in a recipe; null for what a recipe does not keep
    // Its line only when the value is not the one it starts with, which a recipe without the line reads: how a key
    // joins recipes written before it, whose bytes stay as they were.
    bool RecipeIfSet = false;
    TValueKind Kind;
    const char* Value = nullptr; // its value in the usage ("TEXT", "N"); null for a switch, which alone takes none
    int UsageLine = 0;           // the line of the usage that shows it
    THelpPart HelpPart = THelpPart::Edits;
    const char* Help = nullptr; // what it does, as --help says it after "--flag VALUE "
    const char* Menu = nullptr; // the text of its check item in the view window's menu; null for none

    // Where its value lives: the one of these that its kind names.
    PanelField Field = PanelField::Rov; // PanelText
    TSwitchPlace Switch = nullptr;      // Switch; also the check item of an Own row with a menu text
    TCountPlace Count = nullptr;        // Count, with its bounds
    long Least = 0;
    long Most = 0;
    TGeneratorPlace Generator = nullptr; // Generator
    TFilePlace File = nullptr;           // InFile
    TNumberPlace Number = nullptr;       // Number
    TOptionalNumberPlace OptionalNumber = nullptr; // OptionalNumber, with its reader
    TNumberReader ReadNumber = nullptr;
    TVariesPlace Varies = nullptr;         // Varies
    TFrameRangePlace FrameRange = nullptr; // FrameRange
    const TOwnValue* Own = nullptr;      // Own
    bool AboveZero = false;              // a Number that must be above 0
    TCommands For = ForDrawings;         // the commands it belongs to, last so that a row ends with them
};

// A table, one row an option: its names, its recipe key, its kind and value, where the usage and --help show it,
// where its value lives and, last, the commands it belongs to when that is not every drawing (.For = ForRender).
// clang-format off
inline constexpr TOptionRow OptionRows[] = {
    {.Flag = "--formula", .RecipeKey = "formula", .Kind = TValueKind::PanelText, .Value = "TEXT", .UsageLine = 0,
     .Field = PanelField::Rov},
    {.Flag = "--alfa", .RecipeKey = "alfa", .Kind = TValueKind::PanelText, .Value = "TEXT", .UsageLine = 0,
     .Field = PanelField::Alfa},
    {.Flag = "--beta", .RecipeKey = "beta", .Kind = TValueKind::PanelText, .Value = "TEXT", .UsageLine = 0,
     .Field = PanelField::Beta},
    {.Flag = "--dist", .RecipeKey = "dist", .Kind = TValueKind::PanelText, .Value = "TEXT", .UsageLine = 0,
     .Field = PanelField::D},
    {.Flag = "--x1", .RecipeKey = "x1", .Kind = TValueKind::PanelText, .Value = "TEXT", .UsageLine = 1,
     .Field = PanelField::X1},
    {.Flag = "--x2", .RecipeKey = "x2", .Kind = TValueKind::PanelText, .Value = "TEXT", .UsageLine = 1,
     .Field = PanelField::X2},
    {.Flag = "--y1", .RecipeKey = "y1", .Kind = TValueKind::PanelText, .Value = "TEXT", .UsageLine = 1,
     .Field = PanelField::Y1},
    {.Flag = "--y2", .RecipeKey = "y2", .Kind = TValueKind::PanelText, .Value = "TEXT", .UsageLine = 1,
     .Field = PanelField::Y2},
    {.Flag = "--bound-x1", .RecipeKey = "bound-x1", .Kind = TValueKind::PanelText, .Value = "TEXT", .UsageLine = 2,
     .Field = PanelField::BoundX1},
    {.Flag = "--bound-x2", .RecipeKey = "bound-x2", .Kind = TValueKind::PanelText, .Value = "TEXT", .UsageLine = 2,
     .Field = PanelField::BoundX2},
    {.Flag = "--bound-y1", .RecipeKey = "bound-y1", .Kind = TValueKind::PanelText, .Value = "TEXT", .UsageLine = 2,
     .Field = PanelField::BoundY1},
    {.Flag = "--bound-y2", .RecipeKey = "bound-y2", .Kind = TValueKind::PanelText, .Value = "TEXT", .UsageLine = 2,
     .Field = PanelField::BoundY2},
    {.Flag = "--segm-x", .RecipeKey = "segm-x", .Kind = TValueKind::PanelText, .Value = "TEXT", .UsageLine = 3,
     .Field = PanelField::SegmX},
    {.Flag = "--segm-y", .RecipeKey = "segm-y", .Kind = TValueKind::PanelText, .Value = "TEXT", .UsageLine = 3,
     .Field = PanelField::SegmY},
    {.Flag = "--rough", .RecipeKey = "rough", .Kind = TValueKind::PanelText, .Value = "TEXT", .UsageLine = 3,
     .Field = PanelField::Rough},
    {.Flag = "--alfa-light", .RecipeKey = "alfa-light", .Kind = TValueKind::PanelText, .Value = "TEXT",
     .UsageLine = 3, .Field = PanelField::AlfaLight},
    {.Flag = "--beta-light", .RecipeKey = "beta-light", .Kind = TValueKind::PanelText, .Value = "TEXT",
     .UsageLine = 3, .Field = PanelField::BetaLight},

    {.Flag = "--disp", .RecipeKey = "disp", .Kind = TValueKind::Switch, .UsageLine = 4,
     .HelpPart = THelpPart::Start, .Help = "checks \"Color Dispersion\"",
     .Switch = InPanel<&TPanelTexts::Disp>},
    {.Flag = "--starts", .RecipeKey = nullptr, .Kind = TValueKind::Count, .Value = "N", .UsageLine = 4,
     .HelpPart = THelpPart::Start, .Help = "presses Start N times",
     .Count = At<&TOptionValues::Starts>, .Least = 1, .Most = 1000000, .For = ForStill},
    {.Flag = "--keep-partial", .RecipeKey = nullptr, .Kind = TValueKind::Switch, .UsageLine = 4,
     .HelpPart = THelpPart::Out, .Help = "the picture is written as it stands",
     .Switch = At<&TOptionValues::KeepPartial>},
    {.Flag = "--free-view", .RecipeKey = "free-view", .Kind = TValueKind::Switch, .UsageLine = 5,
     .HelpPart = THelpPart::Drawing,
     .Help = "sets up the view from the angles' closed formulas, so every angle draws",
     .Menu = "Free view", .Switch = InDrawing<&TDrawingOptions::FreeView>},
    {.Flag = "--far-first", .RecipeKey = "far-first", .Kind = TValueKind::Switch, .UsageLine = 5,
     .HelpPart = THelpPart::Drawing, .Help = "draws the cells from the side away from the eye",
     .Menu = "Far cells first", .Switch = InDrawing<&TDrawingOptions::FarFirst>},
    {.Flag = "--skip-undefined", .RecipeKey = "skip-undefined", .Kind = TValueKind::Switch, .UsageLine = 5,
     .HelpPart = THelpPart::Drawing,
     .Help = "leaves out the cells where the formula has no value (their count goes to standard error) instead of "
             "stopping",
     .Menu = "Holes where the formula has no value", .Switch = InDrawing<&TDrawingOptions::SkipUndefined>},
    {.Flag = "--t", .RecipeKey = "t", .RecipeIfSet = true, .Kind = TValueKind::Number, .Value = "VALUE",
     .UsageLine = 5, .HelpPart = THelpPart::Drawing, .Help = "gives the formula's T the value VALUE (else 0)",
     .Number = InDrawing<&TDrawingOptions::T>},
    {.Flag = "--syntax", .RecipeKey = "syntax", .RecipeIfSet = true, .Kind = TValueKind::Own, .Value = "NAME",
     .UsageLine = 5, .HelpPart = THelpPart::Drawing,
     .Help = "reads the formula in the relaxed syntax below when NAME is relaxed (x^2 + y^2, x**2, 1e-3*x, "
             "atan2(y, x), r = sqrt(x^2 + y^2); sin(r)/r), in the panel's language when it is panel (the default)",
     .Menu = "Relaxed formula syntax", .Switch = InDrawing<&TDrawingOptions::RelaxedSyntax>,
     .Own = &FormulaSyntaxValue},
    {.Flag = "--axes", .RecipeKey = "axes", .RecipeIfSet = true, .Kind = TValueKind::Switch, .UsageLine = 5,
     .HelpPart = THelpPart::Drawing,
     .Help = "draws the box of the drawn region with its axes, round numbers and names, the formula as a title and, "
             "with a palette, a colour bar",
     .Menu = "Axes and numbers", .Switch = InDrawing<&TDrawingOptions::Axes>},
    {.Flag = "--seed", .Alias = "--generator", .RecipeKey = "generator", .Kind = TValueKind::Generator, .Value = "N",
     .UsageLine = 4,
     .HelpPart = THelpPart::Start, .Help = "(0 to 4294967295) starts the random generator at N instead of 0",
     .Generator = At<&TOptionValues::GeneratorStart>},
    {.Flag = "--recipe", .RecipeKey = nullptr, .Kind = TValueKind::InFile, .Value = "IN.png", .UsageLine = 4,
     .HelpPart = THelpPart::Recipe,
     .Help = "draws from IN's recipe, the same picture to the byte, with the other options given overriding single "
             "texts; --recipe - reads the PNG from standard input",
     .File = At<&TOptionValues::RecipePath>},
    {.Flag = "--size", .RecipeKey = "size", .RecipeIfSet = true, .Kind = TValueKind::Own, .Value = "WxH",
     .UsageLine = 6, .HelpPart = THelpPart::Drawing,
     .Help = "draws a picture W pixels wide and H high (each 1 to 16384, W x H at most 67108864) instead of 500 x "
             "500; unless --y2 is given, the picture window's y2 is then the one leaving an edit gives for a window "
             "of that size",
     .Own = &PictureSizeValue},
    {.Flag = "--aa", .RecipeKey = "aa", .RecipeIfSet = true, .Kind = TValueKind::Count, .Value = "N", .UsageLine = 6,
     .HelpPart = THelpPart::Drawing,
     .Help = "(1 to 8, and N W x N H at most 268435456) draws the picture N times as wide and as high and gives "
             "each pixel the rounded mean of its N x N block",
     .Count = InDrawing<&TDrawingOptions::AntiAliasing>, .Least = 1, .Most = 8},
    {.Flag = "--palette", .RecipeKey = "palette", .RecipeIfSet = true, .Kind = TValueKind::Own, .Value = "NAME",
     .UsageLine = 6, .HelpPart = THelpPart::Drawing,
     .Help = "colours the cells by their height with the colour map NAME (viridis, magma, inferno, plasma, "
             "cividis, turbo or gray), shaded by the light as ever",
     .Own = &PaletteValue},
    {.Flag = "--z-range", .RecipeKey = "z-range", .RecipeIfSet = true, .Kind = TValueKind::Own, .Value = "A:B",
     .UsageLine = 6, .HelpPart = THelpPart::Drawing,
     .Help = "lays the colour map over the heights A to B (A less than B) instead of the least and greatest height "
             "of the corners drawn",
     .Own = &HeightSpanValue},
    {.Flag = "--ambient", .RecipeKey = "ambient", .RecipeIfSet = true, .Kind = TValueKind::Own, .Value = "P",
     .UsageLine = 6, .HelpPart = THelpPart::Drawing,
     .Help = "gives every cell P percent (0 to 100) of full light besides the light it gets, so cells in their own "
             "shadow are not black",
     .Own = &AmbientValue},
    {.Flag = "--title", .RecipeKey = "title", .RecipeIfSet = true, .Kind = TValueKind::Own, .Value = "TEXT",
     .UsageLine = 9, .HelpPart = THelpPart::Drawing,
     .Help = "puts TEXT (UTF-8) over the axes as their title instead of the formula",
     .Own = &TitleValue},
    {.Flag = "--xlabel", .RecipeKey = "xlabel", .RecipeIfSet = true, .Kind = TValueKind::Own, .Value = "TEXT",
     .UsageLine = 9, .HelpPart = THelpPart::Drawing, .Help = "names the x axis TEXT instead of x",
     .Own = &XLabelValue},
    {.Flag = "--ylabel", .RecipeKey = "ylabel", .RecipeIfSet = true, .Kind = TValueKind::Own, .Value = "TEXT",
     .UsageLine = 9, .HelpPart = THelpPart::Drawing, .Help = "names the y axis TEXT instead of y",
     .Own = &YLabelValue},
    {.Flag = "--zlabel", .RecipeKey = "zlabel", .RecipeIfSet = true, .Kind = TValueKind::Own, .Value = "TEXT",
     .UsageLine = 9, .HelpPart = THelpPart::Drawing, .Help = "names the z axis TEXT instead of z",
     .Own = &ZLabelValue},
    {.Flag = "--cblabel", .RecipeKey = "cblabel", .RecipeIfSet = true, .Kind = TValueKind::Own, .Value = "TEXT",
     .UsageLine = 9, .HelpPart = THelpPart::Drawing, .Help = "puts TEXT above the colour bar",
     .Own = &BarLabelValue},
    {.Flag = "--background", .RecipeKey = "background", .RecipeIfSet = true, .Kind = TValueKind::Own,
     .Value = "COLOR", .UsageLine = 9, .HelpPart = THelpPart::Drawing,
     .Help = "clears the picture to COLOR (#rrggbb, white, black, gray or cream, the panel's) instead of cream, or "
             "leaves it transparent with none",
     .Own = &BackgroundValue},
    {.Flag = "--dpi", .RecipeKey = "dpi", .RecipeIfSet = true, .Kind = TValueKind::Count, .Value = "N",
     .UsageLine = 9, .HelpPart = THelpPart::Drawing,
     .Help = "(1 to 100000) gives the file N pixels an inch: a PNG's pHYs chunk, a PDF's or SVG's size on paper",
     .Count = InDrawing<&TDrawingOptions::Dpi>, .Least = 1, .Most = 100000},
    {.Flag = "--box", .RecipeKey = "box", .RecipeIfSet = true, .Kind = TValueKind::Own, .Value = "AX:AY:AZ",
     .UsageLine = 9, .HelpPart = THelpPart::Drawing,
     .Help = "draws the region (the grid's cells and the heights drawn) scaled into a box AX by AY by AZ (each above "
             "0) around the origin, lit as the box shows it, with the axes' numbers in the formula's own units; "
             "--dist is then in the box's units",
     .Own = &BoxValue},
    {.Flag = "--exact-grid", .RecipeKey = "exact-grid", .RecipeIfSet = true, .Kind = TValueKind::Switch,
     .UsageLine = 9, .HelpPart = THelpPart::Drawing,
     .Help = "puts corner i of the N segments along x at x1 + i (x2 - x1) / N, and the same along y, so the grid "
             "ends at the upper limits exactly",
     .Switch = InDrawing<&TDrawingOptions::ExactGrid>},
    {.Flag = "--graph", .RecipeKey = "graph", .RecipeIfSet = true, .Kind = TValueKind::Switch, .UsageLine = 9,
     .HelpPart = THelpPart::Drawing,
     .Help = "draws in the graph style: the picture window fitted to the box and the texts beside it, and unless "
             "given otherwise",
     .Menu = "Graph style", .Switch = InDrawing<&TDrawingOptions::Graph>},
    {.Flag = "--contours", .RecipeKey = "contours", .RecipeIfSet = true, .Kind = TValueKind::Own, .Value = "N",
     .UsageLine = 6, .HelpPart = THelpPart::Drawing,
     .Help = "draws contour lines at about N round heights (1 to 1000; steps of 1, 2 or 5 times a power of ten) "
             "within the heights of the corners, or, given A:B:STEP, at every STEP from A to B",
     .Own = &ContoursValue, .For = ForRender},
    {.Flag = "--contour-levels", .RecipeKey = "contour-levels", .RecipeIfSet = true, .Kind = TValueKind::Own,
     .Value = "LIST", .UsageLine = 6, .HelpPart = THelpPart::Drawing,
     .Help = "draws contour lines at the heights in LIST, numbers with commas between them (-1,0.5,2)",
     .Own = &ContourLevelsValue, .For = ForRender},
    {.Flag = "--contours-on", .RecipeKey = "contours-on", .RecipeIfSet = true, .Kind = TValueKind::Own,
     .Value = "WHERE", .UsageLine = 6, .HelpPart = THelpPart::Drawing,
     .Help = "draws the contour lines on the surface (the default), on the floor under it in the colour map's "
             "colour of their level (grey without one), or on both",
     .Own = &ContoursOnValue, .For = ForRender},
    {.Flag = "--contour-color", .RecipeKey = "contour-color", .RecipeIfSet = true, .Kind = TValueKind::Own,
     .Value = "COLOR", .UsageLine = 6, .HelpPart = THelpPart::Drawing,
     .Help = "draws the contour lines on the surface in COLOR (#rrggbb, white, black, gray or cream) instead of "
             "a darker shade of each cell's colour",
     .Own = &ContourColorValue, .For = ForRender},
    {.Flag = "--fit", .RecipeKey = nullptr, .Kind = TValueKind::Switch, .UsageLine = 5,
     .HelpPart = THelpPart::Drawing,
     .Help = "fits the picture window to the surface and prints it as --x1 --x2 --y1 --y2 options on standard "
             "output (standard error when OUT is -) before drawing with it",
     .Switch = At<&TOptionValues::Fit>, .For = ForRender},
    {.Flag = "--data", .RecipeKey = nullptr, .Kind = TValueKind::InFile, .Value = "FILE", .UsageLine = 4,
     .HelpPart = THelpPart::Drawing,
     .Help = "takes the heights of the corners from FILE instead of the formula (- for standard input): a matrix of "
             "numbers (rows are y, columns x, with an optional x row and y column behind an empty corner), three "
             "columns x y z, or a grey PNG (z = value / maximum, times --z-scale); the grid is the data's, a cell "
             "with a missing height (nan, -, empty) is a hole, and the axes' title is FILE",
     .File = InDataFile<&TDataSource::Path>},
    {.Flag = "--data-out", .RecipeKey = nullptr, .Kind = TValueKind::InFile, .Value = "FILE.csv", .UsageLine = 4,
     .HelpPart = THelpPart::Drawing,
     .Help = "writes the heights of the corners the drawing evaluates to FILE as a matrix with its x row and y "
             "column, every number in the shortest form that reads back to the same double",
     .File = At<&TOptionValues::DataOutPath>, .For = ForStill},

    {.Flag = "--frames", .RecipeKey = "frames", .RecipeIfSet = true, .Kind = TValueKind::Count, .Value = "N",
     .UsageLine = 7, .HelpPart = THelpPart::Animation,
     .Help = "draws an animation of N frames (1 to 100000), frame k the picture of the same options with the values "
             "below changed, each from the same generator value; OUT then names a file per frame by a %d or %0Nd "
             "(frames/f%04d.png is frames/f0017.png for frame 17), or ends in .webp for one animated WebP that loops",
     .Count = InMotion<&TMotionOptions::Frames>, .Least = 1, .Most = MaxFrames, .For = ForAnimation},
    {.Flag = "--turn", .RecipeKey = "turn", .RecipeIfSet = true, .Kind = TValueKind::OptionalNumber, .Value = "DEG",
     .UsageLine = 7, .HelpPart = THelpPart::Animation,
     .Help = "turns the view by DEG degrees over the frames, frame k at alfa + k DEG / N (360 loops), and sets "
             "--free-view and --far-first",
     .OptionalNumber = InMotion<&TMotionOptions::Turn>, .ReadNumber = ReadTurnValue, .For = ForAnimation},
    {.Flag = "--vary", .RecipeKey = "vary", .RecipeIfSet = true, .Kind = TValueKind::Varies, .Value = "NAME=A:B",
     .UsageLine = 7, .HelpPart = THelpPart::Animation,
     .Help = "takes NAME from A in the first frame to B in the last, frame k at A + (B - A) k / (N - 1); NAME is "
             "t (the formula's T), beta, dist, alfa-light, beta-light or alfa (not with --turn), each at most once",
     .Varies = InMotion<&TMotionOptions::Varies>, .For = ForAnimation},
    {.Flag = "--frame", .RecipeKey = "frame", .RecipeIfSet = true, .Kind = TValueKind::Count, .Value = "K",
     .UsageLine = 7, .HelpPart = THelpPart::Animation,
     .Help = "draws frame K alone into a .png or .ppm OUT, as its frame file holds it (a frame file's recipe names "
             "its frame)",
     .Count = InMotion<&TMotionOptions::Frame>, .Least = 0, .Most = MaxFrames - 1, .For = ForAnimation},
    {.Flag = "--frame-range", .RecipeKey = nullptr, .Kind = TValueKind::FrameRange, .Value = "A:B", .UsageLine = 8,
     .HelpPart = THelpPart::Animation, .Help = "draws only frames A to B of a frame-file OUT",
     .FrameRange = InMotion<&TMotionOptions::Range>, .For = ForAnimation},
    {.Flag = "--jobs", .RecipeKey = nullptr, .Kind = TValueKind::Count, .Value = "J", .UsageLine = 8,
     .HelpPart = THelpPart::Animation,
     .Help = "draws J frames at once (1 to 1024; the CPUs the program may use unless given), the same bytes "
             "whatever J",
     .Count = InMotion<&TMotionOptions::Jobs>, .Least = 1, .Most = MaxJobs, .For = ForAnimation | ForAssemble},
    {.Flag = "--fps", .RecipeKey = "fps", .RecipeIfSet = true, .Kind = TValueKind::OptionalNumber, .Value = "F",
     .UsageLine = 8, .HelpPart = THelpPart::Animation,
     .Help = "shows F frames a second in a WebP, each for round(1000 / F) ms (25 unless given)",
     .OptionalNumber = InMotion<&TMotionOptions::Fps>, .ReadNumber = ReadFpsValue,
     .For = ForAnimation | ForAssemble},
    {.Flag = "--quality", .RecipeKey = "quality", .RecipeIfSet = true, .Kind = TValueKind::OptionalNumber,
     .Value = "Q", .UsageLine = 8, .HelpPart = THelpPart::Animation,
     .Help = "encodes a WebP's frames lossy at quality Q, 0 to 100 (75 unless given)",
     .OptionalNumber = InMotion<&TMotionOptions::Quality>, .ReadNumber = ReadQualityValue,
     .For = ForAnimation | ForAssemble},
    {.Flag = "--lossless", .RecipeKey = "lossless", .RecipeIfSet = true, .Kind = TValueKind::Switch,
     .UsageLine = 8, .HelpPart = THelpPart::Animation,
     .Help = "encodes a WebP's frames losslessly, each to its exact pixels",
     .Switch = InMotion<&TMotionOptions::Lossless>, .For = ForAnimation | ForAssemble},
    {.Flag = "--solid", .RecipeKey = "solid", .RecipeIfSet = true, .Kind = TValueKind::Number, .Value = "THICKNESS",
     .UsageLine = 6, .HelpPart = THelpPart::Mesh,
     .Help = "closes the surface into a watertight solid on a flat base THICKNESS (above 0, in the formula's units, "
             "before the scales) below its lowest point",
     .Number = InMesh<&TMeshShape::SolidThickness>, .AboveZero = true, .For = ForMesh},
    {.Flag = "--scale", .RecipeKey = "scale", .RecipeIfSet = true, .Kind = TValueKind::Number, .Value = "S",
     .UsageLine = 6, .HelpPart = THelpPart::Mesh,
     .Help = "multiplies x, y and z by S (above 0), so that a print comes out in millimetres",
     .Number = InMesh<&TMeshShape::Scale>, .AboveZero = true, .For = ForMesh},
    {.Flag = "--z-scale", .RecipeKey = "z-scale", .RecipeIfSet = true, .Kind = TValueKind::Number, .Value = "S",
     .UsageLine = 6, .HelpPart = THelpPart::Mesh, .Help = "multiplies z alone by S (above 0) as well",
     .Number = InMesh<&TMeshShape::ZScale>, .AboveZero = true, .For = ForMesh},
};
// clang-format on

inline constexpr std::size_t OptionRowCount = std::size(OptionRows);

// The row's place in the table, for arrays beside it.
inline std::size_t RowIndex(const TOptionRow& Row) { return static_cast<std::size_t>(&Row - OptionRows); }

// The rows as the command line lists them: by usage line, in the table's order within a line.
std::vector<const TOptionRow*> CommandLineOrder();

// The row of a command-line name ("--alfa") or alias, or null.
const TOptionRow* FindOptionRow(std::string_view Flag);

// Copies the row's value from one set of values to another (From is only read; the places hand out references).
void CopyOptionValue(const TOptionRow& Row, TOptionValues& From, TOptionValues& To);

// "--flag" or "--flag VALUE", as the usage and --help show it.
std::string FlagWithValue(const TOptionRow& Row);

// Whether the row belongs to one of Commands.
constexpr bool BelongsTo(const TOptionRow& Row, TCommands Commands) { return (Row.For & Commands) != 0; }

// "a", "a and b", "a, b and c".
std::string ListedWithAnd(const std::vector<const char*>& Names);

// The commands the row belongs to as the command line names them: "--render", "--render and --mesh", ...
std::string CommandsOf(const TOptionRow& Row);

// How a switch is given: on the command line by its name alone, in a recipe by one of these.
inline constexpr const char* SwitchOn = "yes";
inline constexpr const char* SwitchOff = "no";

// Reads Text as the row's value into its place in Values: the one reading of each kind, which the command line,
// the recipes and the windows share. The problem, naming the option as the command line does, otherwise, with
// Values as they were. A Varies row appends one NAME=A:B; an edit's text is taken as it stands.
std::optional<std::string> ReadOptionValue(const TOptionRow& Row, std::string_view Text, TOptionValues& Values);
