#include "base/helper_thread.h"

#include "base/control_groups.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <vector>

namespace {

static_assert(std::is_same_v<pthread_t, unsigned long>, "the header keeps the thread's id as unsigned long");

// The helper threads of the process at work now: frames drawn side by side, a save in the background, a part of
// an encoding.
std::atomic<int> Working{0};

void* RunHelper(void* argument) noexcept
{
    const std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(argument));
    (*work)();
    Working.fetch_sub(1, std::memory_order_relaxed);
    return nullptr;
}

// The first few hundred bytes of a small file such as a control group's setting; empty when it cannot be read.
std::string ReadSmallFile(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "re");
    if (!file) return {};
    char buffer[512];
    const std::size_t length = std::fread(buffer, 1, sizeof buffer, file);
    std::fclose(file);
    return std::string(buffer, length);
}

// A whole decimal number at the start of the text (after blanks), or empty.
std::optional<long long> LeadingInteger(const std::string& text, std::size_t& end)
{
    const char* start = text.c_str() + end;
    char* stop = nullptr;
    errno = 0;
    const long long value = std::strtoll(start, &stop, 10);
    if (stop == start || errno != 0) return std::nullopt;
    end += static_cast<std::size_t>(stop - start);
    return value;
}

std::optional<double> Ratio(std::optional<long long> quota, std::optional<long long> period)
{
    if (!quota || !period || *quota <= 0 || *period <= 0) return std::nullopt;
    return static_cast<double>(*quota) / static_cast<double>(*period);
}

} // namespace

std::optional<double> CpuQuotaOfCpuMax(const std::string& CpuMax)
{
    std::size_t end = 0;
    const std::optional<long long> quota = LeadingInteger(CpuMax, end);
    if (!quota) return std::nullopt; // "max": no limit
    return Ratio(quota, LeadingInteger(CpuMax, end));
}

std::optional<double> CpuQuotaOfCfs(const std::string& QuotaUs, const std::string& PeriodUs)
{
    std::size_t quotaEnd = 0, periodEnd = 0;
    return Ratio(LeadingInteger(QuotaUs, quotaEnd), LeadingInteger(PeriodUs, periodEnd));
}

std::optional<double> CpuQuotaOfGroup(const std::string& Root, const std::string& CgroupList)
{
    std::optional<double> tightest;
    for (const TControlGroup& group : ControlGroupsOf(CgroupList)) {
        if (group.Controllers.empty()) {
            tightest = Tighter(tightest, TightestUpwards<double>(Root, group.Path, [](const std::string& folder) {
                                   return CpuQuotaOfCpuMax(ReadSmallFile(folder + "/cpu.max"));
                               }));
            continue;
        }
        if (!HasController(group.Controllers, "cpu")) continue;
        const auto cfsQuota = [](const std::string& folder) {
            return CpuQuotaOfCfs(ReadSmallFile(folder + "/cpu.cfs_quota_us"),
                                 ReadSmallFile(folder + "/cpu.cfs_period_us"));
        };
        // The hierarchy is mounted under its controllers' names, "cpu,cpuacct" mostly, with "cpu" beside it.
        tightest = Tighter(tightest, TightestUpwards<double>(Root + "/" + group.Controllers, group.Path, cfsQuota));
        if (group.Controllers != "cpu")
            tightest = Tighter(tightest, TightestUpwards<double>(Root + "/cpu", group.Path, cfsQuota));
    }
    return tightest;
}

int UsableCpus()
{
    cpu_set_t allowed;
    int cpus = pthread_getaffinity_np(pthread_self(), sizeof allowed, &allowed) == 0
                   ? CPU_COUNT(&allowed)
                   : static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    // A quota of 1.5 CPUs lets two threads run for three quarters of each period and then stops both: a second
    // thread pays only from two whole CPUs on.
    if (const std::optional<double> quota = CpuQuotaOfGroup("/sys/fs/cgroup", ReadSmallFile("/proc/self/cgroup")))
        cpus = std::min(cpus, static_cast<int>(std::floor(*quota)));
    return std::max(cpus, 1);
}

