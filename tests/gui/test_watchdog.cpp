#include "test_watchdog.h"

#include <QApplication>
#include <QMetaObject>
#include <QWidget>

#include <execinfo.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace {

pthread_t guiThread;

// Writes the GUI thread's stack; runs on that thread, in a signal handler, so it only writes.
void WriteStack(int)
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    const char heading[] = "velmora test watchdog: the GUI thread stood here:\n";
    (void)!write(STDERR_FILENO, heading, sizeof heading - 1);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
}

std::chrono::seconds Limit()
{
    const char* given = std::getenv("VELMORA_TEST_WATCHDOG_SECONDS");
    const int seconds = given ? std::atoi(given) : 0;
    return std::chrono::seconds(seconds > 0 ? seconds : 20);
}

// What the windows wait on; runs on the GUI thread, which answers when it waits in an event loop of a dialog.
void DescribeWindows()
{
    const QWidget* modal = QApplication::activeModalWidget();
    std::fprintf(stderr, "velmora test watchdog: %s\n",
                 modal ? ("a modal " + std::string(modal->metaObject()->className()) + " \"" +
                          modal->windowTitle().toStdString() + "\" is open")
                             .c_str()
                       : "no modal dialog is open");
}

class Watchdog : public ::testing::EmptyTestEventListener {
public:
    ~Watchdog() override { Disarm(); }

    void OnTestStart(const ::testing::TestInfo& test) override
    {
        Disarm();
        std::lock_guard lock(mutex_);
        armed_ = true;
        thread_ = std::thread([this, name = std::string(test.test_suite_name()) + "." + test.name()] { Watch(name); });
    }

    void OnTestEnd(const ::testing::TestInfo&) override { Disarm(); }

private:
    void Disarm()
    {
        {
            std::lock_guard lock(mutex_);
            armed_ = false;
        }
        changed_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void Watch(const std::string& name)
    {
        const std::chrono::seconds limit = Limit();
        std::unique_lock lock(mutex_);
        if (changed_.wait_for(lock, limit, [this] { return !armed_; })) return;
        std::fprintf(stderr, "velmora test watchdog: %s still runs after %lld s\n", name.c_str(),
                     static_cast<long long>(limit.count()));
        QMetaObject::invokeMethod(qApp, DescribeWindows, Qt::QueuedConnection);
        // A second for the windows to answer, then the stack, then the end.
        changed_.wait_for(lock, std::chrono::seconds(1), [this] { return !armed_; });
        pthread_kill(guiThread, SIGUSR2);
        changed_.wait_for(lock, std::chrono::seconds(1), [this] { return !armed_; });
        std::fflush(stderr);
        _exit(1);
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    bool armed_ = false;
    std::thread thread_;
};

} // namespace

void InstallTestWatchdog()
{
    guiThread = pthread_self();
    void* warm[1];
    backtrace(warm, 1); // loads what backtrace needs now, not in the signal handler
    struct sigaction action {};
    action.sa_handler = WriteStack;
    sigaction(SIGUSR2, &action, nullptr);
    ::testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
}
