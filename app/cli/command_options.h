#pragma once
// The options of the option table as a command takes them from its arguments: only the rows that belong to it,
// each with its value as the next argument or after an equals sign.

#include <optional>
#include <string>
#include <string_view>

#include "app/panel/option_table.h"

// An option found in the arguments, with the text of its value (SwitchOn for a switch).
struct TGivenRow {
    const TOptionRow* Row = nullptr;
    const char* Value = nullptr;
};

// Reads the option at argv[I], an argument that starts with a dash, for the command named Command, whose rows
// are those of Commands; I is moved onto a value given as the next argument. The problem, as a usage error says
// it, otherwise: an unknown name, an option of other commands, a value missing or one a switch does not take.
std::optional<std::string> ReadGivenOption(int argc, char** argv, int& I, std::string_view Command, TCommands Commands,
                                           TGivenRow& Given);

// "--size is an option of --render, not of --mesh"
std::string NotAnOptionOf(const TOptionRow& Row, std::string_view Command);
