/*
 * Builds the whole matrix in one string, sending x, y and heights alike through Append, whose
 * to_chars writes a decimal point whatever the locale.
 */
#include "app/data/data_text.h"

#include <charconv>

namespace {

void Append(std::string& text, double value)
{
    if (IsMissingHeight(value)) {
        text += "nan";
        return;
    }
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308.
    char number[32];
    text.append(number, std::to_chars(number, number + sizeof number, value).ptr);
}

} // namespace

std::string MatrixText(const TDataGrid& Grid)
{
    std::string text;
    text.reserve((Grid.Columns() + 1) * (Grid.Rows() + 1) * 20);
    for (const double x : Grid.X) {
        text += ',';
        Append(text, x);
    }
    text += '\n';
    for (std::size_t row = 0; row < Grid.Rows(); ++row) {
        Append(text, Grid.Y[row]);
        for (std::size_t column = 0; column < Grid.Columns(); ++column) {
            text += ',';
            Append(text, Grid.At(column, row));
        }
        text += '\n';
    }
    return text;
}
