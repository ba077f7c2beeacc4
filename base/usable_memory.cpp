#include "base/usable_memory.h"

#include "base/control_groups.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

std::string ReadSmallFile(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "re");
    if (!file) return {};
    char buffer[4096];
    const std::size_t length = std::fread(buffer, 1, sizeof buffer, file);
    std::fclose(file);
    return std::string(buffer, length);
}

// A whole decimal number at the start of the text; empty for "max", nothing or a number that does not fit.
std::optional<int64_t> LeadingNumber(const std::string& text)
{
    const char* start = text.c_str();
    char* stop = nullptr;
    errno = 0;
    const long long value = std::strtoll(start, &stop, 10);
    if (stop == start || errno != 0 || value < 0) return std::nullopt;
    return value;
}

// What is left in one group's folder: its limit less its use, read from the two files named.
std::optional<int64_t> LeftIn(const std::string& folder, const char* limitFile, const char* usageFile)
{
    const std::optional<int64_t> limit = LeadingNumber(ReadSmallFile(folder + "/" + limitFile));
    // cgroup v1 says "no limit" with a number near the largest one.
    if (!limit || *limit >= (int64_t{1} << 62)) return std::nullopt;
    const int64_t used = LeadingNumber(ReadSmallFile(folder + "/" + usageFile)).value_or(0);
    return std::max<int64_t>(*limit - used, 0);
}

// The room under the address-space limit: the limit less what the process has mapped already.
std::optional<int64_t> AddressSpaceLeft()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
    const std::optional<int64_t> pages = LeadingNumber(ReadSmallFile("/proc/self/statm"));
    const int64_t mapped = pages.value_or(0) * sysconf(_SC_PAGESIZE);
    return std::max<int64_t>(static_cast<int64_t>(limit.rlim_cur) - mapped, 0);
}

} // namespace

std::optional<int64_t> MemoryLeftInGroup(const std::string& Root, const std::string& CgroupList)
{
    std::optional<int64_t> tightest;
    for (const TControlGroup& group : ControlGroupsOf(CgroupList)) {
        if (group.Controllers.empty()) {
            tightest = Tighter(tightest, TightestUpwards<int64_t>(Root, group.Path, [](const std::string& folder) {
                                   return LeftIn(folder, "memory.max", "memory.current");
                               }));
        } else if (HasController(group.Controllers, "memory")) {
            tightest = Tighter(
                tightest,
                TightestUpwards<int64_t>(Root + "/" + group.Controllers, group.Path, [](const std::string& folder) {
                    return LeftIn(folder, "memory.limit_in_bytes", "memory.usage_in_bytes");
                }));
        }
    }
    return tightest;
}

std::optional<int64_t> AvailableMemoryOfMeminfo(const std::string& Meminfo)
{
    constexpr std::string_view Key = "MemAvailable:";
    const std::size_t at = Meminfo.find(Key);
    if (at == std::string::npos) return std::nullopt;
    const std::optional<int64_t> kilobytes = LeadingNumber(Meminfo.substr(at + Key.size()));
    if (!kilobytes) return std::nullopt;
    return *kilobytes * 1024;
}

std::optional<int64_t> UsableMemory()
{
    std::optional<int64_t> usable = AvailableMemoryOfMeminfo(ReadSmallFile("/proc/meminfo"));
    usable = Tighter(usable, MemoryLeftInGroup("/sys/fs/cgroup", ReadSmallFile("/proc/self/cgroup")));
    return Tighter(usable, AddressSpaceLeft());
}
