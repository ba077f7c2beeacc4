#pragma once
// How much memory the program may still take: what the machine has available, less where the control group (a
// container's limit) or the address-space limit of the process (ulimit -v) allows less. Work that holds many large
// buffers at once (frames of an animation in flight) plans by it rather than by the CPUs alone.

#include <cstdint>
#include <optional>
#include <string>

// The bytes left under the memory limits of the control group whose /proc/self/cgroup text is CgroupList, looked
// up under Root (normally /sys/fs/cgroup) in the group and each group above it: cgroup v2's memory.max less
// memory.current, cgroup v1's memory.limit_in_bytes less memory.usage_in_bytes. Empty when none is set.
std::optional<int64_t> MemoryLeftInGroup(const std::string& Root, const std::string& CgroupList);

// MemAvailable of a /proc/meminfo text, in bytes; empty when it has none.
std::optional<int64_t> AvailableMemoryOfMeminfo(const std::string& Meminfo);

// The bytes this process may still take: the tightest of the machine's available memory, its control group's and
// its address-space limit's room. Empty when none can be read.
std::optional<int64_t> UsableMemory();
