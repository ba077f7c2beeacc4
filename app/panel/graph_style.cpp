/*
 * Writes the graph style's list as command-line text, or applies it through the option table,
 * where each text is read like a user's own.
 */
#include "app/panel/graph_style.h"

#include <stdexcept>
#include <string_view>

std::string GraphStyleText()
{
    std::string text;
    for (const TImpliedOption& implied : GraphStyleOptions) {
        if (!text.empty()) text += ' ';
        text += implied.Flag;
        if (std::string_view(implied.Text) != SwitchOn) text.append(" ").append(implied.Text);
    }
    return text;
}

// A Given that is not empty needs a place for each index RowIndex returns.
void ApplyGraphStyle(TOptionValues& Values, std::span<bool> Given)
{
    for (const TImpliedOption& implied : GraphStyleOptions) {
        const TOptionRow* row = FindOptionRow(implied.Flag);
        // The list itself is wrong here, not the user's input, hence an exception.
        if (!row) throw std::logic_error(std::string("the graph style names no option ") + implied.Flag);
        const std::size_t index = RowIndex(*row);
        if (!Given.empty() && Given[index]) continue;
        if (auto problem = ReadOptionValue(*row, implied.Text, Values)) throw std::logic_error(*problem);
        if (!Given.empty()) Given[index] = true;
    }
}
