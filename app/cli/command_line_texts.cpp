/*
 * Supplies the words about the command line that the help, the manual page and the completion
 * share. OptionGroups sorts the rows of the option table into titled groups, OptionMeaning gives
 * the text of a single row, and ClosingParagraphs puts the formula paragraphs among the general
 * ones. Commands and EvalOptions are fixed lists for names that are not rows of the table. Nothing
 * here depends on an order of calls; the two fixed lists are built once and handed out by
 * reference, the rest is built anew at each call.
 */
#include "app/cli/command_line_texts.h"

#include <algorithm>
#include <utility>

#include "app/image_io/picture_file.h"
#include "app/panel/graph_style.h"

namespace {

// What each edit of the panel holds, with the panel's label where a reader of the windows looks for it.
const char* EditMeaning(PanelField field)
{
    // There is no default, so a compiler that warns about unhandled enumerators names a field left
    // out; at run time such a field gets the general text after the switch.
    switch (field) {
    case PanelField::Rov: return "the formula z = f(X, Y), in the formula language below (panel: f(x,y)=)";
    case PanelField::Alfa: return "the horizontal angle of the eye, in degrees (panel: Horizont. angle)";
    case PanelField::Beta: return "the angle of the eye above the x-y plane, in degrees (panel: Vertical angle)";
    case PanelField::D: return "the eye's distance from the origin (panel: Center Dist.)";
    case PanelField::X1: return "the picture window's left edge on the picture plane (panel: Scale x from)";
    case PanelField::X2: return "the picture window's right edge (panel: Scale x to)";
    case PanelField::Y1: return "the picture window's lower edge (panel: Scale y from)";
    case PanelField::Y2:
        return "the picture window's upper edge (panel: Scale y to); when --x1, --x2, --y1 or --bound-x1 is given "
               "without it, it is set to keep the picture's shape, as leaving those edits does";
    case PanelField::BoundX1: return "the least x the surface is drawn over (panel: Function Limits x from)";
    case PanelField::BoundX2: return "the greatest x the surface is drawn over (panel: Function Limits x to)";
    case PanelField::BoundY1: return "the least y the surface is drawn over (panel: Function Limits y from)";
    case PanelField::BoundY2: return "the greatest y the surface is drawn over (panel: Function Limits y to)";
    case PanelField::SegmX: return "the grid's cells along x (panel: No. of Segments x)";
    case PanelField::SegmY: return "the grid's cells along y (panel: No. of Segments y)";
    case PanelField::Rough:
        return "the roughness in percent, 0 to 100; more is cut to 100, as the panel does (panel: Roughness)";
    case PanelField::AlfaLight: return "the horizontal angle of the light, in degrees (panel: Light Horizont. angle)";
    case PanelField::BetaLight: return "the vertical angle of the light, in degrees (panel: Light Vertical angle)";
    }
    return "the text of an edit of the panel";
}

// The heading and the explanation of a group.
struct TGroupTitle {
    // Besides being shown, the heading is what OptionGroups recognises a group by: two titles with
    // the same heading in one part of the help become one group, with the explanation of whichever
    // came first.
    const char* Heading;
    const char* Explanation;
};

// The usage line of a row picks its section, so an edit moves to another section by its UsageLine
// in the table. A line without a case here still gets a heading, and its rows are not lost.
TGroupTitle EditTitle(int usageLine)
{
    switch (usageLine) {
    case 0: return {"The formula and the view", ""};
    case 1:
        return {"The picture window",
                "The part of the picture plane that the 500 x 500 picture shows, in the plane's units: it moves and "
                "zooms the picture. It is not the x and y range; that is the function limits."};
    case 2: return {"The function limits", "The x and y range the surface is drawn over."};
    case 3: return {"The grid, the roughness and the light", ""};
    default: return {"More texts of the panel's edits", ""};
    }
}

// THelpPart::Edits has no case because OptionGroups sends those rows to EditTitle.
TGroupTitle PartTitle(THelpPart part)
{
    switch (part) {
    case THelpPart::Start: return {"Start", "What pressing Start does."};
    case THelpPart::Drawing: return {"Drawing options", "Each is off unless given."};
    case THelpPart::Recipe:
        return {"Recipes", "Every PNG carries the texts, options and generator value it was drawn from."};
    // The explanation ends in "unless:" because the options listed under it finish the sentence;
    // the rows of this part have to read on from there.
    case THelpPart::Out:
        return {"What becomes of OUT", "A drawing that ends with a message, a fault or rows that never end writes "
                                       "nothing and leaves OUT as it was, unless:"};
    case THelpPart::Animation:
        return {"Animations",
                "With --frames, each frame file is written as a still is and carries its recipe with its frame, "
                "which --recipe draws again alone; a WebP carries the animation's recipe. A frame that ends with a "
                "message, a fault or rows that never end ends the command with its exit status (\"velmora: frame "
                "17: ...\") and nothing is written, unless --keep-partial is given: then the frames before it are."};
    case THelpPart::Mesh: return {"The mesh", "What --mesh makes of the surface, kept in its recipe."};
    default: return {"More options", ""};
    }
}

// The part of the help for the commands of a row, by its place among the parts.
struct TCommandsTitle {
    // Decides the order of the parts and, together with a heading, which group a row joins. Rows
    // that share a Place must therefore share Title and Explanation, as only those of the first
    // row are kept.
    int Place;
    std::string Title;
    std::string Explanation;
};

// "--jobs, --fps, --quality and --lossless": the options of --assemble.
std::string AssembleOptions()
{
    std::vector<const char*> flags;
    // Taken from the table, so a row newly opened to --assemble appears in the sentence without a
    // change here.
    for (const TOptionRow* row : CommandLineOrder())
        if (BelongsTo(*row, ForAssemble)) flags.push_back(row->Flag);
    return ListedWithAnd(flags);
}

TCommandsTitle CommandsTitle(const TOptionRow& row)
{
    // Only the drawing commands choose the part. The tests run from wide to narrow and the first
    // match wins: a row for stills and animations but not meshes goes to part 1, a row for
    // animations and --assemble goes to part 2, whose explanation names --assemble, and a row with
    // no drawing command falls through to part 4.
    const TCommands drawings = row.For & ForDrawings;
    if (drawings == ForDrawings) return {0, "Options of --render and --mesh", ""};
    if (drawings & ForStill) return {1, "Options of --render", ""};
    if (drawings & ForAnimation)
        return {2, "Options of --render with --frames",
                "An animation's; --assemble takes " + AssembleOptions() + " as well."};
    if (drawings & ForMesh) return {3, "Options of --mesh", "--render takes none of them."};
    return {4, "Options of --assemble", ""};
}

// "(0 to 4294967295) starts the random generator at N instead of 0 (also --generator N)"
std::string WithAlias(std::string meaning, const TOptionRow& row)
{
    // The alias repeats the value's name if the option takes one, so a switch reads "(also -x)"
    // and an option with a value "(also -x N)". Without an alias the meaning comes back unchanged.
    if (row.Alias)
        meaning += std::string(" (also ") + row.Alias + (row.Value ? std::string(" ") + row.Value : "") + ")";
    return meaning;
}

} // namespace

