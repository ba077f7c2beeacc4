/*
 * Turns a mistyped command line into a message and an exit status, and cuts long options into name
 * and value. UnknownOption asks ClosestName for a suggestion, which scores the candidates with
 * EditDistance and gives an empty view when none is near; the question is then left out.
 * ClosestName and SplitOption return views into their callers' text, which must outlive the
 * results.
 */
#include "app/cli/usage_error.h"

#include <algorithm>
#include <vector>

#include "app/cli/exit_status.h"
#include "base/shown_text.h"

namespace {

// Edits that turn one text into the other: a letter inserted, deleted or replaced, or two neighbours swapped.
std::size_t EditDistance(std::string_view a, std::string_view b)
{
    const std::size_t columns = b.size() + 1;
    std::vector<std::size_t> d((a.size() + 1) * columns);
    auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return d[i * columns + j]; };
    for (std::size_t i = 0; i <= a.size(); ++i) at(i, 0) = i;
    for (std::size_t j = 0; j <= b.size(); ++j) at(0, j) = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t replace = at(i - 1, j - 1) + (a[i - 1] == b[j - 1] ? 0 : 1);
            at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, replace});
            // A swap of neighbours counts as one edit instead of two replacements: 'fro' against
            // 'for' costs 1.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
        }
    return at(a.size(), b.size());
}

} // namespace

std::string_view ClosestName(std::string_view Given, const std::vector<std::string_view>& Names)
{
    // One slip in a short name, up to a third of the letters in a long one, never more than three.
    const std::size_t nearEnough = std::clamp<std::size_t>(Given.size() / 3, 1, 3);
    std::string_view closest;
    // One past the limit, so the strict comparison below accepts only distances within it: seven
    // letters allow 2, best starts at 3, and a name 3 edits away is refused.
    std::size_t best = nearEnough + 1;
    for (const std::string_view name : Names) {
        const std::size_t distance = EditDistance(Given, name);
        if (distance < best) {
            best = distance;
            closest = name;
        }
    }
    return closest;
}

std::string UnknownOption(std::string_view Given, const std::vector<std::string_view>& Names)
{
    std::string text = "unknown option '" + std::string(Given) + "'";
    const std::string_view closest = ClosestName(Given, Names);
    if (!closest.empty()) text += " (did you mean '" + std::string(closest) + "'?)";
    return text;
}

TGivenOption SplitOption(std::string_view Argument)
{
    const std::size_t equals = Argument.find('=');
    // '--=x' has no name before the sign and stays whole. '--name=' does split, with an empty
    // value attached, which differs from none attached.
    if (Argument.substr(0, 2) != "--" || equals == std::string_view::npos || equals == 2) return {Argument, {}};
    return {Argument.substr(0, equals), Argument.substr(equals + 1)};
}

int ReportUsageError(std::FILE* Err, const std::string& Problem)
{
    std::fprintf(Err, "velmora: %s\n", ShownText(Problem).c_str());
    std::fputs(TryHelp, Err);
    return ExitUsage;
}
