// How many CPUs a second thread may count on: the quota of the control group, in cgroup v2 and v1 form, read from
// a made-up hierarchy of folders, and the tightest of a group and the groups above it; and whether the CPUs are
// busy with other work, from the scheduler's account of the time a thread waited for one; and how many helpers
// the CPUs lend, less those the process keeps at work.

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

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

TEST(SecondThread, AFreshThreadCountsOnOneWhereSeveralCpusAreUsable)
{
    // Its account is too short to judge by, whatever the kernel has credited of it yet: as a fresh process's first
    // drawing is.
    for (int i = 0; i < 20; ++i) {
        bool mayPay = false, several = false;
        std::thread fresh([&] {
            several = MayRunOnSeveralCpus();
            mayPay = SecondThreadMayPay();
        });
        fresh.join();
        EXPECT_EQ(mayPay, several) << i;
    }
}

TEST(SecondThread, HelpersForTheCpusThatTheProcessLeavesFree)
{
    struct TCase {
        int Wanted, Usable, AtWork, Helpers;
    };
    const TCase cases[] = {
        {100, 15, 0, 14}, // every other CPU
        {5, 15, 0, 5},    // no more than are wanted
        {100, 15, 14, 0}, // frames drawn side by side on every CPU already
        {100, 15, 10, 4}, {100, 15, 20, 0}, {100, 1, 0, 0}, {0, 15, 0, 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(HelpersFor(c.Wanted, c.Usable, c.AtWork), c.Helpers)
            << c.Wanted << " " << c.Usable << " " << c.AtWork;
}

TEST(SecondThread, AHelperCountsAtWorkUntilItsWorkReturns)
{
    const int before = HelpersAtWork();
    std::atomic<bool> started{false}, release{false};
    THelperThread busy([&]() noexcept {
        started = true;
        while (!release) std::this_thread::yield();
    });
    while (!started) std::this_thread::yield();
    EXPECT_EQ(HelpersAtWork(), before + 1);
    release = true;
    busy.Join();
    EXPECT_EQ(HelpersAtWork(), before);
    RunOnThreads(3, []() noexcept {});
    EXPECT_EQ(HelpersAtWork(), before);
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
