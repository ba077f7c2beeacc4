#pragma once
// A second thread for the drawing and the encoding. Linux often starts a new thread on its parent's CPU, where the
// two then share it for milliseconds while another CPU idles; so the thread starts on another CPU than the
// caller's when the caller may use one, and may move anywhere once it runs. It takes no signals: they go to the
// threads that watch for them.

#include <functional>
#include <memory>

// Whether the calling thread may run on more than one CPU. With one, a second thread would only take turns with
// the first.
bool MayRunOnSeveralCpus();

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
