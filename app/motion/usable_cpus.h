#pragma once
// How many CPUs this process may keep busy: the CPUs it may run on, fewer when its control group grants less CPU
// time (a container's or a job's quota), a part of a CPU counting as one.

#include <cstdint>
#include <optional>
#include <string_view>

// At least 1: the CPUs of the affinity mask, at most as many as the quota of the process's control group and of
// every group above it allows, in cgroup v2 (cpu.max) and v1 (cpu.cfs_quota_us and cpu.cfs_period_us).
int32_t UsableCpus();

// The CPUs a v2 "cpu.max" text grants ("150000 100000": 2); empty for "max" and for a text that is not one.
std::optional<int32_t> CpusOfCpuMax(std::string_view CpuMax);

// The CPUs a v1 quota and period grant ("50000", "100000": 1); empty for the quota "-1" and for texts that are not
// numbers.
std::optional<int32_t> CpusOfCfsQuota(std::string_view Quota, std::string_view Period);

// The folders that may hold the process's CPU limits, read from a "/proc/self/cgroup" text: for v2 the folder
// under /sys/fs/cgroup, for v1 the one under the cpu controller's mount. The groups above a folder limit it too.
struct TCgroupFolders {
    std::optional<std::string_view> V2Path; // the path after "0::"
    std::optional<std::string_view> V1Controllers, V1Path; // "cpu,cpuacct" and the path of the line naming cpu
};
TCgroupFolders CgroupFoldersOf(std::string_view ProcSelfCgroup);
