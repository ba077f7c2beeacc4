#include "app/cli/option_help.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "app/image_io/picture_file.h"
#include "app/panel/option_table.h"

namespace {

// The help's lines are filled up to this width.
constexpr std::size_t HelpWidth = 104;

// Words, a word being any text that stays on one line, filled into lines of at most HelpWidth: the first line
// starting with Lead, the others with Indent.
std::string Filled(const std::string& lead, const std::vector<std::string>& words, const std::string& indent)
{
    std::string text;
    std::string line = lead;
    bool empty = true;
    for (const std::string& word : words) {
        if (!empty && line.size() + 1 + word.size() > HelpWidth) {
            text += line + "\n";
            line = indent;
            empty = true;
        }
        if (!empty) line += " ";
        line += word;
        empty = false;
    }
    return text + line + "\n";
}

// The words of a text, split at its spaces.
std::vector<std::string> Words(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t space = std::min(text.find(' ', start), text.size());
        if (space > start) words.emplace_back(text.substr(start, space - start));
        start = space + 1;
    }
    return words;
}

std::string Paragraph(const std::string& text) { return Filled("", Words(text), ""); }

std::string Bracketed(const TOptionRow& row) { return "[" + FlagWithValue(row) + "]"; }

// The options that --help tells in one part, "--flag VALUE what it does", joined by "; ".
std::string Told(THelpPart part)
{
    std::string text;
    for (const TOptionRow* row : CommandLineOrder()) {
        if (row->HelpPart != part) continue;
        if (!text.empty()) text += "; ";
        text += FlagWithValue(*row) + " " + row->Help;
    }
    return text;
}

std::string EditOptions()
{
    std::string text;
    for (const TOptionRow* row : CommandLineOrder())
        if (row->HelpPart == THelpPart::Edits) text += std::string(text.empty() ? "" : " ") + row->Flag;
    return text;
}

// "unless --keep-partial is given: then the picture is written as it stands"
std::string OutOptions()
{
    std::string text;
    for (const TOptionRow* row : CommandLineOrder())
        if (row->HelpPart == THelpPart::Out)
            text += std::string(text.empty() ? "" : ";") + " unless " + FlagWithValue(*row) + " is given: then " +
                    row->Help;
    return text;
}

// "a .png file (8-bit RGB), a .ppm file (binary PPM)"
std::string FormatsTold()
{
    std::string text;
    for (const TPictureFileFormat& format : PictureFileFormats())
        text += std::string(text.empty() ? "" : ", ") + "a " + format.Suffix + " file (" + format.What + ")";
    return text;
}

// The synopsis of --render in the help: the first two edits' options stand for all of them.
std::string RenderSynopsis()
{
    const std::string lead = "       velmora --render OUT ";
    std::vector<std::string> words;
    int edits = 0;
    for (const TOptionRow* row : CommandLineOrder()) {
        if (row->HelpPart == THelpPart::Edits && ++edits > 2) {
            if (edits == 3) words.push_back("...");
            continue;
        }
        words.push_back(Bracketed(*row));
    }
    return Filled(lead, words, std::string(lead.size(), ' '));
}

// The options' usage lines behind Lead, the first line's start.
std::string UsageLines(const std::string& lead)
{
    std::string text = lead;
    int line = 0;
    for (const TOptionRow* row : CommandLineOrder()) {
        if (row->UsageLine != line) {
            text += "\n" + std::string(lead.size() - std::string_view("OUT").size(), ' ');
            line = row->UsageLine;
        } else {
            text += " ";
        }
        text += Bracketed(*row);
    }
    return text;
}

std::string MakeRenderUsage()
{
    return UsageLines("usage: velmora --render OUT") + "\n       OUT is a " + PictureSuffixes("or") +
           " file, or - for a PNG on standard output\n";
}

std::string MakeMeshUsage()
{
    return UsageLines("usage: velmora --mesh OUT") +
           "\n       OUT is a .stl (binary STL), .obj (text) or .ply (binary PLY) file; --fit is not taken\n";
}

std::string MakeHelpText()
{
    return "Velmora draws the graph of z = f(x, y) as a shaded, roughened surface in perspective.\n"
           "\n"
           "usage: velmora                       the control panel and the view window (needs a display)\n"
           "       velmora --eval FORMULA [--x NUMBER] [--y NUMBER]\n"
           "                                     prints the value of FORMULA at X, Y\n" +
           RenderSynopsis() +
           "                                     draws what Start would draw and writes the 500 x 500 picture\n"
           "       velmora --mesh OUT [the options of --render but --fit]\n"
           "                                     writes the surface Start would draw as a mesh\n"
           "       velmora --help                this text\n"
           "       velmora --version             the program's version\n"
           "\n" +
           Paragraph("The options of --render take the texts of the panel's edits: " + EditOptions() + "; " +
                     Told(THelpPart::Start) + ".") +
           Paragraph("Drawing options, all off unless given: " + Told(THelpPart::Drawing) + ".") +
           Paragraph("Every PNG carries its recipe (the texts, options and generator value it was drawn from) in "
                     "text chunks; " +
                     Told(THelpPart::Recipe) + ".") +
           Paragraph("OUT is " + FormatsTold() +
                     ", or - for a PNG on standard output. It is checked before the drawing starts and replaced "
                     "only once the whole picture is written. A drawing that ends with a message, a fault or rows "
                     "that never end writes nothing and leaves OUT as it was," +
                     OutOptions() +
                     ". Ctrl+C ends a drawing and writes nothing; a drawing that takes longer than a second shows "
                     "its progress when standard error is a terminal.") +
           Paragraph("--mesh writes the corners the drawing evaluates, holes and all, as the triangles it fills, "
                     "facing up: OUT is a .stl file (binary STL), a .obj file (text, 17 significant digits) or a .ply "
                     "file (binary PLY, double coordinates); OBJ and PLY carry the recipe in their comments, which "
                     "--recipe reads. OUT is written as safely as a picture, with the same messages and exit "
                     "statuses, and the counts and size go to standard output. " +
                     Told(THelpPart::Mesh) + "; a picture keeps these in its recipe.") +
           "Exit status of the headless modes: 0 done, 1 a message of the formula engine or the panel, or OUT\n"
           "cannot be written, 2 a floating-point fault, 3 rows that never end (--render), 64 wrong usage,\n"
           "130 ended by Ctrl+C.\n";
}

} // namespace

const std::string& RenderUsage()
{
    static const std::string usage = MakeRenderUsage();
    return usage;
}

const std::string& MeshUsage()
{
    static const std::string usage = MakeMeshUsage();
    return usage;
}

const std::string& HelpText()
{
    static const std::string help = MakeHelpText();
    return help;
}
