/*
 * Turns the tables of commands and options into the texts printed for usage, help and version. An
 * entry is a name column and a meaning, and the meaning is split into words and filled into lines
 * that share one indent. That indent is measured over the same name strings before the first entry
 * is written, so the meanings line up across the sections. The public functions build their string
 * on the first call and hand out a reference to it afterwards.
 */
#include "app/cli/option_help.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "app/cli/command_line_texts.h"
#include "app/image_io/picture_file.h"
#include "app/panel/option_table.h"
#include "app/panel/version.h"

namespace {

// The help fits a terminal of 80 columns.
constexpr std::size_t HelpWidth = 80;
// Where the meanings of the options start, unless the names are all shorter; a longer name has its meaning on
// the next line.
constexpr std::size_t MostMeaningColumn = 30;

// Words, a word being any text that stays on one line, filled into lines of at most HelpWidth: the first line
// starting with Lead, the others with Indent.
std::string Filled(const std::string& lead, const std::vector<std::string>& words, const std::string& indent)
{
    std::string text;
    std::string line = lead;
    bool empty = true;
    for (const std::string& word : words) {
        // The 1 stands for the space still to be added: a line of 74 takes a word of 5 to reach
        // exactly 80, while a word of 6 moves down. A line without a word yet is not broken, so a
        // word too long for the width runs over instead of leaving a blank line above it.
        if (!empty && line.size() + 1 + word.size() > HelpWidth) {
            text += line + "\n";
            line = indent;
            empty = true;
        }
        // The lead and the indent bring their own spacing, so the first word of a line gets no
        // space before it.
        if (!empty && !line.empty() && line.back() != ' ') line += " ";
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
        // Without a further space the rest of the text is the last word, and start then passes the
        // end and stops the loop. A second space in a row makes space equal to start, which adds
        // no word.
        const std::size_t space = std::min(text.find(' ', start), text.size());
        if (space > start) words.emplace_back(text.substr(start, space - start));
        start = space + 1;
    }
    return words;
}

std::string Paragraph(const std::string& text) { return Filled("", Words(text), ""); }

// "Heading: Explanation", or "Heading:" alone.
std::string Titled(const std::string& heading, const std::string& explanation)
{
    return heading + ":" + (explanation.empty() ? "" : " " + explanation);
}

std::string Bracketed(const TOptionRow& row) { return "[" + FlagWithValue(row) + "]"; }

// "  -o, --render OUT" or "      --alfa TEXT"
std::string NameColumn(const char* shortName, const std::string& longName)
{
    return std::string("  ") + (shortName ? std::string(shortName) + ", " : "    ") + longName;
}

// One option: its names, and its meaning filled beside them from Column on.
std::string OptionEntry(const std::string& names, const std::string& meaning, std::size_t column)
{
    const std::string indent(column, ' ');
    // At least two spaces have to part names and meaning: at column 30, names of 28 characters
    // still share the line, and names of 29 get a line to themselves.
    if (names.size() + 2 > column) return names + "\n" + Filled(indent, Words(meaning), indent);
    return Filled(names + std::string(column - names.size(), ' '), Words(meaning), indent);
}

std::string CommandNames(const TCommandName& name)
{
    return NameColumn(name.Short, std::string(name.Long) + (name.Value ? std::string(" ") + name.Value : ""));
}

// The column for the meanings: two spaces after the longest name that is not too long.
std::size_t MeaningColumn()
{
    // Has to measure the very strings MakeHelpText passes to OptionEntry, or the columns drift
    // apart. Longer names are skipped, so longest stays at most 28.
    std::size_t longest = 0;
    auto take = [&longest](const std::string& names) {
        if (names.size() + 2 <= MostMeaningColumn) longest = std::max(longest, names.size());
    };
    for (const TCommandName& name : Commands()) take(CommandNames(name));
    for (const TCommandName& name : EvalOptions()) take(CommandNames(name));
    for (const TOptionRow& row : OptionRows) take(NameColumn(nullptr, FlagWithValue(row)));
    return longest + 2;
}

std::string MakeRenderUsage()
{
    std::string text = "usage: velmora --render OUT";
    int line = 0;
    for (const TOptionRow* row : CommandLineOrder()) {
        if (!BelongsTo(*row, ForRender)) continue;
        // The breaks follow UsageLine, not the width. A changed number starts a new line, so rows
        // sharing a number have to be neighbours in CommandLineOrder; leading rows numbered 0
        // would stay beside OUT.
        if (row->UsageLine != line) {
            text += "\n                ";
            line = row->UsageLine;
        } else {
            text += " ";
        }
        text += Bracketed(*row);
    }
    // The %d and %0Nd are plain text for the reader, so this string must be printed as an
    // argument, not as a printf format.
    return text + "\n       OUT is a " + PictureSuffixes("or") +
           " file, a .pdf or .svg vector figure, or - for a PNG on standard output; with --frames, a name with %d or "
           "%0Nd or a .webp file\n";
}

std::string MakeHelpText()
{
    const std::size_t column = MeaningColumn();
    std::string text = "Usage: velmora                    opens the control panel and the view window\n"
                       "  or:  velmora --render OUT [OPTION]...\n"
                       "  or:  velmora --assemble OUT.webp FRAME... [OPTION]...\n"
                       "  or:  velmora --mesh OUT [OPTION]...\n"
                       "  or:  velmora --eval FORMULA [--x NUMBER] [--y NUMBER] [--t NUMBER]\n"
                       "                       [--syntax NAME]\n"
                       "  or:  velmora --help | --version\n" +
                       Paragraph("Velmora draws the graph of z = f(x, y) as a shaded, roughened surface in "
                                 "perspective. The windows need a display; the commands below need none.") +
                       "\nCommands:\n";
    for (const TCommandName& name : Commands()) text += OptionEntry(CommandNames(name), name.Meaning, column);
    text += "\nOptions of --eval:\n";
    for (const TCommandName& name : EvalOptions()) text += OptionEntry(CommandNames(name), name.Meaning, column);
    // Holds the Commands of the group before, so that neighbouring groups for the same commands
    // share one heading paragraph. A group returning to earlier commands would print theirs again.
    std::string commands;
    for (const TOptionGroup& group : OptionGroups()) {
        if (group.Commands != commands) {
            commands = group.Commands;
            text += "\n" + Paragraph(Titled(group.Commands, group.CommandsExplanation));
        }
        text += "\n" + Filled("  ", Words(Titled(group.Heading, group.Explanation)), "  ");
        for (const TOptionRow* row : group.Rows)
            text += OptionEntry(NameColumn(nullptr, FlagWithValue(*row)), OptionMeaning(*row), column);
    }
    for (const std::string& paragraph : ClosingParagraphs()) text += "\n" + Paragraph(paragraph);
    return text;
}

} // namespace

const std::string& RenderUsage()
{
    // Built once, on the first call; the reference stays valid until the program's statics are
    // destroyed.
    static const std::string usage = MakeRenderUsage();
    return usage;
}

const std::string& HelpText()
{
    static const std::string help = MakeHelpText();
    return help;
}

const std::string& VersionText()
{
    static const std::string version = std::string("velmora ") + VelmoraVersion + "\n" + LicenceLine + "\n";
    return version;
}
