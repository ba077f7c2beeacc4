// Closed standard streams are opened on /dev/null, in a child process where they were closed.
#include "base/standard_streams.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In a child: closes the streams in Closed (a bit per stream), opens them again, and exits with a bit set for
// each stream that is then not /dev/null's character device, plus 8 when the call failed.
int ClosedAndOpenedAgain(int closed)
{
    const pid_t child = fork();
    if (child == 0) {
        for (int stream = 0; stream <= 2; ++stream)
            if (closed & (1 << stream)) close(stream);
        int status = OpenClosedStandardStreams() ? 0 : 8;
        struct stat null {};
        stat("/dev/null", &null);
        for (int stream = 0; stream <= 2; ++stream) {
            struct stat status_of {};
            const bool isNull =
                fstat(stream, &status_of) == 0 && status_of.st_rdev == null.st_rdev && S_ISCHR(status_of.st_mode);
            if ((closed & (1 << stream)) && !isNull) status |= 1 << stream;
        }
        _exit(status);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StandardStreams, EveryClosedOneIsOpenedOnDevNull)
{
    for (int closed = 0; closed < 8; ++closed) EXPECT_EQ(ClosedAndOpenedAgain(closed), 0) << closed;
}

} // namespace