const std::vector<TCommandName>& Commands()
{
    // Built at the first call and kept to the end of the program, so callers may hold the
    // reference and the pointers in it. Each entry is short name, long name, value and meaning,
    // with null for a missing short name or value; readers meet the commands in this order.
    static const std::vector<TCommandName> commands = {
        {"-o", "--render", "OUT",
         "draws what Start would draw and writes the picture (500 x 500 unless --size) to OUT"},
        {nullptr, "--assemble", "OUT.webp FRAME...",
         "joins the frame files of one animation (written with --frames), frame 0 first, into the WebP a single run "
         "writes; it takes --fps, --quality, --lossless and --jobs"},
        {nullptr, "--mesh", "OUT", "writes the surface that Start would draw to OUT as a mesh (STL, OBJ or PLY)"},
        {nullptr, "--eval", "FORMULA",
         "prints the value of FORMULA at X = --x, Y = --y and T = --t (each 0 unless given)"},
        {"-h", "--help", nullptr, "prints the help: the commands and every option"},
        {"-V", "--version", nullptr, "prints the version and the licence"},
    };
    return commands;
}

const std::vector<TCommandName>& EvalOptions()
{
    // Kept in the same form as the commands, since these names are not in the option table and
    // OptionGroups does not list them.
    static const std::vector<TCommandName> options = {
        {nullptr, "--x", "NUMBER", "X for --eval, read as the panel reads a number"},
        {nullptr, "--y", "NUMBER", "Y for --eval"},
        {nullptr, "--t", "NUMBER", "T for --eval"},
        {nullptr, "--syntax", "NAME", "relaxed reads FORMULA in the relaxed syntax, panel (the default) in the panel's language"},
    };
    return options;
}

