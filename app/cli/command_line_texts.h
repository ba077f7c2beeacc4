#pragma once
// What --help, the manual page and the shell's completion say about the command line, from the option table:
// the commands, the options in their groups with a one-line meaning each, and the paragraphs around them. Each
// reader lays them out its own way; a new row of the table shows up in all three.

#include <string>
#include <vector>

#include "app/panel/option_table.h"

// A command, or an option of --eval, that is not a row of the table.
struct TCommandName {
    const char* Short; // "-o", or null
    const char* Long;  // "--render"
    const char* Value; // "OUT", or null
    const char* Meaning;
};

// --render, --assemble, --eval, --help and --version.
const std::vector<TCommandName>& Commands();

// --x, --y, --t and --syntax, the options of --eval.
const std::vector<TCommandName>& EvalOptions();

// Options under one heading, in the command line's order, within the part of the help of the commands they
// belong to.
struct TOptionGroup {
    std::string Commands;            // "Options of --render and --mesh": the part's title
    std::string CommandsExplanation; // what the part's options have in common, or empty
    std::string Heading;             // "The function limits"
    std::string Explanation; // a sentence that tells what they are, or empty
    std::vector<const TOptionRow*> Rows;
};

// Every row of the table in exactly one group, the groups by the commands their rows belong to (those of every
// drawing, of --render, of its animations, of --mesh); within those, the edits by their usage line (the formula
// and the view, the picture window, the function limits, the grid and the light), the other options by the part
// of --help they belong to.
std::vector<TOptionGroup> OptionGroups();

// What the option does, without its name: the row's help, or what the panel's edit holds; its alias is named.
std::string OptionMeaning(const TOptionRow& Row);

// Paragraphs for after the options, each a text without line breaks: the formula languages, OUT, the exit status.
std::vector<std::string> ClosingParagraphs();

// The paragraphs of ClosingParagraphs that tell the formula languages: the panel's, then the relaxed syntax.
std::vector<std::string> FormulaParagraphs();

// "MIT", as the licence line of --version and the manual page name it.
inline constexpr const char* LicenceLine = "License: MIT <https://opensource.org/licenses/MIT>.";
