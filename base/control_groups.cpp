/*
 * Splits the text of a control group list into controllers and paths, and looks up a name among
 * the controllers; it works on strings alone.
 */
#include "base/control_groups.h"

#include <sstream>

std::vector<TControlGroup> ControlGroupsOf(const std::string& CgroupList)
{
    std::vector<TControlGroup> groups;
    std::istringstream lines(CgroupList);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t first = line.find(':');
        // Only the first two colons divide the line, so "5:cpu,cpuacct:/a:b" keeps "/a:b" as its
        // path.
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos) continue;
        TControlGroup group{line.substr(first + 1, second - first - 1), line.substr(second + 1)};
        // An empty root lets TightestUpwards look at the mount itself once and stop.
        if (group.Path == "/") group.Path.clear();
        groups.push_back(std::move(group));
    }
    return groups;
}

bool HasController(const std::string& Controllers, std::string_view Name)
{
    std::istringstream names(Controllers);
    std::string name;
    while (std::getline(names, name, ','))
        if (name == Name) return true;
    return false;
}
