#pragma once
// The panel's values as the command line takes them, to compare what the windows save with what velmora writes.

#include <string>
#include <vector>

#include "app/panel/option_table.h"

// Every edit's text as its option (y2 left out: --size makes it as the windows do) and the check box.
inline std::vector<std::string> PanelTextArguments(const TOptionValues& Values)
{
    std::vector<std::string> arguments;
    for (const TOptionRow& row : OptionRows) {
        if (row.Kind != TValueKind::PanelText || row.Field == PanelField::Y2) continue;
        arguments.insert(arguments.end(), {row.Flag, Values.Texts[row.Field]});
    }
    if (Values.Texts.Disp) arguments.emplace_back("--disp");
    return arguments;
}
