// How many CPUs a second thread may count on: the quota of the control group, in cgroup v2 and v1 form, read from
// a made-up hierarchy of folders, and the tightest of a group and the groups above it; and whether the CPUs are
// busy with other work, from the scheduler's account of the time a thread waited for one or from the threads the
// system runs now; and how many helpers that lends.

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "base/helper_thread.h"
#include "tests/one_cpu_probe.h"

namespace {

namespace fs = std::filesystem;

TEST(CpuQuota, ReadsTheSettingTexts)
{
    struct TCase {
        const char* CpuMax;
        std::optional<double> Cpus;
    };
    const TCase cases[] = {
        {"max 100000\n", std::nullopt}, {"150000 100000\n", 1.5}, {"50000 100000\n", 0.5},
        {"200000 50000\n", 4.0},        {"", std::nullopt},        {"100000\n", std::nullopt},
        {"0 100000\n", std::nullopt},   {"-1 100000\n", std::nullopt},
    };
    for (const TCase& c : cases) EXPECT_EQ(CpuQuotaOfCpuMax(c.CpuMax), c.Cpus) << c.CpuMax;

    EXPECT_EQ(CpuQuotaOfCfs("-1\n", "100000\n"), std::nullopt);
    EXPECT_EQ(CpuQuotaOfCfs("150000\n", "100000\n"), 1.5);
    EXPECT_EQ(CpuQuotaOfCfs("100000\n", "0\n"), std::nullopt);
    EXPECT_EQ(CpuQuotaOfCfs("", ""), std::nullopt);
}

class GroupFolders : public ::testing::Test {
protected:
    GroupFolders() : root(fs::temp_directory_path() / ("velmora-cgroup-" + std::to_string(::getpid()))) {}
    ~GroupFolders() override { fs::remove_all(root); }

