#pragma once
// A recipe's lines, for files that carry it in comment lines: split at "\n", the empty piece after a final "\n"
// left out.

#include <string_view>
#include <vector>

std::vector<std::string_view> RecipeLines(std::string_view Recipe);
