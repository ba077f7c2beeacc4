#pragma once
// Keeps the calling thread on the CPU it is on while the probe lives, as a machine or container with one CPU
// would; the engine then does alone what it shares between two threads elsewhere.

#include <pthread.h>
#include <sched.h>

class TOnOneCpu {
public:
    TOnOneCpu()
    {
        pthread_getaffinity_np(pthread_self(), sizeof before_, &before_);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        pthread_setaffinity_np(pthread_self(), sizeof one, &one);
    }
    TOnOneCpu(const TOnOneCpu&) = delete;
    TOnOneCpu& operator=(const TOnOneCpu&) = delete;
    ~TOnOneCpu() { pthread_setaffinity_np(pthread_self(), sizeof before_, &before_); }

private:
    cpu_set_t before_;
};