std::vector<TOptionGroup> OptionGroups()
{
    // Each group travels with the Place of its part, which is needed for sorting and dropped at
    // the end.
    std::vector<std::pair<int, TOptionGroup>> groups;
    // Finds the group of a part and heading, or adds it. The reference points into the vector and
    // the next emplace_back may invalidate it, so it must be used at once, as the loop below does.
    auto groupOf = [&groups](const TCommandsTitle& commands, const TGroupTitle& title) -> TOptionGroup& {
        // Both have to match, because the same heading, such as "Drawing options", may stand in
        // several parts. Heading is a std::string, so the characters are compared and not the
        // addresses.
        for (auto& [place, group] : groups)
            if (place == commands.Place && group.Heading == title.Heading) return group;
        return groups
            .emplace_back(commands.Place,
                          TOptionGroup{commands.Title, commands.Explanation, title.Heading, title.Explanation, {}})
            .second;
    };
    for (const TOptionRow* row : CommandLineOrder()) {
        const bool edit = row->HelpPart == THelpPart::Edits;
        groupOf(CommandsTitle(*row), edit ? EditTitle(row->UsageLine) : PartTitle(row->HelpPart)).Rows.push_back(row);
    }
    // Must be stable: inside a part the groups stay in the order in which their first rows came
    // up. Groups found with places 0, 2, 0, 1 end as the first, the third, the fourth and the
    // second.
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TOptionGroup> ordered;
    for (auto& [place, group] : groups) ordered.push_back(std::move(group));
    return ordered;
}

std::string OptionMeaning(const TOptionRow& Row)
{
    // Also keeps a null Help from the lines below, which build strings from it. A row without help
    // that is no panel text has an empty meaning, with its alias if it has one.
    if (Row.HelpPart == THelpPart::Edits || !Row.Help)
        return WithAlias(Row.Kind == TValueKind::PanelText ? EditMeaning(Row.Field) : "", Row);
    // The graph style's options are listed where the style keeps them.
    if (std::string_view(Row.Flag) == "--graph") return WithAlias(std::string(Row.Help) + " " + GraphStyleText(), Row);
    return WithAlias(Row.Help, Row);
}

