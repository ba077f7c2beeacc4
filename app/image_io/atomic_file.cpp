#include "app/image_io/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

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

// In a folder with the sticky bit only the file's owner, the folder's owner or root may rename over a file, and
// the rename comes after the whole drawing: so the rule is applied before it.
bool StickyFolderForbids(int folder, const struct stat& file)
{
    struct stat status {};
    if (fstat(folder, &status) != 0 || (status.st_mode & S_ISVTX) == 0) return false;
    const uid_t user = geteuid();
    return user != 0 && file.st_uid != user && status.st_uid != user;
}

// Whether the target, if it exists, may be replaced: a folder, a device or a pipe may not, nor a file the user
// may not write or may not rename over. Its status in Old when it exists.
bool MayReplace(int folder, const std::string& name, struct stat& old, bool& exists, std::string& error)
{
    exists = false;
    if (fstatat(folder, name.c_str(), &old, 0) != 0) {
        if (errno == ENOENT) return true;
        error = Reason(errno);
        return false;
    }
    exists = true;
    if (S_ISDIR(old.st_mode)) {
        error = Reason(EISDIR);
        return false;
    }
    if (!S_ISREG(old.st_mode)) {
        error = "Not a regular file";
        return false;
    }
    if (faccessat(folder, name.c_str(), W_OK, 0) != 0) {
        error = Reason(errno);
        return false;
    }
    if (StickyFolderForbids(folder, old)) {
        error = Reason(EPERM);
        return false;
    }
    return true;
}

// ".NAME.PID-N.tmp", hidden, and short enough for any file system's limit on a name.
std::string TemporaryName(const std::string& name, unsigned attempt)
{
    return "." + name.substr(0, 200) + "." + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp";
}

// The errors of a kernel or a file system that has no unnamed files.
bool NoUnnamedFiles(int error) { return error == EISDIR || error == EOPNOTSUPP || error == EINVAL || error == ENOSYS; }

// Gives the unnamed file a name in the folder; fails with EEXIST when the name is taken.
bool LinkUnnamed(int descriptor, int folder, const std::string& name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    if (linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != ENOENT) return false;
    // Without /proc: the direct way, which needs a privilege.
    return linkat(descriptor, "", folder, name.c_str(), AT_EMPTY_PATH) == 0;
}

// The replaced file's mode, owner and group on the new one, as far as the user may set them.
void KeepModeAndOwner(int descriptor, int folder, const std::string& name)
{
    struct stat old {};
    struct stat now {};
    if (fstatat(folder, name.c_str(), &old, 0) != 0 || !S_ISREG(old.st_mode) || fstat(descriptor, &now) != 0) return;
    if ((old.st_uid != now.st_uid || old.st_gid != now.st_gid) && fchown(descriptor, old.st_uid, old.st_gid) != 0)
        (void)!fchown(descriptor, static_cast<uid_t>(-1), old.st_gid);
    (void)!fchmod(descriptor, old.st_mode & 0777);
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
    const std::string target = ResolvedTarget(Target);
    const std::size_t slash = target.rfind('/');
    folderPath = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.empty()) name = "."; // a name ending in a slash names a folder
    folder = open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        Error = Reason(errno);
        return false;
    }
    struct stat old {};
    bool exists = false;
    if (!MayReplace(folder, name, old, exists, Error) || !CreateTemporary(exists ? &old : nullptr, Error)) {
        Abandon();
        return false;
    }
    return true;
}

bool TAtomicFile::CreateTemporary(const struct stat* old, std::string& Error)
{
    // Never readable by more users than the old file while it is written.
    const mode_t mode = old ? old->st_mode & 0777 : 0666;
    if (kind == TTemporary::UnnamedWhereItCan) {
        descriptor = openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
        if (descriptor >= 0) return true;
        if (!NoUnnamedFiles(errno)) {
            Error = Reason(errno);
            return false;
        }
    }
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = TemporaryName(name, attempt);
        descriptor = openat(folder, temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor >= 0) {
            temporaryName = temporary;
            temporaryPath = folderPath + "/" + temporary;
            return true;
        }
        if (errno != EEXIST) break;
    }
    Error = Reason(errno);
    return false;
}

