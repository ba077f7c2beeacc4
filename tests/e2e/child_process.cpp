/*
 * Starts a program with fork and execve, collects what it writes and reports how it ended. All
 * strings and pointer arrays are built before the fork, so the child only rearranges descriptors,
 * signals and limits before it becomes the program. The parent meanwhile polls both output
 * streams, sends the requested signal once its condition holds, and reaps the child after both
 * streams have ended. A separate query reads a process's caught signals from /proc, which a signal
 * condition can use to wait for a handler.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fstream>

extern char** environ;

namespace {

std::vector<std::string> ChildEnvironment(const TChildOptions& options)
{
    std::vector<std::string> result;
    auto replaced = [&](const std::string& entry) {
        // For "A=1" the name is "A"; an entry without '=' counts as a name whole, since find then
        // gives npos.
        const std::string name = entry.substr(0, entry.find('='));
        for (const std::string& unset : options.Unset)
            if (unset == name) return true;
        for (const std::string& added : options.Environment)
            if (added.substr(0, added.find('=')) == name) return true;
        return false;
    };
    for (char** entry = environ; *entry; ++entry)
        if (!replaced(*entry)) result.push_back(*entry);
    result.insert(result.end(), options.Environment.begin(), options.Environment.end());
    return result;
}

// The pointers lead into the given strings, which must outlive the result and stay unchanged. The
// closing null is the end mark execve looks for.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

[[noreturn]] void BecomeTheProgram(const std::string& program, char** argv, char** envp, const TChildOptions& options,
                                   int out, int err)
{
    // The copies made by dup2 do not inherit close-on-exec, so they survive execve while the
    // original pipe ends close there.
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    if (!options.In.empty()) {
        const int in = open(options.In.c_str(), O_RDONLY);
        if (in < 0 || dup2(in, STDIN_FILENO) < 0) _exit(126);
        close(in);
    }
    if (!options.OutFile.empty()) {
        const int file = open(options.OutFile.c_str(), O_WRONLY);
        if (file < 0 || dup2(file, STDOUT_FILENO) < 0) _exit(126);
        close(file);
    }
    // Comes after the redirections, so a stream listed here ends up closed even if it was
    // redirected above.
    for (const int stream : options.Closed) close(stream);
    // The test runner may ignore or block signals; the program starts as a shell would start it.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (options.FileSizeLimit != RLIM_INFINITY) {
        // An ignored signal stays ignored across execve, so the program gets a write error instead
        // of being killed.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{options.FileSizeLimit, options.FileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (options.MemoryLimit != RLIM_INFINITY) {
        const rlimit limit{options.MemoryLimit, options.MemoryLimit};
        setrlimit(RLIMIT_AS, &limit);
    }
    execve(program.c_str(), argv, envp);
    // Reached only when execve fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent, which would otherwise run or be flushed twice.
    _exit(127);
}

// Reads what is there; false at the end of the stream (a terminal whose other side is closed says EIO).
bool ReadSome(int fd, std::string& into)
{
    char buffer[4096];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) into.append(buffer, static_cast<std::size_t>(got));
    return got > 0 || (got < 0 && errno == EINTR);
}

} // namespace

TChildRun RunChild(const std::string& Program, const TChildOptions& Options)
{
    std::vector<std::string> arguments{Program};
    arguments.insert(arguments.end(), Options.Arguments.begin(), Options.Arguments.end());
    std::vector<std::string> environment = ChildEnvironment(Options);
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);

    int outPipe[2], errEnds[2]; // [0] the parent reads, [1] the child writes
    if (pipe2(outPipe, O_CLOEXEC) != 0) return {};
    if (Options.ErrOnTerminal ? openpty(&errEnds[0], &errEnds[1], nullptr, nullptr, nullptr) != 0
                              : pipe2(errEnds, O_CLOEXEC) != 0)
        return {};
    fcntl(errEnds[0], F_SETFD, FD_CLOEXEC);
    fcntl(errEnds[1], F_SETFD, FD_CLOEXEC);
    const pid_t pid = fork();
    if (pid == 0) BecomeTheProgram(Program, argv.data(), envp.data(), Options, outPipe[1], errEnds[1]);
    // While the parent held a write end itself, the reads below would never see the end of the
    // stream.
    close(outPipe[1]);
    close(errEnds[1]);

    TChildRun run;
    const auto start = std::chrono::steady_clock::now();
    bool signalled = false, outOpen = true, errOpen = true;
    while (outOpen || errOpen) {
        // poll skips a negative descriptor and leaves its revents at 0, so a finished stream is
        // not read again. The 10 ms timeout keeps the signal condition and the time limit checked
        // while the child is silent.
        pollfd fds[2] = {{outOpen ? outPipe[0] : -1, POLLIN, 0}, {errOpen ? errEnds[0] : -1, POLLIN, 0}};
        poll(fds, 2, 10);
        if (outOpen && fds[0].revents) outOpen = ReadSome(outPipe[0], run.Out);
        if (errOpen && fds[1].revents) errOpen = ReadSome(errEnds[0], run.Err);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (Options.Signal && !signalled && Options.SignalWhen && Options.SignalWhen(run.Err, pid)) {
            kill(pid, Options.Signal);
            signalled = true;
        }
        if (seconds > 120) kill(pid, SIGKILL);
    }
    close(outPipe[0]);
    close(errEnds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) run.Exit = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.Signal = WTERMSIG(status);
    return run;
}

bool CatchesSignal(pid_t Process, int Signal)
{
    std::ifstream status("/proc/" + std::to_string(Process) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (Signal - 1)) & 1;
    return false;
}