std::vector<std::string> FormulaParagraphs()
{
    // The commas between the literals part the paragraphs: a lost comma joins two of them without
    // an error, and a literal without its closing space runs two words together. The panel's
    // language takes the first paragraph and the relaxed syntax the other three.
    return {
        "The formula language: numbers with . or , as the decimal point and no exponent; X and Y, the grid's "
        "point; T, 0 unless --t gives it; K, N, R, S and Z, always 0; PI; + - * / ^ and parentheses (^ first, "
        "from the left); the functions ABS SIN COS TAN ARCTAN ARCSIN ARCCOS EXP LN SQR SQRT FA, each with its "
        "argument in parentheses: SQR is the square and SQRT the square root, FA the factorial. Letters in either "
        "case, no spaces. A message of the formula engine keeps its Czech text, followed by its meaning and the "
        "column of the formula where it arises.",
        "The relaxed syntax (--syntax relaxed, or Relaxed formula syntax in the view window's menu) reads a formula "
        "as other tools write it: spaces and tabs between tokens; names in either case; numbers such as 2, .5, "
        "1.5e-3 and 2E4, with . as the only decimal mark, since , separates arguments; ^ or ** first, grouping "
        "from the right (2^3^2 is 512) and taking a signed exponent (x^-2); then a sign (-2^2 is -4); then * and "
        "/; then + and -. The variables are x, y and t (--t, or the animated value), the constants pi and e.",
        "Its functions are those of the panel's language under their own names and ln and log (both natural), "
        "log10 log2 exp sqrt cbrt abs sign floor ceil round (a half to the even neighbour) trunc sin cos tan asin "
        "acos atan sinh cosh tanh asinh acosh atanh, each of one argument, and atan2(y, x), hypot(a, b), pow(a, b) "
        "(a^b), mod(a, b) (with the sign of b), min(a, b, ...) and max(a, b, ...). Definitions stand before the "
        "formula, each ending with ;, as in r = sqrt(x^2 + y^2); sin(r)/r: each is computed once per corner and "
        "may use those before it.",
        "Its messages are English and name their column (2x says to write 2*x; an unknown name is named); on the "
        "command line the formula follows with a caret under that column, and the windows put the formula's "
        "cursor there. A function outside its domain gives the panel's message (log(0) as LN(0) does) or, for a "
        "function the panel has not, an English one. The formula and its definitions fill the same program of "
        "255 steps as the panel's language; a longer one is refused.",
    };
}

std::vector<std::string> ClosingParagraphs()
{
    std::string formats;
    // The list follows the formats the program knows: each entry reads "a", the suffix, "file" and
    // what it is in parentheses, and the separator is left out only while the text is still empty.
    for (const TPictureFileFormat& format : PictureFileFormats())
        formats += std::string(formats.empty() ? "" : ", ") + "a " + format.Suffix + " file (" + format.What + ")";
    // The cell limits, the digits and the exit statuses are plain words here, not taken from the
    // code that applies them, so a change there has to be repeated in these texts.
    std::vector<std::string> paragraphs = {
        "Options take their value as the next argument or after an equals sign (--alfa=-20); a value may start "
        "with a minus (--alfa -20). Options not given keep the panel's initial texts.",
        "OUT is " + formats +
            ", or - for a PNG on standard output. It is checked before the drawing starts and replaced only once "
            "the whole picture is written. Ctrl+C ends a drawing and writes nothing; a drawing that takes longer "
            "than a second shows its progress when standard error is a terminal.",
        "A .pdf or .svg OUT is a vector figure at the picture's size: each cell a polygon in its colour, far "
        "cells first, without roughness, the axes and texts as lines and real text (DejaVu Sans, embedded in "
        "the PDF), the recipe inside for --recipe. Above 1750000 cells (600000 in an SVG) the surface goes in as "
        "an image at twice "
        "the size while the texts stay vector.",
                "--mesh writes the corners the drawing evaluates, holes and all, as the triangles it fills, facing up; "
        "the options that only shape the picture (--size, --aa, --palette, --z-range, --ambient, --axes) change "
        "nothing in it but its recipe. OUT is a .stl file (binary STL), a .obj "
        "file (text, 17 significant digits) or a .ply file (binary PLY, double coordinates); OBJ and PLY carry "
        "the recipe in their comments, which --recipe reads. OUT is written as safely as a picture, with the same "
        "messages and exit statuses, and the counts and size go to standard output.",
        "Exit status: 0 done, 1 a message of the formula engine or the panel, or OUT cannot be written, 2 a "
        "floating-point fault, 3 rows that never end (--render), 64 wrong usage (an option of another command among "
        "it), 130 ended by Ctrl+C.",
    };
    const std::vector<std::string> formulas = FormulaParagraphs();
    // The formula languages go in after the first paragraph, on how options take values, and
    // before the one on OUT: five paragraphs and four inserted make nine, with the exit status
    // last.
    paragraphs.insert(paragraphs.begin() + 1, formulas.begin(), formulas.end());
    return paragraphs;
}
