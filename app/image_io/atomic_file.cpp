#include "app/image_io/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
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

// Gives the unnamed file the first free hidden temporary name for Name, into Temporary.
bool LinkUnderHiddenName(int descriptor, int folder, const std::string& name, std::string& temporary, int& error)
{
    int failure = EEXIST;
    for (unsigned attempt = 0; failure == EEXIST && attempt < 100; ++attempt) {
        temporary = TemporaryName(name, attempt);
        if (LinkUnnamed(descriptor, folder, temporary)) return true;
        failure = errno;
    }
    error = failure;
    return false;
}

// What a hidden temporary's name tells: the target's name (perhaps cut short) and the process that made it.
struct TTemporaryNameParts {
    std::string_view Target;
    pid_t Process = 0;
};

std::optional<TTemporaryNameParts> TemporaryNameParts(std::string_view name)
{
    constexpr std::string_view End = ".tmp";
    if (name.size() < 1 + End.size() || name[0] != '.' || !name.ends_with(End)) return std::nullopt;
    name.remove_suffix(End.size());
    const std::size_t dash = name.rfind('-');
    const std::size_t dot = dash == std::string_view::npos ? dash : name.rfind('.', dash);
    if (dot == std::string_view::npos || dot < 2) return std::nullopt;
    const auto digits = [](std::string_view text) {
        return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    const std::string_view process = name.substr(dot + 1, dash - dot - 1);
    if (!digits(process) || !digits(name.substr(dash + 1))) return std::nullopt;
    TTemporaryNameParts parts;
    parts.Target = name.substr(1, dot - 1);
    parts.Process = static_cast<pid_t>(std::stol(std::string(process)));
    if (parts.Process <= 0) return std::nullopt;
    return parts;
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
    std::string temporary;
    if (!LinkUnderHiddenName(descriptor, folder, name, temporary, error)) return false;
    temporaryName = temporary;
    temporaryPath = folderPath + "/" + temporary;
    return true;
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

// The bytes written in parts, so that Look can end a long writing between them, then synced.
bool TAtomicFile::WriteAndSync(std::span<const uint8_t> Bytes, const std::function<void()>& Look, int& error)
{
    constexpr std::size_t Part = std::size_t{8} << 20;
    while (!Bytes.empty()) {
        if (Look) Look();
        const std::size_t length = std::min(Bytes.size(), Part);
        if (!WriteAll(descriptor, Bytes.first(length))) {
            error = errno;
            return false;
        }
        Bytes = Bytes.subspan(length);
    }
    if (fsync(descriptor) != 0) {
        error = errno;
        return false;
    }
    if (Look) Look();
    return true;
}

int TAtomicFile::WriteTemporary(std::span<const uint8_t> Bytes, const std::function<void()>& Look)
{
    if (descriptor < 0) return EBADF;
    KeepModeAndOwner(descriptor, folder, name);
    int error = 0;
    try {
        WriteAndSync(Bytes, Look, error);
    } catch (...) {
        Abandon();
        throw;
    }
    // A named temporary is closed now, as a file system may report a failed write only then; an unnamed one
    // stays open until it has a name.
    if (error == 0 && !temporaryName.empty() && close(std::exchange(descriptor, -1)) != 0) error = errno;
    return error;
}

bool TAtomicFile::Stage(std::span<const uint8_t> Bytes, TStagedFile& Staged, std::string& Error,
                        const std::function<void()>& Look)
{
    if (const int error = WriteTemporary(Bytes, Look); error != 0) {
        Error = Reason(error);
        Abandon();
        return false;
    }
    Staged.Remove();
    Staged.folder = std::exchange(folder, -1);
    Staged.descriptor = std::exchange(descriptor, -1);
    Staged.folderPath = folderPath;
    Staged.name = name;
    Staged.temporaryName = std::exchange(temporaryName, {});
    Staged.target = folderPath + "/" + name;
    temporaryPath.clear();
    return true;
}

bool TAtomicFile::Commit(std::span<const uint8_t> Bytes, std::string& Error) { return Commit(Bytes, Error, {}); }

bool TAtomicFile::Commit(std::span<const uint8_t> Bytes, std::string& Error, const std::function<void()>& Look)
{
    // Synced before it gets the name, so that after a crash the name holds either the old bytes or all the new.
    int error = WriteTemporary(Bytes, Look);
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

TStagedFile& TStagedFile::operator=(TStagedFile&& Other) noexcept
{
    if (this == &Other) return *this;
    Remove();
    folder = std::exchange(Other.folder, -1);
    descriptor = std::exchange(Other.descriptor, -1);
    folderPath = std::move(Other.folderPath);
    name = std::move(Other.name);
    temporaryName = std::exchange(Other.temporaryName, {});
    target = std::move(Other.target);
    return *this;
}

bool TStagedFile::OpenFolder(int& error)
{
    if (folder >= 0) return true;
    folder = open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) error = errno;
    return folder >= 0;
}

void TStagedFile::Close()
{
    if (descriptor >= 0) close(descriptor);
    if (folder >= 0) close(folder);
    descriptor = folder = -1;
    temporaryName.clear();
}

bool TStagedFile::Hide(std::string& Error)
{
    if (descriptor < 0) return true;
    int error = 0;
    std::string temporary;
    if (!LinkUnderHiddenName(descriptor, folder, name, temporary, error)) {
        Error = Reason(error);
        return false;
    }
    temporaryName = temporary;
    close(std::exchange(descriptor, -1));
    return true;
}

void TStagedFile::LetGoOfFolder()
{
    if (descriptor >= 0 || folder < 0) return; // an unnamed file needs its folder
    close(std::exchange(folder, -1));
}

bool TStagedFile::PutInPlace(std::string& Error)
{
    int error = 0;
    if (!OpenFolder(error)) {
        Error = Reason(error);
        return false;
    }
    if (descriptor >= 0) {
        if (LinkUnnamed(descriptor, folder, name)) {
            Close();
            return true;
        }
        // A target that exists is replaced by a rename, which needs a name to rename from.
        error = errno;
        std::string temporary;
        if (error != EEXIST || !LinkUnderHiddenName(descriptor, folder, name, temporary, error)) {
            Error = Reason(error);
            return false;
        }
        temporaryName = temporary;
        error = 0;
    }
    if (temporaryName.empty()) error = EBADF;
    else if (renameat(folder, temporaryName.c_str(), folder, name.c_str()) != 0) error = errno;
    if (error != 0) {
        Error = Reason(error);
        return false;
    }
    temporaryName.clear();
    Close();
    return true;
}

void TStagedFile::Remove()
{
    int error = 0;
    if (!temporaryName.empty() && OpenFolder(error)) unlinkat(folder, temporaryName.c_str(), 0);
    Close();
}

bool MayWriteFile(const std::string& Target, std::string& Error)
{
    const std::string target = ResolvedTarget(Target);
    const std::size_t slash = target.rfind('/');
    const std::string folderPath = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.empty()) name = ".";
    const int folder = open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        Error = Reason(errno);
        return false;
    }
    struct stat old {};
    bool exists = false;
    bool may = MayReplace(folder, name, old, exists, Error);
    // The new file is made in the folder, whether or not the target exists.
    if (may && faccessat(folder, ".", W_OK | X_OK, AT_EACCESS) != 0) {
        Error = Reason(errno);
        may = false;
    }
    close(folder);
    return may;
}

void RemoveLeftoversOfDeadRuns(const std::string& Folder, const std::function<bool(std::string_view Name)>& IsOurs)
{
    const int folder = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    DIR* entries = fdopendir(folder);
    if (!entries) {
        close(folder);
        return;
    }
    while (const dirent* entry = readdir(entries)) {
        const std::string_view name = entry->d_name;
        const std::optional<TTemporaryNameParts> parts = TemporaryNameParts(name);
        if (!parts || !IsOurs(parts->Target)) continue;
        // A process that is gone; one that lives (or that this user may not signal) keeps its file.
        if (parts->Process == getpid() || kill(parts->Process, 0) == 0 || errno != ESRCH) continue;
        struct stat status {};
        if (fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode) ||
            status.st_uid != geteuid())
            continue;
        unlinkat(folder, entry->d_name, 0);
    }
    closedir(entries);
}