// Gives an unnamed file a hidden temporary name beside the target.
bool TAtomicFile::LinkUnderTemporaryName(int& error)
{
    int failure = EEXIST;
    for (unsigned attempt = 0; failure == EEXIST && attempt < 100; ++attempt) {
        const std::string temporary = TemporaryName(name, attempt);
        if (LinkUnnamed(descriptor, folder, temporary)) {
            temporaryName = temporary;
            temporaryPath = folderPath + "/" + temporary;
            return true;
        }
        failure = errno;
    }
    error = failure;
    return false;
}

// The complete file under the target's name. A named temporary is renamed over the target. An unnamed file is
// linked in as the target when there is none, else under a temporary name that is then renamed over it.
bool TAtomicFile::PutInPlace(int& error)
{
    if (temporaryName.empty()) {
        if (LinkUnnamed(descriptor, folder, name)) return true;
        if (errno != EEXIST) {
            error = errno;
            return false;
        }
        if (!LinkUnderTemporaryName(error)) return false;
    }
    if (renameat(folder, temporaryName.c_str(), folder, name.c_str()) != 0) {
        error = errno;
        return false;
    }
    temporaryName.clear();
    temporaryPath.clear();
    return true;
}

bool TAtomicFile::Stage(std::span<const uint8_t> Bytes, TStagedFile& Staged, std::string& Error)
{
    if (descriptor < 0) {
        Error = Reason(EBADF);
        return false;
    }
    KeepModeAndOwner(descriptor, folder, name);
    int error = 0;
    if (!WriteAll(descriptor, Bytes) || fsync(descriptor) != 0) error = errno;
    if (error == 0 && temporaryName.empty()) LinkUnderTemporaryName(error);
    if (error == 0 && close(std::exchange(descriptor, -1)) != 0) error = errno;
    if (error != 0) {
        Error = Reason(error);
        Abandon();
        return false;
    }
    Staged = {temporaryPath, folderPath + "/" + name};
    temporaryName.clear(); // the file is the caller's now
    temporaryPath.clear();
    Abandon();
    return true;
}

bool TAtomicFile::Commit(std::span<const uint8_t> Bytes, std::string& Error)
{
    if (descriptor < 0) {
        Error = Reason(EBADF);
        return false;
    }
    KeepModeAndOwner(descriptor, folder, name);
    // Synced before it gets the name, so that after a crash the name holds either the old bytes or all the new.
    int error = 0;
    if (!WriteAll(descriptor, Bytes) || fsync(descriptor) != 0) error = errno;
    // A named temporary is closed first, as a file system may report a failed write only then; an unnamed one
    // must stay open until it has a name.
    if (error == 0 && !temporaryName.empty() && close(std::exchange(descriptor, -1)) != 0) error = errno;
    if (error == 0) PutInPlace(error);
    if (error != 0) {
        Error = Reason(error);
        Abandon();
        return false;
    }
    Abandon(); // nothing of the new file's is left to remove: this closes the descriptors
    return true;
}

void TAtomicFile::Abandon()
{
    if (descriptor >= 0) close(descriptor);
    descriptor = -1;
    if (!temporaryName.empty()) unlinkat(folder, temporaryName.c_str(), 0);
    temporaryName.clear();
    temporaryPath.clear();
    if (folder >= 0) close(folder);
    folder = -1;
}

bool WriteFileAtomically(const std::string& Target, std::span<const uint8_t> Bytes, std::string& Error)
{
    TAtomicFile file;
    return file.Open(Target, Error) && file.Commit(Bytes, Error);
}

bool PutStagedInPlace(const TStagedFile& Staged, std::string& Error)
{
    if (std::rename(Staged.Temporary.c_str(), Staged.Target.c_str()) == 0) return true;
    Error = Reason(errno);
    return false;
}

void RemoveStaged(const TStagedFile& Staged) { unlink(Staged.Temporary.c_str()); }
