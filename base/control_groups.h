#pragma once
// The control groups a process is in (a container's limits), as /proc/self/cgroup lists them, and how a limit is
// found: the tightest that the group and every group above it set, for the CPU quota and the memory alike.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TControlGroup {
    std::string Controllers; // of the hierarchy ("memory", "cpu,cpuacct"); empty in cgroup v2's one hierarchy
    std::string Path;        // of the group under the hierarchy's mount; empty for its root
};

// The groups of a /proc/self/cgroup text, a line "hierarchy:controllers:path" each; lines of another shape are
// passed over.
std::vector<TControlGroup> ControlGroupsOf(const std::string& CgroupList);

// Whether Name is among the comma-separated Controllers.
bool HasController(const std::string& Controllers, std::string_view Name);

// The smaller of two limits, where there are two.
template <typename T>
std::optional<T> Tighter(std::optional<T> A, std::optional<T> B)
{
    if (!A) return B;
    if (!B) return A;
    return std::min(*A, *B);
}

// The tightest of LimitIn(folder) for the group at Path under Mount and each group above it up to the mount.
template <typename T, typename TLimitIn>
std::optional<T> TightestUpwards(const std::string& Mount, std::string Path, TLimitIn LimitIn)
{
    std::optional<T> tightest;
    for (;;) {
        tightest = Tighter<T>(tightest, LimitIn(Mount + Path));
        const std::size_t slash = Path.find_last_of('/');
        if (slash == std::string::npos || Path.empty()) return tightest;
        Path.erase(slash);
    }
}
