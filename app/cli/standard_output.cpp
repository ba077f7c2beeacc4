/*
 * Writes and flushes results, and turns a failure into a message with its reason.
 */
#include "app/cli/standard_output.h"

#include <cerrno>
#include <cstring>

namespace {

std::string CannotWrite(int error) { return std::string("cannot write to standard output: ") + std::strerror(error); }

} // namespace

std::optional<std::string> OutputFailure(std::FILE* Out)
{
    // Cleared so that an old errno is not reported. The stream's error flag may stem from an
    // earlier write, with errno still 0; EIO then serves as the reason.
    errno = 0;
    if (std::fflush(Out) == 0 && !std::ferror(Out)) return std::nullopt;
    return CannotWrite(errno != 0 ? errno : EIO);
}

std::optional<std::string> WriteOutput(std::FILE* Out, const std::string& Text)
{
    errno = 0;
    if (std::fwrite(Text.data(), 1, Text.size(), Out) != Text.size()) return CannotWrite(errno != 0 ? errno : EIO);
    return OutputFailure(Out);
}
