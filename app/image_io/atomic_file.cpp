#include "app/image_io/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

std::string Reason(int error) { return std::strerror(error); }

// A link is replaced by a file unless it is followed to the file it names; a name that does not exist yet, or a
// dangling link, is used as it stands.
std::string ResolvedTarget(const std::string& target)
{
    struct stat link {};
    if (lstat(target.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return target;
    const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(target.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : target;
}

// Whether the target, if it exists, may be replaced: a folder, a device or a pipe may not, nor a file the user
// may not write.
bool MayReplace(const std::string& target, std::string& error)
{
    struct stat status {};
    if (stat(target.c_str(), &status) != 0) {
        if (errno == ENOENT) return true;
        error = Reason(errno);
        return false;
    }
    if (S_ISDIR(status.st_mode)) {
        error = Reason(EISDIR);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        error = "Not a regular file";
        return false;
    }
    if (access(target.c_str(), W_OK) != 0) {
        error = Reason(errno);
        return false;
    }
    return true;
}

// ".NAME.PID-N.tmp" in the target's folder, hidden, and short enough for any file system's limit on a name.
std::string TemporaryName(const std::string& target, unsigned attempt)
{
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.size() > 200) name.resize(200);
    return folder + "." + name + "." + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp";
}

bool WriteAll(int descriptor, std::span<const uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

bool TAtomicFile::Open(const std::string& Target, std::string& Error)
{
    Abandon();
    target = ResolvedTarget(Target);
    if (!MayReplace(target, Error)) return false;
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::string name = TemporaryName(target, attempt);
        descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            temporary = name;
            return true;
        }
        if (errno != EEXIST) break;
    }
    Error = Reason(errno);
    return false;
}

bool TAtomicFile::Commit(std::span<const uint8_t> Bytes, std::string& Error)
{
    if (descriptor < 0) {
        Error = Reason(EBADF);
        return false;
    }
    // Synced before the rename, so that after a crash the name holds either the old bytes or all the new ones.
    int error = 0;
    if (!WriteAll(descriptor, Bytes) || fsync(descriptor) != 0) error = errno;
    if (close(descriptor) != 0 && error == 0) error = errno;
    descriptor = -1;
    if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        Error = Reason(error);
        Abandon();
        return false;
    }
    temporary.clear();
    return true;
}

void TAtomicFile::Abandon()
{
    if (descriptor >= 0) close(descriptor);
    descriptor = -1;
    if (!temporary.empty()) unlink(temporary.c_str());
    temporary.clear();
}

bool WriteFileAtomically(const std::string& Target, std::span<const uint8_t> Bytes, std::string& Error)
{
    TAtomicFile file;
    return file.Open(Target, Error) && file.Commit(Bytes, Error);
}
