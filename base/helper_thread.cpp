#include "base/helper_thread.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>

#include <type_traits>

namespace {

static_assert(std::is_same_v<pthread_t, unsigned long>, "the header keeps the thread's id as unsigned long");

struct TStart {
    std::function<void()> Work;
    cpu_set_t Allowed;
    bool Steered = false;
};

void* RunHelper(void* argument) noexcept
{
    const std::unique_ptr<TStart> start(static_cast<TStart*>(argument));
    // Placed; from now on the scheduler may move it wherever the caller could run.
    if (start->Steered) pthread_setaffinity_np(pthread_self(), sizeof start->Allowed, &start->Allowed);
    start->Work();
    return nullptr;
}

} // namespace

bool MayRunOnSeveralCpus()
{
    cpu_set_t allowed;
    return pthread_getaffinity_np(pthread_self(), sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) > 1;
}

THelperThread::THelperThread(std::function<void()> Work)
{
    auto start = std::make_unique<TStart>();
    start->Work = std::move(Work);
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return;
    cpu_set_t elsewhere;
    const int here = sched_getcpu();
    if (here >= 0 && pthread_getaffinity_np(pthread_self(), sizeof start->Allowed, &start->Allowed) == 0) {
        elsewhere = start->Allowed;
        CPU_CLR(here, &elsewhere);
        start->Steered =
            CPU_COUNT(&elsewhere) > 0 && pthread_attr_setaffinity_np(&attributes, sizeof elsewhere, &elsewhere) == 0;
    }
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    pthread_t id;
    started_ = pthread_create(&id, &attributes, RunHelper, start.get()) == 0;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    pthread_attr_destroy(&attributes);
    if (!started_) return;
    start.release(); // the thread owns it now
    id_ = id;
}

THelperThread::~THelperThread() { Join(); }

void THelperThread::Join()
{
    if (!started_) return;
    pthread_join(static_cast<pthread_t>(id_), nullptr);
    started_ = false;
}
