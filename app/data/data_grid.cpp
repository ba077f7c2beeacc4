/*
 * Turns a problem into its one-line message, dropping a column that comes without a line, and
 * numbers the axes of grids that bring no coordinates.
 */
#include "app/data/data_grid.h"

std::string DataProblemText(std::string_view Name, const TDataProblem& Problem)
{
    std::string text(Name);
    if (Problem.Line > 0) text += ':' + std::to_string(Problem.Line);
    if (Problem.Line > 0 && Problem.Column > 0) text += ':' + std::to_string(Problem.Column);
    return text + ": " + Problem.Text;
}

std::vector<double> CountingValues(std::size_t Count)
{
    std::vector<double> values(Count);
    for (std::size_t i = 0; i < Count; ++i) values[i] = static_cast<double>(i);
    return values;
}
