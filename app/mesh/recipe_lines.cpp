/*
 * Cuts a text into views of its lines without copying, so the text must outlive them.
 */
#include "app/mesh/recipe_lines.h"

std::vector<std::string_view> RecipeLines(std::string_view Recipe)
{
    std::vector<std::string_view> lines;
    while (!Recipe.empty()) {
        const std::size_t end = Recipe.find('\n');
        lines.push_back(Recipe.substr(0, end));
        if (end == std::string_view::npos) break;
        Recipe.remove_prefix(end + 1);
    }
    return lines;
}
