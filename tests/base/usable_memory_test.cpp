// How much memory is left to take: a control group's limit less its use, in cgroup v2 and v1 form, from a made-up
// hierarchy of folders, the tightest of a group and the groups above it, and the machine's available memory.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "base/usable_memory.h"

namespace {

namespace fs = std::filesystem;

class MemoryGroups : public ::testing::Test {
protected:
    MemoryGroups() : root(fs::temp_directory_path() / ("velmora-memory-" + std::to_string(::getpid()))) {}
    ~MemoryGroups() override { fs::remove_all(root); }

    void Write(const std::string& relative, const std::string& text)
    {
        const fs::path path = root / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    fs::path root;
};

TEST_F(MemoryGroups, Version2TakesTheTightestRoomUpwards)
{
    Write("box/app/memory.max", "max\n");
    Write("box/app/memory.current", "1000\n");
    Write("box/memory.max", "8000\n");
    Write("box/memory.current", "3000\n");
    EXPECT_EQ(MemoryLeftInGroup(root, "0::/box/app\n"), 5000);
    Write("box/app/memory.max", "4000\n");
    EXPECT_EQ(MemoryLeftInGroup(root, "0::/box/app\n"), 3000);
    Write("box/app/memory.current", "9000\n"); // over the limit: nothing left
    EXPECT_EQ(MemoryLeftInGroup(root, "0::/box/app\n"), 0);
    EXPECT_EQ(MemoryLeftInGroup(root, "0::/\n"), std::nullopt);
    EXPECT_EQ(MemoryLeftInGroup(root, "0::/elsewhere\n"), std::nullopt);
}

TEST_F(MemoryGroups, Version1ReadsTheMemoryHierarchyAndItsNoLimitNumber)
{
    Write("memory/box/memory.limit_in_bytes", "9223372036854771712\n"); // no limit
    Write("memory/box/memory.usage_in_bytes", "100\n");
    const std::string list = "5:cpu,cpuacct:/\n4:memory:/box\n0::/\n";
    EXPECT_EQ(MemoryLeftInGroup(root, list), std::nullopt);
    Write("memory/box/memory.limit_in_bytes", "1048576\n");
    EXPECT_EQ(MemoryLeftInGroup(root, list), 1048476);
    EXPECT_EQ(MemoryLeftInGroup(root, "4:cpu:/box\n"), std::nullopt); // not the memory hierarchy
}

TEST(UsableMemory, ReadsMemAvailableAndFindsSome)
{
    EXPECT_EQ(AvailableMemoryOfMeminfo("MemTotal:  100 kB\nMemFree:  50 kB\nMemAvailable:   70 kB\n"), 70 * 1024);
    EXPECT_EQ(AvailableMemoryOfMeminfo("MemTotal:  100 kB\n"), std::nullopt);
    const std::optional<int64_t> usable = UsableMemory();
    ASSERT_TRUE(usable.has_value());
    EXPECT_GT(*usable, 0);
}

} // namespace