bool MayRunOnSeveralCpus() { return UsableCpus() > 1; }

std::optional<TCpuAccount> CpuAccountOf(const std::string& Schedstat)
{
    std::size_t end = 0;
    const std::optional<long long> running = LeadingInteger(Schedstat, end);
    const std::optional<long long> waiting = LeadingInteger(Schedstat, end);
    if (!running || !waiting || *running < 0 || *waiting < 0) return std::nullopt;
    return TCpuAccount{static_cast<unsigned long long>(*running), static_cast<unsigned long long>(*waiting)};
}

bool WaitedForCpus(TCpuAccount Before, TCpuAccount Now)
{
    if (Now.Running < Before.Running || Now.Waiting < Before.Waiting) return false;
    const unsigned long long running = Now.Running - Before.Running, waiting = Now.Waiting - Before.Waiting;
    return waiting >= (running + waiting) / 5 && waiting > 0;
}

int HelpersFor(int Wanted, int UsableCpus, int HelpersAtWork)
{
    return std::max(0, std::min(Wanted, UsableCpus - 1 - HelpersAtWork));
}

namespace {

// The calling thread's last judgement, and its account when it made it.
struct TJudgement {
    TCpuAccount At;
    std::optional<bool> Waited;
};
thread_local TJudgement judgement;

} // namespace

bool SecondThreadMayPay()
{
    // Each thread judges from its own account since it last judged, or since it started, over at least 20 ms of
    // wanting a CPU; with less since then, the last judgement stands. Before its first 20 ms there is nothing to
    // judge by: the kernel may not have credited the running time yet while the first wait is there (a fresh
    // process "ran 0 ms, waited 0.01 ms"), so a second thread may pay until the account says otherwise.
    constexpr unsigned long long Window = 20'000'000;
    if (!MayRunOnSeveralCpus()) return false;
    const std::optional<TCpuAccount> now = CpuAccountOf(ReadSmallFile("/proc/thread-self/schedstat"));
    if (!now) return true; // the system keeps no account
    if (now->Running + now->Waiting >= judgement.At.Running + judgement.At.Waiting + Window) {
        judgement.Waited = WaitedForCpus(judgement.At, *now);
        judgement.At = *now;
    }
    return !judgement.Waited || !*judgement.Waited;
}

void JudgeCpusAfresh()
{
    if (const std::optional<TCpuAccount> now = CpuAccountOf(ReadSmallFile("/proc/thread-self/schedstat"))) {
        judgement.At = *now;
        judgement.Waited.reset();
    }
}

int HelpersThatMayPay(int Wanted)
{
    if (Wanted <= 0 || !SecondThreadMayPay()) return 0;
    return HelpersFor(Wanted, UsableCpus(), HelpersAtWork());
}

int HelpersAtWork() { return Working.load(std::memory_order_relaxed); }

void RunOnThreads(int Helpers, const std::function<void()>& Work)
{
    std::vector<std::unique_ptr<THelperThread>> helpers;
    helpers.reserve(static_cast<std::size_t>(std::max(0, Helpers)));
    for (int i = 0; i < Helpers; ++i) helpers.push_back(std::make_unique<THelperThread>(Work));
    Work();
    for (const std::unique_ptr<THelperThread>& helper : helpers) helper->Join();
    if (Helpers > 0) JudgeCpusAfresh();
}

THelperThread::THelperThread(std::function<void()> Work)
{
    auto work = std::make_unique<std::function<void()>>(std::move(Work));
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    pthread_t id;
    Working.fetch_add(1, std::memory_order_relaxed);
    started_ = pthread_create(&id, nullptr, RunHelper, work.get()) == 0;
    if (!started_) Working.fetch_sub(1, std::memory_order_relaxed);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (!started_) return;
    work.release(); // the thread owns it now
    id_ = id;
}

THelperThread::~THelperThread() { Join(); }

void THelperThread::Join()
{
    if (!started_) return;
    pthread_join(static_cast<pthread_t>(id_), nullptr);
    started_ = false;
}
