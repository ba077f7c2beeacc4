#include "app/cli/command_options.h"

#include <vector>

#include "app/cli/usage_error.h"

namespace {

// The names a slip of the keyboard may have meant: the command's own, aliases after their rows.
std::vector<std::string_view> OptionNames(TCommands commands)
{
    std::vector<std::string_view> names;
    for (const TOptionRow* row : CommandLineOrder()) {
        if (!BelongsTo(*row, commands)) continue;
        names.push_back(row->Flag);
        if (row->Alias) names.push_back(row->Alias);
    }
    return names;
}

} // namespace

std::optional<std::string> ReadGivenOption(int argc, char** argv, int& I, std::string_view Command, TCommands Commands,
                                           TGivenRow& Given)
{
    const TGivenOption option = SplitOption(argv[I]);
    const std::string_view name = option.Name;
    const TOptionRow* row = FindOptionRow(name);
    if (!row) return UnknownOption(name, OptionNames(Commands));
    if (!BelongsTo(*row, Commands)) return NotAnOptionOf(*row, Command);
    const char* value = option.Attached ? option.Attached->data() : nullptr;
    if (!row->Value && value) return std::string(name) + " takes no value, not '" + value + "'";
    if (row->Value && !value) {
        // The value is the next argument whatever it looks like: "--alfa -20" and "--formula -X" are values.
        if (I + 1 >= argc) return std::string(name) + " needs a value";
        value = argv[++I];
    }
    Given = {row, row->Value ? value : SwitchOn};
    return std::nullopt;
}

std::string NotAnOptionOf(const TOptionRow& Row, std::string_view Command)
{
    return std::string(Row.Flag) + " is an option of " + CommandsOf(Row) + ", not of " + std::string(Command);
}
