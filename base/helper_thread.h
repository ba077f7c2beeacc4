#pragma once
// A second thread for the drawing and the encoding, and whether one can help at all. The thread starts wherever
// the system places it: a thread steered to another CPU waits there when that CPU is busy, while the one it was
// steered away from may be free. It takes no signals: they go to the threads that watch for them.

#include <functional>
#include <memory>
#include <optional>
#include <string>

// How many CPUs the calling thread can keep busy at once: the CPUs it may run on, fewer when the CPU quota of
// its control group (a container's limit) allows fewer, in whole CPUs. At least 1.
int UsableCpus();

// Whether a second thread may run beside the calling one. With one usable CPU, the two would only take turns.
bool MayRunOnSeveralCpus();

// Whether a second thread beside the calling one would find a CPU free now: several are usable, and the calling
// thread has lately got a CPU nearly whenever it wanted one. When other programs keep the CPUs busy, the system
// shares them out by program (or session), so a second thread would mostly take turns with the first, and the
// handing over between them costs on top. A thread that has wanted a CPU for too short a time to judge by (the
// first drawing of a fresh process) has no sign of waiting, and a second thread may pay.
bool SecondThreadMayPay();

// Forgets what the calling thread's account said so far: after the process's own threads kept every CPU busy,
// the waits they caused say nothing of what other programs leave free.
void JudgeCpusAfresh();

// How many helper threads beside the calling one may each find a CPU, at most Wanted: none when a second thread
// would not pay, otherwise the usable CPUs less the calling thread's and those of the helpers (THelperThread) of
// the process at work now, so that frames drawn side by side do not each start as many again.
int HelpersThatMayPay(int Wanted);

// The same from the figures: the usable CPUs and the helpers at work.
int HelpersFor(int Wanted, int UsableCpus, int HelpersAtWork);

// The helper threads (THelperThread) of the process whose work has not yet returned.
int HelpersAtWork();

// The scheduler's account of a thread, as /proc/thread-self/schedstat gives it: nanoseconds on a CPU, and
// nanoseconds runnable but waiting for one.
struct TCpuAccount {
    unsigned long long Running = 0, Waiting = 0;
};
std::optional<TCpuAccount> CpuAccountOf(const std::string& Schedstat);

// Whether a thread whose account went from Before to Now waited for a CPU a fifth or more of the time it wanted
// one.
bool WaitedForCpus(TCpuAccount Before, TCpuAccount Now);

// The CPU quota in a control group file, as a number of CPUs: cgroup v2's cpu.max ("max 100000" or "150000
// 100000"), or cgroup v1's cpu.cfs_quota_us with cpu.cfs_period_us. Empty when the text sets no limit.
std::optional<double> CpuQuotaOfCpuMax(const std::string& CpuMax);
std::optional<double> CpuQuotaOfCfs(const std::string& QuotaUs, const std::string& PeriodUs);

// The tightest CPU quota of the control group whose /proc/self/cgroup text is CgroupList, looked up under Root
// (normally /sys/fs/cgroup) in the group and each group above it. Empty when none is set or none can be read.
std::optional<double> CpuQuotaOfGroup(const std::string& Root, const std::string& CgroupList);

// Runs Work on the calling thread and at once on Helpers more threads, and returns when every one has returned;
// the calling thread then judges the CPUs afresh.
// Work shares its job out itself (taking the next part left, say), so a helper the system cannot start only
// leaves more for the others. Work must not throw.
void RunOnThreads(int Helpers, const std::function<void()>& Work);

class THelperThread {
public:
    // Starts Work, which must not throw. Started() is false when the system has no thread to give.
    explicit THelperThread(std::function<void()> Work);
    THelperThread(const THelperThread&) = delete;
    THelperThread& operator=(const THelperThread&) = delete;
    // Joins.
    ~THelperThread();

    bool Started() const { return started_; }
    // Waits for Work to return; does nothing when it was not started or was joined.
    void Join();

private:
    unsigned long id_ = 0;
    bool started_ = false;
};
