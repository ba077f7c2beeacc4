/*
 * Builds the manual page as one string: a fixed troff head, then the commands, the options by
 * group, the formula paragraphs and the closing ones. Small helpers wrap each text in its macro. A
 * text from the tables passes through TroffText exactly once, since a second pass would make the
 * added backslashes visible.
 */
#include "app/cli/manual_page.h"

#include <algorithm>

#include "app/cli/command_line_texts.h"
#include "app/panel/version.h"

namespace {

// Escapes the text before the font changes go around it, so callers pass plain text and the font
// escapes stay intact.
std::string Bold(const std::string& text) { return "\\fB" + TroffText(text) + "\\fR"; }
std::string Italic(const std::string& text) { return "\\fI" + TroffText(text) + "\\fR"; }

// ".TP" with the names in bold and the value in italics, then the meaning.
std::string Entry(const char* shortName, const std::string& longName, const char* value, const std::string& meaning)
{
    // The names must stay on one line, because .TP takes just the next line as its tag. For -h and
    // --help it becomes \fB\-h\fR, \fB\-\-help\fR.
    std::string tag = shortName ? Bold(shortName) + ", " + Bold(longName) : Bold(longName);
    if (value) tag += " " + Italic(value);
    return ".TP\n" + tag + "\n" + TroffText(meaning) + "\n";
}

std::string Paragraph(const std::string& text) { return ".PP\n" + TroffText(text) + "\n"; }

} // namespace

std::string TroffText(const std::string& Text)
{
    std::string troff;
    // Each character is appended before its place is tested. A dot that is alone in the result or
    // follows a newline gets the zero-width \& in front, so .5 becomes \&.5. The start of the text
    // counts as the start of a line, which does no harm in mid-line because \& prints nothing.
    for (const char c : Text) {
        if (c == '\\') troff += "\\e";
        else if (c == '-') troff += "\\-";
        else if (c == '\n') troff += "\n";
        else troff += c;
        // A request is a line that starts with a dot or an apostrophe.
        if ((c == '.' || c == '\'') && (troff.size() == 1 || troff[troff.size() - 2] == '\n'))
            troff.insert(troff.size() - 1, "\\&");
    }
    return troff;
}

std::string ManualPage()
{
    // Every piece added to the page ends with a newline, because a macro is recognised only at the
    // start of a line.
    std::string page =
        ".\\\" The manual page of velmora, written from its option table when it is built.\n"
        ".TH VELMORA 1 \"\" \"velmora " +
        std::string(VelmoraVersion) +
        "\" \"User Commands\"\n"
        ".SH NAME\n"
        "velmora \\- draw the graph of z = f(x, y) as a shaded, roughened surface in perspective\n"
        ".SH SYNOPSIS\n"
        ".B velmora\n"
        ".br\n"
        ".B velmora \\-\\-render\n"
        ".I OUT\n"
        "[\\fIOPTION\\fR]...\n"
        ".br\n"
        ".B velmora \\-\\-assemble\n"
        ".I OUT.webp FRAME...\\&\n"
        "[\\fIOPTION\\fR]...\n"
        ".br\n"
        ".B velmora \\-\\-mesh\n"
        ".I OUT\n"
        "[\\fIOPTION\\fR]...\n"
        ".br\n"
        ".B velmora \\-\\-eval\n"
        ".I FORMULA\n"
        "[\\fB\\-\\-x\\fR \\fINUMBER\\fR] [\\fB\\-\\-y\\fR \\fINUMBER\\fR] [\\fB\\-\\-t\\fR \\fINUMBER\\fR] "
        "[\\fB\\-\\-syntax\\fR \\fINAME\\fR]\n"
        ".br\n"
        ".B velmora \\-\\-help\n"
        "|\n"
        ".B \\-\\-version\n"
        ".SH DESCRIPTION\n" +
        TroffText("Velmora draws the graph of z = f(x, y) as a shaded, roughened surface in perspective. "
                  "Without arguments it opens the control panel and the view window, which need a "
                  "display; the commands below need none.") +
        "\n.SH COMMANDS\n";
    for (const TCommandName& command : Commands())
        page += Entry(command.Short, command.Long, command.Value, command.Meaning);
    page += ".SS \"Options of \\-\\-eval\"\n";
    for (const TCommandName& option : EvalOptions())
        page += Entry(option.Short, option.Long, option.Value, option.Meaning);
    page += ".SH OPTIONS\n";
    // The title of the last subsection written. Neighbouring groups with the same commands share
    // one heading, so groups that belong together must follow each other or the heading is
    // repeated.
    std::string commands;
    for (const TOptionGroup& group : OptionGroups()) {
        if (group.Commands != commands) {
            commands = group.Commands;
            page += ".SS \"" + TroffText(group.Commands) + "\"\n";
            if (!group.CommandsExplanation.empty()) page += TroffText(group.CommandsExplanation) + "\n";
        }
        page += ".PP\n" + Bold(group.Heading + ".") + (group.Explanation.empty() ? "" : " ") +
                TroffText(group.Explanation) + "\n";
        for (const TOptionRow* row : group.Rows) page += Entry(nullptr, row->Flag, row->Value, OptionMeaning(*row));
    }
    // Kept for the loop below, which leaves out closing paragraphs already printed here; only an
    // identical text is recognised.
    const std::vector<std::string> formulas = FormulaParagraphs();
    page += ".SH FORMULAS\n";
    for (const std::string& paragraph : formulas) page += Paragraph(paragraph);
    page += ".SH DETAILS\n";
    for (const std::string& paragraph : ClosingParagraphs())
        if (std::find(formulas.begin(), formulas.end(), paragraph) == formulas.end()) page += Paragraph(paragraph);
    page += ".SH LICENSE\n" + TroffText(LicenceLine) + "\n";
    return page;
}
