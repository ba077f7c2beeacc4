/*
 * Combines the CPU affinity mask with control group quotas and returns the smaller count. The
 * process's cgroup text yields folder paths, LowestLimit walks each path up to its root, and a
 * version-specific reader turns the files of every folder into a CPU count. An empty optional
 * means no limit throughout, so unreadable files and unlimited quotas simply drop out of the
 * minimum.
 */
#include "app/motion/usable_cpus.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::optional<int64_t> WholeNumber(std::string_view text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "max", an empty text or trailing letters give empty.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Quota / Period CPUs, a part counting as a whole one.
std::optional<int32_t> CpusOf(std::optional<int64_t> quota, std::optional<int64_t> period)
{
    // A v1 quota of -1 means unlimited and leaves here as empty; the check on the period also
    // prevents a division by zero.
    if (!quota || !period || *quota <= 0 || *period <= 0) return std::nullopt;
    // Rounds up: 150000 over 100000 gives 249999 / 100000, which is 2.
    const int64_t cpus = (*quota + *period - 1) / *period;
    return static_cast<int32_t>(std::min<int64_t>(cpus, INT32_MAX));
}

// A file that cannot be opened gives an empty text, which the parsers above read as no limit.
std::string FileText(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::optional<int32_t> Fewer(std::optional<int32_t> a, std::optional<int32_t> b)
{
    if (!a) return b;
    if (!b) return a;
    return std::min(*a, *b);
}

// The lowest limit of the folder Path under Root and of the folders above it up to Root.
template <class TLimit>
std::optional<int32_t> LowestLimit(const std::string& root, std::string_view path, TLimit limit)
{
    // For "/a/b" the folders tried are root/a/b/, root/a/ and root/, since a parent group's quota
    // binds its children too.
    std::optional<int32_t> lowest;
    std::string folder(path);
    while (true) {
        while (!folder.empty() && folder.back() == '/') folder.pop_back();
        lowest = Fewer(lowest, limit(root + folder + "/"));
        if (folder.empty()) return lowest;
        folder.resize(folder.rfind('/') == std::string::npos ? 0 : folder.rfind('/'));
    }
}

int32_t AffinityCpus()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    // When the mask cannot be read, one CPU is assumed.
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return std::max(1, CPU_COUNT(&set));
}

} // namespace

std::optional<int32_t> CpusOfCpuMax(std::string_view CpuMax)
{
    const std::size_t space = CpuMax.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    return CpusOf(WholeNumber(CpuMax.substr(0, space)), WholeNumber(CpuMax.substr(space + 1)));
}

std::optional<int32_t> CpusOfCfsQuota(std::string_view Quota, std::string_view Period)
{
    return CpusOf(WholeNumber(Quota), WholeNumber(Period));
}

TCgroupFolders CgroupFoldersOf(std::string_view ProcSelfCgroup)
{
    TCgroupFolders folders;
    while (!ProcSelfCgroup.empty()) {
        // The minimum turns a missing final newline into the end of the text.
        const std::size_t end = std::min(ProcSelfCgroup.find('\n'), ProcSelfCgroup.size());
        const std::string_view line = ProcSelfCgroup.substr(0, end);
        ProcSelfCgroup.remove_prefix(std::min(end + 1, ProcSelfCgroup.size()));
        // "ID:CONTROLLERS:PATH"
        const std::size_t first = line.find(':');
        // Only the first two colons split the line, so a path may contain colons itself.
        const std::size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos) continue;
        const std::string_view id = line.substr(0, first);
        const std::string_view controllers = line.substr(first + 1, second - first - 1);
        const std::string_view path = line.substr(second + 1);
        if (id == "0" && controllers.empty()) {
            folders.V2Path = path;
            continue;
        }
        for (std::string_view rest = controllers; !rest.empty();) {
            const std::size_t comma = std::min(rest.find(','), rest.size());
            // Compares whole list entries, so cpuset or cpuacct alone does not count as cpu.
            if (rest.substr(0, comma) == "cpu") {
                folders.V1Controllers = controllers;
                folders.V1Path = path;
            }
            rest.remove_prefix(std::min(comma + 1, rest.size()));
        }
    }
    return folders;
}

int32_t UsableCpus()
{
    const int32_t affinity = AffinityCpus();
    // Must stay alive while folders is used, because its members are views into this string.
    const std::string cgroup = FileText("/proc/self/cgroup");
    const TCgroupFolders folders = CgroupFoldersOf(cgroup);
    std::optional<int32_t> quota;
    if (folders.V2Path)
        quota = Fewer(quota, LowestLimit("/sys/fs/cgroup", *folders.V2Path, [](const std::string& folder) {
                          return CpusOfCpuMax(FileText(folder + "cpu.max"));
                      }));
    if (folders.V1Path) {
        const auto v1 = [](const std::string& folder) {
            return CpusOfCfsQuota(FileText(folder + "cpu.cfs_quota_us"), FileText(folder + "cpu.cfs_period_us"));
        };
        // The v1 hierarchy may be mounted under the full controller list or under plain cpu; both
        // are tried, and a folder that does not exist adds no limit.
        quota = Fewer(quota, LowestLimit("/sys/fs/cgroup/" + std::string(*folders.V1Controllers), *folders.V1Path, v1));
        quota = Fewer(quota, LowestLimit("/sys/fs/cgroup/cpu", *folders.V1Path, v1));
    }
    return std::max(1, quota ? std::min(affinity, *quota) : affinity);
}
