// The CPUs to keep busy: the quotas of cgroup v2 and v1 read from their texts, the folders of the process's groups,
// and the count itself within the CPUs the process may run on.

#include <gtest/gtest.h>

#include <sched.h>

#include "app/motion/usable_cpus.h"

namespace {

TEST(UsableCpus, CgroupV2QuotaInWholeCpus)
{
    // The text is a quota and a period, and their ratio is rounded up: 150000 / 100000 is 1.5 and
    // gives 2, and even a quota of 1 gives one CPU. "max", a missing or unreadable number, a
    // negative quota and a period of 0 all mean no limit.
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {"max 100000\n", std::nullopt}, {"100000 100000\n", 1}, {"150000 100000\n", 2}, {"200000 100000", 2},
        {"50000 100000\n", 1},          {"1 100000\n", 1},      {"800000 100000\n", 8}, {"", std::nullopt},
        {"100000\n", std::nullopt},     {"-1 100000", std::nullopt}, {"100000 0", std::nullopt},
        {"a b", std::nullopt},
    };
    for (const auto& [text, cpus] : cases) EXPECT_EQ(CpusOfCpuMax(text), cpus) << text;
}

TEST(UsableCpus, CgroupV1QuotaInWholeCpus)
{
    // In v1 the two numbers come as separate texts, and a quota of -1 means no limit.
    EXPECT_EQ(CpusOfCfsQuota("-1\n", "100000\n"), std::nullopt);
    EXPECT_EQ(CpusOfCfsQuota("50000\n", "100000\n"), 1);
    EXPECT_EQ(CpusOfCfsQuota("300000\n", "100000\n"), 3);
    // The smallest excess over three whole CPUs already gives a fourth.
    EXPECT_EQ(CpusOfCfsQuota("300001\n", "100000\n"), 4);
    EXPECT_EQ(CpusOfCfsQuota("", ""), std::nullopt);
}

TEST(UsableCpus, TheGroupsOfTheProcess)
{
    const TCgroupFolders v2 = CgroupFoldersOf("0::/user.slice/job-7.scope\n");
    EXPECT_EQ(v2.V2Path, "/user.slice/job-7.scope");
    EXPECT_FALSE(v2.V1Path);

    // Each line is a number, a list of controllers and a path. "cpuset" also begins with "cpu", so
    // names have to be compared whole, and the empty list marks the v2 group.
    const TCgroupFolders v1 = CgroupFoldersOf("12:memory:/a\n3:cpu,cpuacct:/docker/abc\n2:cpuset:/\n0::/\n");
    EXPECT_EQ(v1.V1Controllers, "cpu,cpuacct");
    EXPECT_EQ(v1.V1Path, "/docker/abc");
    EXPECT_EQ(v1.V2Path, "/");

    // The cpuacct line comes first, so taking any name that starts with "cpu" would give /x.
    const TCgroupFolders cpuacctAlone = CgroupFoldersOf("2:cpuacct:/x\n1:cpu:/y");
    EXPECT_EQ(cpuacctAlone.V1Controllers, "cpu");
    EXPECT_EQ(cpuacctAlone.V1Path, "/y");
    EXPECT_FALSE(cpuacctAlone.V2Path);

    const TCgroupFolders none = CgroupFoldersOf("garbage\n");
    EXPECT_FALSE(none.V1Path || none.V2Path);
}

TEST(UsableCpus, AtLeastOneAndNoMoreThanTheProcessMayRunOn)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    const int32_t cpus = UsableCpus();
    EXPECT_GE(cpus, 1);
    // Only an upper bound can be checked, as a quota on the machine may lower the count further.
    EXPECT_LE(cpus, CPU_COUNT(&set));
}

} // namespace