    void Write(const std::string& relative, const std::string& text)
    {
        const fs::path path = root / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    fs::path root;
};

TEST_F(GroupFolders, Version2TakesTheTightestGroupUpwards)
{
    Write("box/app/cpu.max", "max 100000\n");
    Write("box/cpu.max", "150000 100000\n");
    EXPECT_EQ(CpuQuotaOfGroup(root, "0::/box/app\n"), 1.5);
    Write("box/app/cpu.max", "100000 100000\n");
    EXPECT_EQ(CpuQuotaOfGroup(root, "0::/box/app\n"), 1.0);
    EXPECT_EQ(CpuQuotaOfGroup(root, "0::/\n"), std::nullopt); // the root group has no quota
}

TEST_F(GroupFolders, Version1ReadsTheCpuHierarchy)
{
    Write("cpu,cpuacct/box/cpu.cfs_quota_us", "250000\n");
    Write("cpu,cpuacct/box/cpu.cfs_period_us", "100000\n");
    Write("memory/box/cpu.cfs_quota_us", "50000\n"); // not the cpu controller's
    Write("memory/box/cpu.cfs_period_us", "100000\n");
    const std::string list = "9:memory:/box\n4:cpu,cpuacct:/box\n1:name=systemd:/box\n";
    EXPECT_EQ(CpuQuotaOfGroup(root, list), 2.5);
    Write("cpu,cpuacct/cpu.cfs_quota_us", "-1\n");
    Write("cpu,cpuacct/cpu.cfs_period_us", "100000\n");
    EXPECT_EQ(CpuQuotaOfGroup(root, "4:cpu,cpuacct:/\n"), std::nullopt);
}

TEST_F(GroupFolders, NothingReadableIsNoQuota)
{
    EXPECT_EQ(CpuQuotaOfGroup(root, "0::/nowhere\n"), std::nullopt);
    EXPECT_EQ(CpuQuotaOfGroup(root, "not a list"), std::nullopt);
    EXPECT_EQ(CpuQuotaOfGroup(root, ""), std::nullopt);
}

TEST(CpuAccount, ReadsTheSchedulersAccount)
{
    const std::optional<TCpuAccount> account = CpuAccountOf("1420627 12182779 2\n");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->Running, 1420627u);
    EXPECT_EQ(account->Waiting, 12182779u);
    EXPECT_FALSE(CpuAccountOf(""));
    EXPECT_FALSE(CpuAccountOf("12 x"));
    EXPECT_FALSE(CpuAccountOf("-5 7 1"));
}

TEST(CpuAccount, AFifthOfTheTimeWaitingIsBusy)
{
    struct TCase {
        TCpuAccount Before, Now;
        bool Waited;
    };
    const TCase cases[] = {
        {{0, 0}, {1'000'000, 0}, false},                  // never waited
        {{0, 0}, {800'000, 200'000}, true},               // a fifth
        {{0, 0}, {810'000, 190'000}, false},              // less
        {{1'000'000, 5'000'000}, {9'000'000, 5'100'000}, false}, // waited long ago, hardly since
        {{1'000'000, 100'000}, {2'000'000, 9'000'000}, true},
        {{0, 0}, {0, 0}, false},
        {{5, 5}, {4, 5}, false}, // an account that went back: nothing to judge by
    };
    for (const TCase& c : cases)
        EXPECT_EQ(WaitedForCpus(c.Before, c.Now), c.Waited) << c.Now.Running << " " << c.Now.Waiting;
}

TEST(SecondThread, TheThreadsTheSystemRunsNowReadFromItsLoadFigures)
{
    EXPECT_EQ(RunnableOfLoadavg("0.50 0.61 0.70 3/812 12345\n"), 3);
    EXPECT_EQ(RunnableOfLoadavg("7.27 4.01 2.25 10/335 14544"), 10);
    for (const char* text :
         {"", "0.5 0.6 0.7", "0.5 0.6 0.7 3", "0.5 0.6 0.7 x/9 1", "0.5 0.6 0.7 0/9 1", "0.5 0.6 0.7 -2/9 1"})
        EXPECT_EQ(RunnableOfLoadavg(text), std::nullopt) << text;
}

TEST(SecondThread, HelpersAsManyAsFindACpuYetOneWhenOneMayPay)
{
    struct TCase {
        int Wanted, Usable, Machine;
        std::optional<int> Runnable;
        int Helpers;
    };
    const TCase cases[] = {
        {100, 15, 15, 1, 14},            // an idle machine: every other CPU
        {100, 15, 15, std::nullopt, 14}, // no count: what the CPUs and the quota allow
        {5, 15, 15, 1, 5},               // no more than are wanted
        {100, 15, 15, 10, 5},            // ten threads running, the calling one among them
        {100, 15, 15, 40, 1},            // a busy machine still lends the one a judgement found
        {100, 4, 15, 2, 3},              // the quota or the CPUs the thread may run on bound them
        {100, 1, 15, 1, 0},
        {0, 15, 15, 1, 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(HelpersFor(c.Wanted, c.Usable, c.Machine, c.Runnable), c.Helpers)
            << c.Wanted << " " << c.Usable << " " << c.Machine << " " << c.Runnable.value_or(-1);
}

TEST(SecondThread, EveryThreadRunsTheWorkAndAllHaveReturned)
{
    std::atomic<int> runs{0};
    for (const int helpers : {0, 1, 7}) {
        runs = 0;
        RunOnThreads(helpers, [&runs]() noexcept { ++runs; });
        EXPECT_EQ(runs.load(), helpers + 1);
    }
}

TEST(UsableCpus, AtLeastOneAndNoMoreThanTheThreadMayRunOn)
{
    cpu_set_t allowed;
    ASSERT_EQ(pthread_getaffinity_np(pthread_self(), sizeof allowed, &allowed), 0);
    EXPECT_GE(UsableCpus(), 1);
    EXPECT_LE(UsableCpus(), CPU_COUNT(&allowed));
    EXPECT_EQ(MayRunOnSeveralCpus(), UsableCpus() > 1);
    const TOnOneCpu onOneCpu;
    EXPECT_EQ(UsableCpus(), 1);
    EXPECT_FALSE(MayRunOnSeveralCpus());
    EXPECT_FALSE(SecondThreadMayPay());
    EXPECT_EQ(HelpersThatMayPay(8), 0);
}

} // namespace
