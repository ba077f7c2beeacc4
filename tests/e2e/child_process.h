#pragma once
// Runs the program as a child process with what QProcess cannot give it: arguments as raw bytes, a limit on the
// size of the files it writes, standard error on a terminal, and a signal sent while it runs.

#include <sys/resource.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

// Where the program was built with a sanitizer, its shadow memory takes more address space than any limit of the
// tests, which then leave the address space alone.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool Sanitized = true;
#else
inline constexpr bool Sanitized = false;
#endif

struct TChildOptions {
    std::vector<std::string> Arguments;       // after the program's name
    std::vector<std::string> Environment;     // NAME=VALUE, added to this process's environment or replacing
    std::vector<std::string> Unset;           // names removed from it
    rlim_t FileSizeLimit = RLIM_INFINITY;     // with SIGXFSZ ignored, writing past it fails like a full disk
    rlim_t OpenFilesLimit = RLIM_INFINITY;    // soft and hard limit of descriptors (unchanged when infinite)
    rlim_t AddressSpaceLimit = RLIM_INFINITY; // ulimit -v, in bytes
    bool ErrOnTerminal = false;               // standard error on a pseudo-terminal instead of a pipe
    std::string In;                           // standard input from this file (empty: the test's own)
    std::string OutFile;                      // standard output to this file instead of a pipe (/dev/full, say)
    std::vector<int> Closed;                  // standard streams the program starts without
    int Signal = 0;                           // sent once, when SignalWhen first holds
    std::function<bool(const std::string& err, pid_t child)> SignalWhen; // asked every 10 ms at most
};

struct TChildRun {
    int Exit = -1;  // the exit status, or -1 when a signal ended the child
    int Signal = 0; // the signal that ended it
    std::string Out;
    std::string Err;
};

// Runs Program to its end (at most two minutes, then it is killed).
TChildRun RunChild(const std::string& Program, const TChildOptions& Options);

// Whether the process has a handler of its own for Signal now (the caught set in /proc/PID/status).
bool CatchesSignal(pid_t Process, int Signal);
